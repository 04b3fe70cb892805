-- The window "imagePreview": one picture of the extras, large.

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

-- The game's smooth list; its rows use the list row of the GUI texture.
local function List(wnd, name, x, y, w, h)
  local l = createListSysCtrl(wnd, name)
  if l then
    setCtrlRect(l, { x = x, y = y, w = w, h = h }, 0)
    setCtrlTexture(l, T, 0)
    setCtrlUVFrame(l, { x = 0, y = 0.125, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
    setCtrlFrame(l, { x = 0, y = 0, w = w, h = h }, { x = 8, y = 8 }, 0)
    setCtrlFont(l, "gui18", 0)
    setCtrlColor(l, BROWN[1], BROWN[2], BROWN[3], 2)
    setCtrlColor(l, 0.91, 0.53, 0.23, 0)
  end
  return l
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 133, 44, 1100, 680)
  -- The list is the pictures' size (768 by 576), so that the picture, drawn
  -- from the list's top left, stands in the middle of the window.
  List(wnd, "list0", 299, 126, 768, 576)
  Button(wnd, "btBack", 583, 64, 200, 48, "[Back]")
end
