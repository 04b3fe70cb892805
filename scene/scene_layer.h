#pragma once

// The scene layer's part of the program's start-up wiring (main.cpp),
// called once before the platform layer starts, after the layers below.

// Installs what the scene framework implements of the interfaces below it.
void RegisterSceneLayer();
