-- The window "goldshop": nine items bought with gold, three rows of three,
-- each in its own frame (the frame is the item's hint area) with its
-- picture, name, price in gold and buy button; a bought item keeps its
-- picture and shows the bought mark where its button was. Under the
-- frames: the hint of the item under the pointer (its name and price), how
-- much of the shop is bought, and the way back; while no hint shows, what
-- the pieces are. The gold to spend stands under the title.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 133, y = 20, w = 1100, h = 728 })
  ui.Image(wnd, "map_logo", { x = 163, y = 686, w = 140, h = 52 }, "map_logo")
  ui.Label(wnd, "title", { x = 383, y = 688, w = 600, h = 44 }, "[Goldshop]", "title32")
  ui.Image(wnd, "gold_icon", { x = 1073, y = 692, w = 36, h = 36 }, "map_icon_coin")
  ui.Label(wnd, "text_total_gold", { x = 1115, y = 688, w = 100, h = 44 }, "0", "gui24", ui.BROWN,
    align.Left + align.Middle)
  -- What the pieces are, where the hint of the one under the pointer
  -- comes over it.
  ui.TextBox(wnd, "gold_note", { x = 181, y = 46, w = 564, h = 52 }, "[GoldShopNote]", "hint14", ui.BROWN,
    align.Left + align.Middle)
  for i = 0, 8 do
    local x = 163 + (i % 3) * 360
    local y = 500 - math.floor(i / 3) * 190
    ui.Panel(wnd, "goldShopHintArea" .. i, { x = x, y = y, w = 340, h = 180 })
    ui.Sprite(wnd, "goldShopItem" .. i, { x = x + 28, y = y + 42, w = 96, h = 96 }, "goldshop_item" .. i)
    ui.TextBox(wnd, "goldshop_name" .. i, { x = x + 148, y = y + 104, w = 180, h = 60 },
      "[GoldShopItemName" .. i .. "]")
    ui.Image(wnd, "goldshop_coin" .. i, { x = x + 152, y = y + 68, w = 30, h = 30 }, "map_icon_coin")
    ui.Label(wnd, "price_gold" .. i, { x = x + 188, y = y + 62, w = 100, h = 40 }, tostring((i + 1) * 100),
      "gui24", ui.BROWN, align.Left + align.Middle)
    ui.Hidden(ui.Image(wnd, "goldshop_bought" .. i, { x = x + 212, y = y + 12, w = 48, h = 48 }, "shop_bought"))
    ui.Button(wnd, "btBuyGoldshopItem" .. i, { x = x + 148, y = y + 12, w = 176, h = 48 }, "[Buy]")
    ui.Hidden(ui.Panel(wnd, "hint_frame" .. i, { x = 163, y = 34, w = 600, h = 80 }))
    ui.Hidden(ui.TextBox(wnd, "hint_text" .. i, { x = 181, y = 46, w = 564, h = 52 }, "[ShopTooDear]", "gui18",
      ui.BROWN, align.Left + align.Middle))
  end
  -- The bought part of the shop, on a groove that shows the whole.
  local groove = createFrameCtrl(wnd, "gprogress_track")
  setCtrlFrame(groove, { x = 783, y = 56, w = 180, h = 22 }, { x = 0, y = 0 }, 0)
  setCtrlUVFrame(groove, { x = 0.5, y = 0.4375, w = 0.5, h = 0.0625 }, { x = 0, y = 0 }, 0)
  setCtrlTexture(groove, ui.T, 0)
  ui.Progress(wnd, "gprogress", { x = 783, y = 56, w = 180, h = 22 }, ui.T, ui.BAR_UV)
  ui.Label(wnd, "gprogress_text", { x = 783, y = 86, w = 180, h = 24 }, "", "gui18")
  ui.Button(wnd, "btResume", { x = 1003, y = 44, w = 200, h = 56 }, "[Back]")
end
