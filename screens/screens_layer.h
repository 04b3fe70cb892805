#pragma once

// The screens layer's part of the program's start-up wiring (main.cpp),
// called once before the platform layer starts, after the layers below.

// Installs what the layers below call up to: the game's controls for the
// script functions that create them (app/game_ctrl_factory.h), the talk
// portraits on the face control (scene/talk_portraits.h), and the factories
// of the screens and of the windows' functions (app/screen_factory.h,
// app/window_function_factory.h).
void RegisterScreensLayer();
