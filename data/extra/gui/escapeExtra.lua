-- The window "escape": the pause menu of a level. It holds the level while it
-- is open; restarting and leaving ask first.

local T = "gui_system"
local BROWN = { 0.29, 0.2, 0.12 }

local function Panel(wnd, name, x, y, w, h)
  local f = createFrameCtrl(wnd, name)
  setCtrlFrame(f, { x = x, y = y, w = w, h = h }, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(f, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(f, T, 0)
  drawFrameCtrlInnerRect(f, true)
  return f
end

local function Button(wnd, name, x, y, w, h, text)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, { x = x, y = y, w = w, h = h }, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, T, 0)
  setCtrlFont(b, "gui24", 0)
  setCtrlColor(b, 1, 1, 1, 0)
  if text then setCtrlText(b, text, 0) end
  return b
end

local function Label(wnd, name, x, y, w, h, text, font)
  local l = createLabelCtrl(wnd, name)
  setCtrlRect(l, { x = x, y = y, w = w, h = h }, 0)
  setCtrlFont(l, font or "gui18", 0)
  setCtrlColor(l, BROWN[1], BROWN[2], BROWN[3], 0)
  setCtrlAlign(l, align.Center + align.Middle, 0)
  if text then setCtrlText(l, text, 0) end
  return l
end

-- The pause sign of the display's button (texture/hud/hud_pause), on an
-- orange disc beside the title.
local function PauseSign(wnd, x, y)
  local back = createImageCtrl(wnd, "pause_disc")
  setCtrlRect(back, { x = x, y = y, w = 44, h = 44 }, 0)
  setCtrlUVRect(back, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlTexture(back, "hud_pause_disc", 0)
  ignoreCtrl(back, true)
  local sign = createImageCtrl(wnd, "pause_sign")
  setCtrlRect(sign, { x = x + 4, y = y + 4, w = 36, h = 36 }, 0)
  setCtrlUVRect(sign, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlTexture(sign, "hud_pause", 0)
  ignoreCtrl(sign, true)
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 503, 164, 360, 440)
  Label(wnd, "title", 503, 544, 360, 44, "[Pause]", "title32")
  PauseSign(wnd, 523, 544)
  Button(wnd, "btResume", 563, 474, 240, 52, "[Resume]")
  Button(wnd, "btOptions", 563, 414, 240, 52, "[Options]")
  Button(wnd, "btGuide", 563, 354, 240, 52, "[LevelGuide]")
  Button(wnd, "btRestart", 563, 294, 240, 52, "[Restart]")
  Button(wnd, "btEnd", 563, 234, 240, 52, "[LeaveLevel]")
end
