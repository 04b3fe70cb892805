-- The window "talk": a level's opening and closing dialogue. The speakers'
-- portraits stand left and right above the cut-scene bars; the one who
-- speaks gets a speech frame with the line beside the portrait. A narrator
-- line (a face named "dialog...") goes into "dialog_text" in the left frame.
-- A click anywhere moves the talk on.

local ui = useGuiScript("ui")

local function Text(wnd, name, x, alignment)
  ui.Hidden(ui.TextBox(wnd, name, { x = x + 16, y = 136, w = 528, h = 128 }, nil, "talk18", { 0.15, 0.1, 0.05 },
    alignment))
end

local function Face(wnd, name, x)
  local face = createFaceCtrl(wnd, name)
  setCtrlRect(face, { x = x, y = 100, w = 160, h = 200 }, 0)
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  Face(wnd, "left_face", 30)
  Face(wnd, "right_face", 1176)
  ui.Hidden(ui.Bubble(wnd, "left_frame", { x = 200, y = 120, w = 560, h = 160 }))
  ui.Hidden(ui.Bubble(wnd, "right_frame", { x = 606, y = 120, w = 560, h = 160 }))
  Text(wnd, "left_text", 200, align.Left + align.Top)
  Text(wnd, "right_text", 606, align.Left + align.Top)
  Text(wnd, "dialog_text", 200, align.Center + align.Middle)
end
