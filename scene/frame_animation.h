#pragma once

// The frame counter lives with the sprite records in the application core,
// where the records that fly a sprite over the windows use it too.
#include "app/frame_animation.h"
