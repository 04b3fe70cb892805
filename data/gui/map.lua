-- The window "map" over the level map: the buttons along the bottom (back
-- to the menu, the star shop, the gold shop, the airbase of the extra map,
-- play), the scroll arrows at the sides, the star and gold counters on
-- their panel at the top left, the map's title at the top (on wide
-- windows), and three hint bubbles that stay hidden until the window shows
-- one. The window function (cMapWF) gives them their behaviour.

local function Button(wnd, name, x, caption)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, { x = x, y = 16, w = 168, h = 48 }, { x = 8, y = 8 }, 0)
  -- The button's pictures in gui_system (texture__system.txt).
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, "gui_system", 0)
  setCtrlFont(b, "gui24", 0)
  setCtrlColor(b, 0.29, 0.2, 0.13, 0)
  setCtrlText(b, caption, 0)
  return b
end

local function Image(wnd, name, texture, rect, uv)
  local img = createImageCtrl(wnd, name)
  setCtrlRect(img, rect, 0)
  setCtrlTexture(img, texture, 0)
  if uv then setCtrlUVRect(img, uv, 0) end
  return img
end

-- The dark panel of the heads-up display behind the star and gold counters:
-- cream figures read on it over pale sky and over the trees of any page.
local function CounterPanel(wnd, x, y, w, h)
  local f = createFrameCtrl(wnd, "counters_back")
  setCtrlFrame(f, { x = x, y = y, w = w, h = h }, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(f, { x = 0, y = 0, w = 1, h = 1 }, { x = 0.125, y = 0.125 }, 0)
  setCtrlTexture(f, "hud_panel", 0)
  drawFrameCtrlInnerRect(f, true)
  ignoreCtrl(f, true)
end

local function Counter(wnd, name, x)
  local text = createLabelCtrl(wnd, name)
  setCtrlRect(text, { x = x, y = 704, w = 96, h = 40 }, 0)
  setCtrlFont(text, "gui24", 0)
  setCtrlColor(text, 0.95, 0.9, 0.79, 0)
  setCtrlAlign(text, align.Left + align.Middle, 0)
  setCtrlText(text, "0", 0)
end

-- A bubble above a button: the panel, its text and an optional icon.
local function Hint(wnd, frameName, textName, iconName, x, icon)
  local frame = createFrameCtrl(wnd, frameName)
  setCtrlFrame(frame, { x = x, y = 76, w = 300, h = 84 }, { x = 4, y = 4 }, 0)
  -- The panel sprite's place in its atlas (data/atlases/gui_panel.txt).
  setCtrlUVFrame(frame, { x = 0.03125, y = 0.0625, w = 0.375, h = 0.75 }, { x = 0.0625, y = 0.125 }, 0)
  setCtrlTexture(frame, "gui_panel", 0)
  drawFrameCtrlInnerRect(frame, true)
  showCtrl(frame, false)
  local text = createTextBoxSysCtrl(wnd, textName)
  setCtrlRect(text, { x = x + 12, y = 84, w = icon and 228 or 276, h = 68 }, 0)
  setCtrlFont(text, "hint14", 0)
  setCtrlColor(text, 0.2, 0.15, 0.1, 0)
  setCtrlAlign(text, align.Left + align.Middle, 0)
  showCtrl(text, false)
  if icon then
    local img = Image(wnd, iconName, icon, { x = x + 248, y = 98, w = 40, h = 40 })
    showCtrl(img, false)
  end
end

function FillWindow(wnd)
  -- Input goes to its controls; the rest of the screen is the map's.
  setWndActive(wnd, true)
  Button(wnd, "back", 16, "[Back]")
  Button(wnd, "shop0", 200, "[Shop]")
  Button(wnd, "goldshop0", 384, "[Goldshop]")
  Button(wnd, "airport", 568, "[Airbase]")
  Button(wnd, "play", 1182, "[Play]")

  -- The arrows' pictures in gui_system.
  Image(wnd, "left", "gui_system", { x = 8, y = 360, w = 48, h = 48 }, { x = 0.5, y = 0.25, w = 0.125, h = 0.125 })
  Image(wnd, "right", "gui_system", { x = 1310, y = 360, w = 48, h = 48 }, { x = 0.625, y = 0.25, w = 0.125, h = 0.125 })

  CounterPanel(wnd, 6, 696, 322, 56)
  Image(wnd, "map_coin", "map_icon_star", { x = 16, y = 704, w = 40, h = 40 })
  Counter(wnd, "text_total_stars", 62)
  Image(wnd, "goldshop_coin", "map_icon_coin", { x = 170, y = 704, w = 40, h = 40 })
  Counter(wnd, "text_total_gold", 216)

  Image(wnd, "map_logo", "map_logo", { x = 555, y = 668, w = 256, h = 96 })

  Hint(wnd, "hint_frame", "hint_text", "hint_icon", 136, "map_icon_star")
  Hint(wnd, "hint_frame2", "hint_text2", "hint_icon2", 320, "map_icon_coin")
  Hint(wnd, "airbase_hint_frame", "airbase_hint_text", nil, 504, nil)
end
