/*
 * Tells whether a JSON text nests its brackets deeper than a limit, without parsing it. A fast
 * pass over 16-byte blocks first computes an upper bound on the depth. If that bound is within the
 * limit the answer is settled; otherwise, or when the fast pass gives up with -1, an exact scan
 * byte by byte decides. Both ignore brackets inside strings, and the exact scan also skips
 * comments.
 */
#include "app/json_nesting.h"

#include <algorithm>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The bytes the exact nesting scan stops at.
struct sJsonMarks {
    bool m_bMark[256] = {};
    sJsonMarks() {
        // The backslash is no mark: it matters only inside strings, where the scan's inner loop
        // handles it.
        for (unsigned char c : std::string("\"/[]{}"))
            m_bMark[c] = true;
    }
};
const sJsonMarks g_JsonMarks;

} // namespace

int ExactJsonNestingDepth(const char* text, size_t size, int limit) {
    int depth = 0;
    int deepest = 0;
    // Stops as soon as the limit is passed, so the result is then limit + 1 and not the full
    // depth: "[[[[" with limit 2 returns 3.
    for (size_t i = 0; i < size && deepest <= limit; ++i) {
        // Without the cast a byte above 127 could become a negative index.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!g_JsonMarks.m_bMark[c])
            continue;
        switch (c) {
        case '"':
            // Ends on the closing quote, which the outer ++i steps over. A backslash skips the
            // next byte, so \" does not end the string.
            for (++i; i < size && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            break;
        case '/':
            if (i + 1 < size && text[i + 1] == '*') {
                // Ends on the '*' of the closing mark; the ++i below moves to its '/', so that it
                // cannot start another comment.
                for (i += 2; i + 1 < size && !(text[i] == '*' && text[i + 1] == '/'); ++i) {}
                ++i;
            } else if (i + 1 < size && text[i + 1] == '/') {
                for (i += 2; i < size && text[i] != '\n'; ++i) {}
            }
            break;
        case '[':
        case '{':
            deepest = std::max(deepest, ++depth);
            break;
        default: // ']' and '}'
            --depth;
            break;
        }
    }
    return deepest;
}

int JsonNestingDepthBound(const char* text, size_t size) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), slash = _mm_set1_epi8('/'),
                  open = _mm_set1_epi8('['), openBrace = _mm_set1_epi8('{'), close = _mm_set1_epi8(']'),
                  closeBrace = _mm_set1_epi8('}');
    unsigned inString = 0; // all ones while a string runs on into the block
    int depth = 0;
    int bound = 0;
    size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // An escaped quote would upset the quote counting below, so any backslash leaves the text
        // to the exact scan.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, backslash)) != 0)
            return -1;
        const unsigned quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)));
        // Bit k: an odd number of quotes up to byte k.
        unsigned parity = quotes;
        // Each shift doubles the span of bits folded in, 2, 4, 8, then 16. Quotes at bytes 2 and 5
        // set bits 2 to 4: the string with its opening quote.
        parity ^= parity << 1;
        parity ^= parity << 2;
        parity ^= parity << 4;
        parity ^= parity << 8;
        const unsigned outside = ~(parity ^ inString) & 0xFFFFu;
        // A slash outside a string may begin a comment, which this pass cannot skip.
        if (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, slash))) & outside)
            return -1;
        const unsigned opens = static_cast<unsigned>(_mm_movemask_epi8(
                                   _mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, openBrace)))) &
                               outside;
        const unsigned closes = static_cast<unsigned>(_mm_movemask_epi8(
                                    _mm_or_si128(_mm_cmpeq_epi8(v, close), _mm_cmpeq_epi8(v, closeBrace)))) &
                                outside;
        if (opens) {
            const int n = __builtin_popcount(opens);
            // Counts the block's openings as if they all came before its closings, so the bound
            // can be too high but not too low: "[][]" in one block gives 2, though its depth is 1.
            bound = std::max(bound, depth + n);
            depth += n;
        }
        if (closes)
            depth -= __builtin_popcount(closes);
        // Bit 15 holds the parity of the whole block; an odd number of quotes flips the string
        // state for the next one.
        if (parity & 0x8000u)
            inString ^= 0xFFFFu;
    }
    // The last bytes, fewer than 16, are taken one at a time under the same rules.
    for (; i < size; ++i) {
        const char c = text[i];
        if (c == '\\')
            return -1;
        if (c == '"')
            inString ^= 0xFFFFu;
        else if (!inString && c == '/')
            return -1;
        else if (!inString && (c == '[' || c == '{'))
            bound = std::max(bound, ++depth);
        else if (!inString && (c == ']' || c == '}'))
            --depth;
    }
    return bound;
#else
    (void)text;
    (void)size;
    return -1;
#endif
}

bool JsonNestedDeeperThan(const char* text, size_t size, int limit) {
    const int bound = JsonNestingDepthBound(text, size);
    // A bound above the limit proves nothing: "[][]" with limit 1 goes on to the exact scan, which
    // finds 1.
    if (bound >= 0 && bound <= limit)
        return false;
    return ExactJsonNestingDepth(text, size, limit) > limit;
}
