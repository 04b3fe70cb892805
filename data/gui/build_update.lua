-- The window "build_update": upgrading or pulling down a production
-- building, each a button with its picture; the upgrade shows its price.
-- The pictures and the price are drawn over the buttons, which take the
-- pointer.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  ui.Button(wnd, "update", { x = 0, y = 0, w = 88, h = 88 }, nil, nil, "gui18")
  ui.Passive(ui.Image(wnd, "img_update", { x = 12, y = 20, w = 64, h = 64 }, "build_upgrade"))
  ui.Passive(ui.Label(wnd, "price", { x = 0, y = 0, w = 88, h = 24 }, "", "hint14"))
  ui.Button(wnd, "destroy", { x = 100, y = 0, w = 88, h = 88 }, nil, nil, "gui18")
  ui.Passive(ui.Image(wnd, "img_destroy", { x = 112, y = 20, w = 64, h = 64 }, "build_destroy"))
end
