#pragma once

// The game's own window messages to the level's heads-up display (the
// window "level"): the scene and the level rules send them, the display's
// window function answers. They start where the engine's kinds end.
enum HudMessage : int {
    // Lay the task rows out for the level's current task count.
    HUD_MSG_TASK_ROWS = 6000,
    // a: the amounts just gained, b: the amounts an order lacks (either a
    // ResourceAmounts pointer or null).
    HUD_MSG_RESOURCES = 6001,
};
