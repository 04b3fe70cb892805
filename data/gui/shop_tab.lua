-- One tab of the star shop ("shop0" to "shop3"; the script gives the
-- filling, each window passes its number): the tabs, the stars to spend, and the tab's
-- three upgrades side by side, each in its own frame with its picture,
-- name, description, price in stars and buy button; once bought, the
-- button gives way to the bought mark. The hint over an upgrade still too
-- dear stands in the strip under the frames, where it covers nothing.

local ui = useGuiScript("ui")

-- The price in stars of item i (the window function reads it back).
local function Price(i) return (i + 1) * 5 end

return function(wnd, tab)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 183, y = 64, w = 1000, h = 640 })
  ui.Label(wnd, "title", { x = 383, y = 648, w = 600, h = 44 }, "[Shop]", "title32")
  ui.Image(wnd, "stars_icon", { x = 1023, y = 652, w = 36, h = 36 }, "map_icon_star")
  ui.Label(wnd, "text_total_stars", { x = 1065, y = 648, w = 90, h = 44 }, "0", "gui24", ui.BROWN,
    align.Left + align.Middle)
  for t = 0, 3 do
    ui.Button(wnd, "btTab" .. t, { x = 213 + t * 240, y = 584, w = 220, h = 52 }, "[ShopTab" .. t .. "]")
  end
  for k = 0, 2 do
    local i = tab * 3 + k
    local x = 213 + k * 320
    ui.Panel(wnd, "item" .. i, { x = x, y = 150, w = 300, h = 414 })
    ui.Label(wnd, "item_name" .. i, { x = x + 16, y = 512, w = 268, h = 36 }, "[ShopItemName" .. i .. "]", "gui24")
    ui.Sprite(wnd, "item_picture" .. i, { x = x + 102, y = 406, w = 96, h = 96 }, "shop_item" .. i)
    ui.TextBox(wnd, "item_text" .. i, { x = x + 22, y = 296, w = 256, h = 96 }, "[ShopItemText" .. i .. "]")
    ui.Image(wnd, "item_star" .. i, { x = x + 104, y = 248, w = 36, h = 36 }, "map_icon_star")
    ui.Label(wnd, "price_stars" .. i, { x = x + 146, y = 244, w = 60, h = 44 }, tostring(Price(i)), "gui24",
      ui.BROWN, align.Left + align.Middle)
    ui.Hidden(ui.Image(wnd, "purchased_ico" .. i, { x = x + 122, y = 176, w = 56, h = 56 }, "shop_bought"))
    ui.Button(wnd, "btBuyItem" .. i, { x = x + 50, y = 176, w = 200, h = 56 }, "[Buy]")
    ui.Hidden(ui.Panel(wnd, "hint_frame" .. i, { x = 213, y = 80, w = 750, h = 60 }))
    ui.Hidden(ui.Label(wnd, "hint_text" .. i, { x = 233, y = 88, w = 710, h = 44 }, "[ShopTooDear]"))
  end
  ui.Button(wnd, "btResume", { x = 983, y = 84, w = 170, h = 52 }, "[Back]")
end
