-- The window "messagebox": the one question box of the game. The program
-- fills "icon", "text" and the buttons "ok" and "cancel" (hidden when the
-- question has one answer) before it shows the box over the other windows.

local T = "gui_system"

local function Button(wnd, name, x)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, { x = x, y = 264, w = 200, h = 48 }, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, T, 0)
  setCtrlFont(b, "gui24", 0)
  setCtrlColor(b, 1, 1, 1, 0)
  return b
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  local back = createFrameCtrl(wnd, "back")
  setCtrlFrame(back, { x = 333, y = 234, w = 700, h = 300 }, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(back, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(back, T, 0)
  drawFrameCtrlInnerRect(back, true)

  local icon = createImageCtrl(wnd, "icon")
  setCtrlRect(icon, { x = 373, y = 414, w = 80, h = 80 }, 0)
  setCtrlUVRect(icon, { x = 0, y = 0, w = 1, h = 1 }, 0)

  local title = createLabelCtrl(wnd, "title")
  setCtrlRect(title, { x = 473, y = 454, w = 520, h = 40 }, 0)
  setCtrlFont(title, "gui24", 0)
  setCtrlColor(title, 0.29, 0.2, 0.12, 0)

  local text = createTextBoxSysCtrl(wnd, "text")
  setCtrlRect(text, { x = 473, y = 330, w = 520, h = 160 }, 0)
  setCtrlFont(text, "gui18", 0)
  setCtrlColor(text, 0.29, 0.2, 0.12, 0)
  setCtrlAlign(text, align.Left + align.Top, 0)

  Button(wnd, "ok", 483)
  Button(wnd, "cancel", 703)
end
