-- The window "options": the volumes of sounds and music (sliders from 0 to
-- 1), full screen, hints, the language, the credits, and the way back to
-- where it was opened from.

local ui = useGuiScript("ui")

-- A volume: its caption and its slider on one row.
local function Volume(wnd, caption, slider, y, text)
  ui.Label(wnd, caption, { x = 463, y = y, w = 200, h = 36 }, text, "gui18", ui.BROWN, align.Left + align.Middle)
  ui.Slider(wnd, slider, { x = 673, y = y + 10, w = 230, h = 16 })
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 423, y = 184, w = 520, h = 400 })
  ui.Label(wnd, "title", { x = 423, y = 520, w = 520, h = 44 }, "[Options]", "title32")
  Volume(wnd, "lbSound", "slSound", 460, "[SoundVolume]")
  Volume(wnd, "lbMusic", "slMusic", 410, "[MusicVolume]")
  ui.Check(wnd, "cbWindowed", 463, 350, "[FullScreen]")
  ui.Check(wnd, "cbHints", 463, 300, "[ShowHints]")
  ui.Button(wnd, "btLang", { x = 693, y = 290, w = 210, h = 48 }, "[Language]")
  ui.Button(wnd, "btCredits", { x = 463, y = 210, w = 210, h = 56 }, "[Credits]")
  ui.Button(wnd, "btBack", { x = 693, y = 210, w = 210, h = 56 }, "[Back]")
end
