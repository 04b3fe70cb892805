#pragma once

// How deeply a JSON text nests its arrays and objects, so that a document
// can be refused before a reader, writer or destructor recurses into it.
// Brackets inside strings and comments do not count.

#include <cstddef>

// True when the nesting goes deeper than the limit.
bool JsonNestedDeeperThan(const char* text, size_t size, int limit);

// Byte by byte; it stops counting once past the limit.
int ExactJsonNestingDepth(const char* text, size_t size, int limit);
// An upper bound, sixteen bytes at a time (a styled document is large and
// mostly plain); -1 when the text holds a backslash, or a slash outside
// strings, which only the exact scan follows.
int JsonNestingDepthBound(const char* text, size_t size);
