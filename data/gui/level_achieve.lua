-- The window "level_achieve": the popup of a won achievement, its icon and
-- its name; it stays up over the other windows for a few seconds.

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

local function Label(wnd, name, x, y, w, h, text, font)
  local l = createLabelCtrl(wnd, name)
  setCtrlRect(l, { x = x, y = y, w = w, h = h }, 0)
  setCtrlFont(l, font or "gui18", 0)
  setCtrlColor(l, BROWN[1], BROWN[2], BROWN[3], 0)
  setCtrlAlign(l, align.Center + align.Middle, 0)
  if text then setCtrlText(l, text, 0) end
  return l
end

local function Image(wnd, name, x, y, w, h, texture)
  local i = createImageCtrl(wnd, name)
  setCtrlRect(i, { x = x, y = y, w = w, h = h }, 0)
  setCtrlUVRect(i, { x = 0, y = 0, w = 1, h = 1 }, 0)
  if texture then setCtrlTexture(i, texture, 0) end
  return i
end

function FillWindow(wnd)
  Panel(wnd, "frame", 483, 604, 400, 100)
  Image(wnd, "image", 503, 618, 72, 72)
  Label(wnd, "name", 583, 618, 280, 72, "", "gui24")
end
