-- The window "airport": the airbase collection, one picture per collectible
-- found on the levels, and how much of it is complete.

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

local function Image(wnd, name, x, y, w, h, texture)
  local i = createImageCtrl(wnd, name)
  setCtrlRect(i, { x = x, y = y, w = w, h = h }, 0)
  setCtrlUVRect(i, { x = 0, y = 0, w = 1, h = 1 }, 0)
  if texture then setCtrlTexture(i, texture, 0) end
  return i
end

local function Progress(wnd, name, x, y, w, h)
  local p = createProgressBarSysCtrl(wnd, name)
  setCtrlRect(p, { x = x, y = y, w = w, h = h }, 0)
  setCtrlUVRect(p, { x = 0.5, y = 0.375, w = 0.5, h = 0.0625 }, 0)
  setCtrlTexture(p, T, 0)
  return p
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 233, 114, 900, 540)
  Image(wnd, "map_logo", 583, 574, 200, 72, "gui_logo")
  for i = 0, 5 do
    Image(wnd, "airbaseItem" .. i, 293 + (i % 3) * 270, 364 - math.floor(i / 3) * 170, 240, 150)
  end
  Progress(wnd, "aprogress", 433, 154, 500, 24)
  Label(wnd, "aprogress_text", 433, 180, 500, 28, "")
  Button(wnd, "btResume", 983, 134, 130, 48, "[Back]")
end
