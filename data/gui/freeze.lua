-- The window "freeze" of the level editor: one box per layer to freeze it
-- (its objects cannot be picked) and one to hide it, buttons that set or
-- clear a whole column, and "close".

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 483, y = 144, w = 400, h = 520 })
  ui.Label(wnd, "title", { x = 483, y = 604, w = 400, h = 40 }, "[EditorLayers]", "gui24")
  ui.Label(wnd, "lbFreeze", { x = 583, y = 564, w = 80, h = 32 }, "[EditorFreeze]")
  ui.Label(wnd, "lbHide", { x = 703, y = 564, w = 80, h = 32 }, "[EditorHide]")
  for i = 0, 9 do
    local y = 524 - i * 32
    ui.Label(wnd, "layer" .. i, { x = 513, y = y, w = 60, h = 32 }, tostring(i))
    ui.Check(wnd, "freeze" .. i, 607, y)
    ui.Check(wnd, "hide" .. i, 727, y)
  end
  ui.Button(wnd, "freeze-", { x = 513, y = 204, w = 80, h = 40 }, "-")
  ui.Button(wnd, "freeze+", { x = 603, y = 204, w = 80, h = 40 }, "+")
  ui.Button(wnd, "hide-", { x = 693, y = 204, w = 80, h = 40 }, "-")
  ui.Button(wnd, "hide+", { x = 783, y = 204, w = 80, h = 40 }, "+")
  ui.Button(wnd, "close", { x = 583, y = 154, w = 200, h = 44 }, "[Close]")
end
