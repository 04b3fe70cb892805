-- The window "training": the text of a tutorial step. The tutorial places
-- the window above or below the middle of the screen and fills "text".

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

local function TextBox(wnd, name, x, y, w, h, alignment)
  local t = createTextBoxSysCtrl(wnd, name)
  setCtrlRect(t, { x = x, y = y, w = w, h = h }, 0)
  setCtrlFont(t, "gui18", 0)
  setCtrlColor(t, BROWN[1], BROWN[2], BROWN[3], 0)
  setCtrlAlign(t, alignment, 0)
  return t
end

function FillWindow(wnd)
  -- Not active: a click on the text reaches the level, which ends a
  -- click-to-continue step.
  setWndActive(wnd, false)
  Panel(wnd, "frame", 0, 0, 520, 120)
  TextBox(wnd, "text", 20, 16, 480, 88, align.Center + align.Middle)
end
