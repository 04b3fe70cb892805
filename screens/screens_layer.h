#pragma once

// The screens layer's part of the program's start-up wiring (main.cpp),
// called once before the platform layer starts, after the layers below.

// Installs what the layers below call up to: the game's controls for the
// script functions that create them (app/game_ctrl_factory.h) and the talk
// portraits on the face control (scene/talk_portraits.h). The window
// functions and the screens follow with their factories.
void RegisterScreensLayer();
