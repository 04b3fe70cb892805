-- The window "game_over": a lost level. Under the title ribbon a rain
-- cloud over a house; the level writes why into "text"; "restart" plays
-- the level again from its start, "map" goes back to the level map. The
-- window function (cGameOverWF) gives the buttons their behaviour.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 383, y = 164, w = 600, h = 440 })
  ui.Image(wnd, "ribbon", { x = 427, y = 554, w = 512, h = 96 }, "finish_ribbon")
  ui.Label(wnd, "title", { x = 467, y = 574, w = 432, h = 64 }, "[GameOver]", "title32", ui.CREAM)
  ui.Image(wnd, "icon", { x = 619, y = 410, w = 128, h = 128 }, "game_over_icon")
  ui.TextBox(wnd, "text", { x = 423, y = 274, w = 520, h = 128 }, nil, "gui24", ui.BROWN, align.Center + align.Middle)
  ui.Button(wnd, "restart", { x = 433, y = 194, w = 240, h = 52 }, "[Restart]", ui.BROWN)
  ui.Button(wnd, "map", { x = 693, y = 194, w = 240, h = 52 }, "[Map]", ui.BROWN)
end
