-- The window "training": the text of a tutorial step. The tutorial places
-- the window above or below the middle of the screen and fills "text".

local ui = useGuiScript("ui")

function FillWindow(wnd)
  -- Not active: a click on the text reaches the level, which ends a
  -- click-to-continue step.
  setWndActive(wnd, false)
  ui.Panel(wnd, "frame", { x = 0, y = 0, w = 520, h = 120 })
  ui.TextBox(wnd, "text", { x = 20, y = 16, w = 480, h = 88 }, nil, "gui18", ui.BROWN, align.Center + align.Middle)
end
