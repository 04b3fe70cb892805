#pragma once

// The application core's part of the program's start-up wiring (main.cpp),
// called once before the platform layer starts, after the layers below.

namespace qim {
class cApplication;
}

// Installs what the application core implements of the interfaces below it.
void RegisterAppLayer();

// The platform layer's application factory: makes the application object
// after the drawing device (null: the engine runs alone).
qim::cApplication* CreateApplication();
