-- The window "build": what to build on a free plot. One group per building
-- kind (button, picture, price, lock); the window function places them on an
-- arc around the plot.

local T = "gui_system"
local BROWN = { 0.29, 0.2, 0.12 }

local function Button(wnd, name, x, y, w, h, text)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, { x = x, y = y, w = w, h = h }, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, T, 0)
  setCtrlFont(b, "gui18", 0)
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
  -- Drawn over the button: the button takes the pointer.
  ignoreCtrl(l, true)
  return l
end

local function Image(wnd, name, x, y, w, h, texture)
  local i = createImageCtrl(wnd, name)
  setCtrlRect(i, { x = x, y = y, w = w, h = h }, 0)
  setCtrlUVRect(i, { x = 0, y = 0, w = 1, h = 1 }, 0)
  if texture then setCtrlTexture(i, texture, 0) end
  ignoreCtrl(i, true)
  return i
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  for _, kind in ipairs({ "sawmill", "burger", "house", "derrick", "dogfood" }) do
    Button(wnd, "bt_" .. kind, 0, 0, 88, 88)
    Image(wnd, "img_" .. kind, 12, 20, 64, 64, "build_" .. kind)
    Label(wnd, "lb_" .. kind, 0, 0, 88, 24, "", "hint14")
    Image(wnd, "lock_" .. kind, 24, 30, 40, 40, "icon_warning")
  end
end
