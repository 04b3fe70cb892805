-- The window "shop3": tab 3 of the star shop, items 9 to 11, each with its
-- buy button, price in stars, bought mark and the hint shown over an item
-- that is still too dear; the tabs and the counter of stars.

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
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 183, 84, 1000, 600)
  Label(wnd, "title", 183, 624, 1000, 44, "[Shop]", "title32")
  Label(wnd, "text_total_stars", 883, 574, 260, 40, "0", "gui24")
  for t = 0, 3 do
    Button(wnd, "btTab" .. t, 223 + t * 160, 564, 150, 48, "[ShopTab" .. t .. "]")
  end
  for k = 0, 2 do
    local i = 9 + k
    local x = 233 + k * 310
    Panel(wnd, "item" .. i, x, 214, 280, 320)
    Button(wnd, "btBuyItem" .. i, x + 40, 234, 200, 52, "[Buy]")
    Label(wnd, "price_stars" .. i, x + 40, 294, 200, 36, tostring((i + 1) * 5), "gui24")
    local bought = Image(wnd, "purchased_ico" .. i, x + 200, 474, 48, 48, "icon_info")
    showCtrl(bought, false)
    local frame = Panel(wnd, "hint_frame" .. i, x, 534, 280, 90)
    local text = Label(wnd, "hint_text" .. i, x + 16, 544, 248, 70, "[ShopTooDear]")
    showCtrl(frame, false)
    showCtrl(text, false)
  end
  Button(wnd, "btResume", 983, 104, 180, 52, "[Back]")
end
