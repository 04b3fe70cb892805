-- The window "hint": never shown itself. Its label "text" and frame "frame"
-- give the look of the hint popups that scenes show next to objects: the
-- label's font, colour, alignment and place inside the frame, the frame's
-- panel and borders. The popup grows the frame by the difference of the two
-- widths around its text.

function FillWindow(wnd)
  local frame = createFrameCtrl(wnd, "frame")
  setCtrlFrame(frame, { x = 0, y = 0, w = 200, h = 40 }, { x = 4, y = 4 }, 0)
  -- The panel sprite's place in its atlas (data/atlases/gui_panel.txt).
  setCtrlUVFrame(frame, { x = 0.03125, y = 0.0625, w = 0.375, h = 0.75 }, { x = 0.0625, y = 0.125 }, 0)
  setCtrlTexture(frame, "gui_panel", 0)
  drawFrameCtrlInnerRect(frame, true)

  local text = createLabelCtrl(wnd, "text")
  setCtrlRect(text, { x = 8, y = 8, w = 184, h = 24 }, 0)
  setCtrlFont(text, "hint14", 0)
  setCtrlColor(text, 0.2, 0.15, 0.1, 0)
  setCtrlAlign(text, align.Left + align.Top, 0)
end
