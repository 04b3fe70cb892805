-- The window "credits": who made the game, scrolling by in a list.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "frame", { x = 283, y = 64, w = 800, h = 640 })
  ui.Label(wnd, "wnd_title", { x = 283, y = 644, w = 800, h = 44 }, "[Credits]", "title32")
  -- The lines roll by in white over the dark of a night sky, as at the end
  -- of a film (the picture's orange edge left out).
  local roll = createFrameCtrl(wnd, "roll_back")
  setCtrlFrame(roll, { x = 313, y = 140, w = 740, h = 488 }, { x = 0, y = 0 }, 0)
  setCtrlUVFrame(roll, { x = 0, y = 0, w = 0.9, h = 1 }, { x = 0, y = 0 }, 0)
  setCtrlTexture(roll, "widescreen", 0)
  drawFrameCtrlInnerRect(roll, true)
  ui.List(wnd, "list0", { x = 323, y = 144, w = 720, h = 480 })
  -- No platform button beside it: this host has no achievements dialog.
  ui.Button(wnd, "back", { x = 583, y = 84, w = 200, h = 48 }, "[Back]")
end
