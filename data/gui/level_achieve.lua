-- The window "level_achieve": the popup of a won achievement, its icon and
-- its name; it stays up over the other windows for a few seconds.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  ui.Panel(wnd, "frame", { x = 483, y = 604, w = 400, h = 100 })
  ui.Image(wnd, "image", { x = 503, y = 618, w = 72, h = 72 })
  -- Wrapped beside the icon: a long name or message must not run over it.
  ui.TextBox(wnd, "name", { x = 587, y = 614, w = 280, h = 80 }, "", "gui24", nil, align.Left + align.Middle)
end
