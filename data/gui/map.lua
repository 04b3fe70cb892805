-- The window "map" over the level map: play the chosen level, back to the
-- menu, the shops and the airbase, the scroll arrows, the counters of stars
-- and gold, and the hint bubbles that explain the shops.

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
  Button(wnd, "play", 1126, 24, 220, 60, "[Play]")
  Button(wnd, "back", 20, 24, 180, 60, "[Back]")
  Button(wnd, "shop0", 220, 24, 180, 60, "[Shop]")
  Button(wnd, "goldshop0", 420, 24, 180, 60, "[Goldshop]")
  Button(wnd, "airport", 620, 24, 180, 60, "[Airbase]")
  local left = Image(wnd, "left", 8, 352, 64, 64, T)
  setCtrlUVRect(left, { x = 0.5, y = 0.25, w = 0.125, h = 0.125 }, 0)
  local right = Image(wnd, "right", 1294, 352, 64, 64, T)
  setCtrlUVRect(right, { x = 0.625, y = 0.25, w = 0.125, h = 0.125 }, 0)
  Image(wnd, "map_logo", 20, 680, 200, 72, "gui_logo")
  Image(wnd, "map_coin", 1026, 700, 48, 48)
  Label(wnd, "text_total_stars", 1076, 700, 90, 48, "0", "gui24")
  Image(wnd, "goldshop_coin", 1176, 700, 48, 48)
  Label(wnd, "text_total_gold", 1226, 700, 90, 48, "0", "gui24")
  -- The hints stay hidden until the window function shows one.
  local hints = {
    Panel(wnd, "hint_frame", 200, 90, 320, 90), Label(wnd, "hint_text", 216, 100, 240, 70, ""),
    Image(wnd, "hint_icon", 460, 110, 48, 48),
    Panel(wnd, "hint_frame2", 400, 90, 320, 90), Label(wnd, "hint_text2", 416, 100, 240, 70, ""),
    Image(wnd, "hint_icon2", 660, 110, 48, 48),
    Panel(wnd, "airbase_hint_frame", 600, 90, 320, 90), Label(wnd, "airbase_hint_text", 616, 100, 288, 70, ""),
  }
  for _, c in ipairs(hints) do showCtrl(c, false) end
end
