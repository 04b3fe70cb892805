-- The window "achieve": every achievement of the game, those won and those
-- still to win, in a list with a slider.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "frame", { x = 283, y = 64, w = 800, h = 640 })
  ui.Label(wnd, "wnd_title", { x = 283, y = 644, w = 800, h = 44 }, "[Achievements]", "title32")
  -- As wide as the line between two achievements: no text runs past it.
  ui.List(wnd, "list0", { x = 383, y = 144, w = 600, h = 480 })
  ui.Slider(wnd, "slider", { x = 1013, y = 144, w = 32, h = 480 }, true)
  -- No platform button beside it: this host has no achievements dialog.
  ui.Button(wnd, "back", { x = 583, y = 84, w = 200, h = 48 }, "[Back]")
end
