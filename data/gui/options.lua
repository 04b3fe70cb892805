-- The window "options": the volumes of sounds and music (sliders from 0 to
-- 1), full screen, hints, the credits, and the way back to where it was
-- opened from.

local ui = dofile(getDataPath() .. "/gui/ui.lua")
local T = ui.T

local function Caption(wnd, name, y, text)
  local l = createLabelCtrl(wnd, name)
  setCtrlRect(l, { x = 463, y = y, w = 200, h = 36 }, 0)
  setCtrlFont(l, "gui18", 0)
  setCtrlColor(l, 0.29, 0.2, 0.12, 0)
  setCtrlAlign(l, align.Left + align.Middle, 0)
  setCtrlText(l, text, 0)
end

local function Slider(wnd, name, y)
  local s = createSliderSysCtrl(wnd, name)
  setCtrlFrame(s, { x = 673, y = y + 10, w = 230, h = 16 }, { x = 0, y = 0 }, 0)
  setCtrlUVFrame(s, { x = 0.5, y = 0.4375, w = 0.5, h = 0.0625 }, { x = 0, y = 0 }, 0)
  setCtrlRect(s, { x = 0, y = 0, w = 32, h = 32 }, 0)
  setCtrlUVRect(s, { x = 0.25, y = 0.25, w = 0.125, h = 0.125 }, 0)
  setCtrlTexture(s, T, 0)
  setSliderCtrlMinMax(s, 0, 1)
end

local function Check(wnd, name, y, text)
  local c = createCheckBoxSysCtrl(wnd, name)
  setCtrlRect(c, { x = 463, y = y, w = 32, h = 32 }, 0)
  setCtrlUVRect(c, { x = 0, y = 0.375, w = 0.125, h = 0.125 }, 0)
  setCtrlTexture(c, T, 0)
  setCtrlFont(c, "gui18", 0)
  setCtrlColor(c, 0.29, 0.2, 0.12, 0)
  setCtrlText(c, text, 0)
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  local back = createFrameCtrl(wnd, "back")
  setCtrlFrame(back, { x = 423, y = 184, w = 520, h = 400 }, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(back, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(back, T, 0)
  drawFrameCtrlInnerRect(back, true)

  local title = createLabelCtrl(wnd, "title")
  setCtrlRect(title, { x = 423, y = 520, w = 520, h = 44 }, 0)
  setCtrlFont(title, "title32", 0)
  setCtrlColor(title, 0.29, 0.2, 0.12, 0)
  setCtrlAlign(title, align.Center + align.Middle, 0)
  setCtrlText(title, "[Options]", 0)

  Caption(wnd, "lbSound", 460, "[SoundVolume]")
  Slider(wnd, "slSound", 460)
  Caption(wnd, "lbMusic", 410, "[MusicVolume]")
  Slider(wnd, "slMusic", 410)
  Check(wnd, "cbWindowed", 350, "[FullScreen]")
  Check(wnd, "cbHints", 300, "[ShowHints]")

  ui.Button(wnd, "btCredits", { x = 463, y = 210, w = 210, h = 56 }, "[Credits]")
  ui.Button(wnd, "btBack", { x = 693, y = 210, w = 210, h = 56 }, "[Back]")
end
