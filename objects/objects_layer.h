#pragma once

// The objects layer's part of the program's start-up wiring (main.cpp),
// called once before the platform layer starts, after the layers below.

// Installs what the level objects implement of the interfaces below them.
void RegisterObjectsLayer();
