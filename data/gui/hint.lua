-- The window "hint": never shown itself. Its label "text" and frame "frame"
-- give the look of the hint popups that scenes show next to objects: the
-- label's font, colour, alignment and place inside the frame, the frame's
-- panel and borders. The popup grows the frame by the difference of the two
-- widths around its text.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  ui.Bubble(wnd, "frame", { x = 0, y = 0, w = 200, h = 40 })
  ui.Label(wnd, "text", { x = 8, y = 8, w = 184, h = 24 }, nil, "hint14", ui.INK, align.Left + align.Top)
end
