-- The window "escape": the pause menu of a level. It holds the level while it
-- is open; restarting and leaving ask first.

local ui = dofile(getDataPath() .. "/gui/ui.lua")

-- The pause sign of the display's button (texture/hud/hud_pause), on an
-- orange disc beside the title.
local function PauseSign(wnd, x, y)
  ui.Passive(ui.Image(wnd, "pause_disc", { x = x, y = y, w = 44, h = 44 }, "hud_pause_disc"))
  ui.Passive(ui.Image(wnd, "pause_sign", { x = x + 4, y = y + 4, w = 36, h = 36 }, "hud_pause"))
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 503, y = 164, w = 360, h = 440 })
  ui.Label(wnd, "title", { x = 503, y = 544, w = 360, h = 44 }, "[Pause]", "title32")
  PauseSign(wnd, 523, 544)
  ui.Button(wnd, "btResume", { x = 563, y = 474, w = 240, h = 52 }, "[Resume]")
  ui.Button(wnd, "btOptions", { x = 563, y = 414, w = 240, h = 52 }, "[Options]")
  ui.Button(wnd, "btGuide", { x = 563, y = 354, w = 240, h = 52 }, "[LevelGuide]")
  ui.Button(wnd, "btRestart", { x = 563, y = 294, w = 240, h = 52 }, "[Restart]")
  ui.Button(wnd, "btEnd", { x = 563, y = 234, w = 240, h = 52 }, "[LeaveLevel]")
end
