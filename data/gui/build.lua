-- The window "build": what to build on a free plot. One group per building
-- kind (button, picture, price, lock); the window function places them on an
-- arc around the plot. The picture, price and lock are drawn over the
-- button, which takes the pointer.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  for _, kind in ipairs({ "sawmill", "burger", "house", "derrick", "dogfood" }) do
    ui.Button(wnd, "bt_" .. kind, { x = 0, y = 0, w = 88, h = 88 }, nil, nil, "gui18")
    ui.Passive(ui.Image(wnd, "img_" .. kind, { x = 12, y = 20, w = 64, h = 64 }, "build_" .. kind))
    ui.Passive(ui.Label(wnd, "lb_" .. kind, { x = 0, y = 0, w = 88, h = 24 }, "", "hint14"))
    ui.Passive(ui.Image(wnd, "lock_" .. kind, { x = 24, y = 30, w = 40, h = 40 }, "icon_warning"))
  end
end
