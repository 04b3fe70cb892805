#pragma once

// The screens layer's part of the program's start-up wiring (main.cpp),
// called once before the platform layer starts, after the layers below.

// Installs the window-function factory and the screen factory
// (app/window_function_factory.h, app/screen_factory.h).
void RegisterScreensLayer();
