-- The window "talk": a level's opening and closing dialogue. The speakers'
-- portraits stand left and right above the cut-scene bars; the one who
-- speaks gets a speech frame with the line beside the portrait. A narrator
-- line (a face named "dialog...") goes into "dialog_text" in the left frame.
-- A click anywhere moves the talk on.

local function Frame(wnd, name, x)
  local frame = createFrameCtrl(wnd, name)
  setCtrlFrame(frame, { x = x, y = 120, w = 560, h = 160 }, { x = 4, y = 4 }, 0)
  -- The panel sprite's place in its atlas (data/atlases/gui_panel.txt).
  setCtrlUVFrame(frame, { x = 0.03125, y = 0.0625, w = 0.375, h = 0.75 }, { x = 0.0625, y = 0.125 }, 0)
  setCtrlTexture(frame, "gui_panel", 0)
  drawFrameCtrlInnerRect(frame, true)
  showCtrl(frame, false)
end

local function Text(wnd, name, x, alignment)
  local text = createTextBoxSysCtrl(wnd, name)
  setCtrlRect(text, { x = x + 16, y = 136, w = 528, h = 128 }, 0)
  setCtrlFont(text, "talk18", 0)
  setCtrlColor(text, 0.15, 0.1, 0.05, 0)
  setCtrlAlign(text, alignment, 0)
  showCtrl(text, false)
end

local function Face(wnd, name, x)
  local face = createFaceCtrl(wnd, name)
  setCtrlRect(face, { x = x, y = 100, w = 160, h = 200 }, 0)
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  Face(wnd, "left_face", 30)
  Face(wnd, "right_face", 1176)
  Frame(wnd, "left_frame", 200)
  Frame(wnd, "right_frame", 606)
  Text(wnd, "left_text", 200, align.Left + align.Top)
  Text(wnd, "right_text", 606, align.Left + align.Top)
  Text(wnd, "dialog_text", 200, align.Center + align.Middle)
end
