-- The window "map" over the level map: the buttons along the bottom (back
-- to the menu, the star shop, the gold shop, the airbase of the extra map,
-- play), the scroll arrows at the sides, the star and gold counters on
-- their panel at the top left, the map's title at the top (on wide
-- windows), and three hint bubbles that stay hidden until the window shows
-- one. The window function (cMapWF) gives them their behaviour.

local ui = useGuiScript("ui")

-- Captions a shade apart from the texts' brown.
local CAPTION = { 0.29, 0.2, 0.13 }

local function Button(wnd, name, x, caption)
  return ui.Button(wnd, name, { x = x, y = 16, w = 168, h = 48 }, caption, CAPTION)
end

-- A picture given before its part uv (without uv, the texture's own).
local function Image(wnd, name, texture, rect, uv)
  local img = createImageCtrl(wnd, name)
  setCtrlRect(img, rect, 0)
  setCtrlTexture(img, texture, 0)
  if uv then setCtrlUVRect(img, uv, 0) end
  return img
end

local function Counter(wnd, name, x)
  ui.Label(wnd, name, { x = x, y = 704, w = 96, h = 40 }, "0", "gui24", ui.CREAM, align.Left + align.Middle)
end

-- A bubble above a button: the panel, its text and an optional icon. The
-- bubbles are wider than the buttons are apart: the middle one stands a row
-- higher, so that all three can show at once.
local function Hint(wnd, frameName, textName, iconName, x, icon, y)
  y = y or 76
  ui.Hidden(ui.Bubble(wnd, frameName, { x = x, y = y, w = 300, h = 84 }))
  ui.Hidden(ui.TextBox(wnd, textName, { x = x + 12, y = y + 8, w = icon and 228 or 276, h = 68 }, nil, "hint14", ui.INK,
    align.Left + align.Middle))
  if icon then
    ui.Hidden(Image(wnd, iconName, icon, { x = x + 248, y = y + 22, w = 40, h = 40 }))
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

  -- The dark panel of the heads-up display behind the counters: cream
  -- figures read on it over pale sky and over the trees of any page.
  ui.HudPanel(wnd, "counters_back", { x = 6, y = 696, w = 322, h = 56 })
  Image(wnd, "map_coin", "map_icon_star", { x = 16, y = 704, w = 40, h = 40 })
  Counter(wnd, "text_total_stars", 62)
  Image(wnd, "goldshop_coin", "map_icon_coin", { x = 170, y = 704, w = 40, h = 40 })
  Counter(wnd, "text_total_gold", 216)

  Image(wnd, "map_logo", "map_logo", { x = 555, y = 668, w = 256, h = 96 })

  Hint(wnd, "hint_frame", "hint_text", "hint_icon", 136, "map_icon_star")
  Hint(wnd, "hint_frame2", "hint_text2", "hint_icon2", 320, "map_icon_coin", 168)
  Hint(wnd, "airbase_hint_frame", "airbase_hint_text", nil, 504, nil)
end
