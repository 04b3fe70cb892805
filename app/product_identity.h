#pragma once

// The game's name, About text, data folder and single-instance name, which
// the start-up wiring hands to the engine.

#include "engine/platform_layer.h"

qim::cProductIdentity GetProductIdentity();
