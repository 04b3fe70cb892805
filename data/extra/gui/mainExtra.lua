-- The window "menu", the main menu over the menu scene. In the middle: the
-- logo, the player's name with the button that changes the player, the
-- game mode with its arrows and the button that tells the modes apart,
-- play on the main map or (once the main game is won) on the extra map
-- under its padlock, the achievements, the extra content, the options,
-- more games and leaving the game. On the left each mode starts at once,
-- with the hint of the mode under the pointer below; on the right the
-- rescue dog blinks. "lbProfile" holds a format that receives the name.

local ui = dofile(getDataPath() .. "/gui/ui.lua")

-- Half a texel in from the picture's edges, so that the filter takes
-- nothing of the check box above it.
local HALF_TEXEL = 0.5 / 256

local function Arrow(wnd, name, x, y, u)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, { x = x, y = y, w = 40, h = 40 }, { x = 0, y = 0 }, 0)
  setCtrlUVFrame(b, { x = u + HALF_TEXEL, y = 0.25 + HALF_TEXEL, w = 0.125 - 2 * HALF_TEXEL,
                      h = 0.125 - 2 * HALF_TEXEL }, { x = 0, y = 0 }, 0)
  setCtrlTexture(b, ui.T, 0)
  setButtonSingleFrame(b, true)
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  ui.Panel(wnd, "back", { x = 423, y = 30, w = 520, h = 700 })
  ui.Image(wnd, "logo", { x = 523, y = 586, w = 320, h = 120 })

  -- The player's line, centred as a whole under the logo by the window.
  ui.Label(wnd, "lbProfile", { x = 473, y = 532, w = 240, h = 40 }, "[MainProfile]", "gui18", ui.BROWN,
    align.Left + align.Middle)
  ui.Button(wnd, "btProfile", { x = 723, y = 532, w = 140, h = 40 }, "[ChangeProfile]")

  -- The game mode: one label shows at a time; each mode keeps its own
  -- progress, which the note says and "btMode" explains.
  Arrow(wnd, "btLeftMode", 503, 476, 0.5)
  Arrow(wnd, "btRightMode", 823, 476, 0.625)
  for _, mode in ipairs({ { "mode_normal", "[ModeNormal]" }, { "mode_multiclick", "[ModeMulti]" },
                          { "mode_relax", "[ModeRelax]" } }) do
    ui.Label(wnd, mode[1], { x = 553, y = 476, w = 260, h = 40 }, mode[2], "gui24")
  end
  ui.Label(wnd, "mode_note", { x = 453, y = 446, w = 460, h = 26 }, "[ModeOwnProgress]", "hint14")
  ui.Button(wnd, "btMode", { x = 543, y = 398, w = 280, h = 44 }, "[AboutModes]")

  ui.Button(wnd, "btStartPlay", { x = 513, y = 326, w = 340, h = 60 }, "[Play]")
  ui.Button(wnd, "btStartPlayExtra", { x = 513, y = 258, w = 340, h = 60 }, "[PlayExtra]")
  ui.Image(wnd, "lock", { x = 803, y = 264, w = 40, h = 48 }, "gui_lock")

  ui.Button(wnd, "btAchieves", { x = 453, y = 190, w = 225, h = 56 }, "[Achievements]")
  ui.Button(wnd, "btExtraConent", { x = 688, y = 190, w = 225, h = 56 }, "[ExtraContent]")
  ui.Button(wnd, "btOptions", { x = 453, y = 126, w = 225, h = 56 }, "[Options]")
  ui.Button(wnd, "more_games", { x = 688, y = 126, w = 225, h = 56 }, "[MoreGames]")
  ui.Button(wnd, "btExit", { x = 583, y = 54, w = 200, h = 56 }, "[Exit]")

  -- Each mode at once, its hint under the board while the pointer is on it.
  ui.Panel(wnd, "start_back", { x = 60, y = 320, w = 330, h = 300 })
  ui.Label(wnd, "start_title", { x = 80, y = 550, w = 290, h = 44 }, "[QuickStart]", "gui24")
  ui.Button(wnd, "btStartNormal", { x = 95, y = 480, w = 260, h = 56 }, "[ModeNormal]")
  ui.Button(wnd, "btStartMulti", { x = 95, y = 414, w = 260, h = 56 }, "[ModeMulti]")
  ui.Button(wnd, "btStartRelax", { x = 95, y = 348, w = 260, h = 56 }, "[ModeRelax]")
  ui.Hidden(ui.Panel(wnd, "hint_frame", { x = 60, y = 150, w = 330, h = 150 }))
  ui.Hidden(ui.TextBox(wnd, "hint_text", { x = 80, y = 166, w = 290, h = 118 }))

  -- The rescue dog; "dog_eyes" lays its closed eyes over it for a blink.
  ui.Image(wnd, "dog", { x = 1000, y = 60, w = 280, h = 280 }, "menu_dog")
  ui.Hidden(ui.Image(wnd, "dog_eyes", { x = 1000, y = 60, w = 280, h = 280 }, "menu_dog_eyes"))
end
