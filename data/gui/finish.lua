-- The window "finish": the result of a won level. Under the title ribbon
-- three star places wait for the stars earned, which fly in one after the
-- other; the numbers count up in "vals" beside their names in "vars", the
-- score below them, the gold beside the coin ("map_star", where the coin
-- pulses when the level brought new stars); "close" goes on. The window
-- function (cFinishWF) writes the texts and shows the stars.
-- "finish_game" (gui/finish_game.lua) is this window under another title:
-- the script gives the filling with the title as its argument.

local ui = useGuiScript("ui")

local function FillFinishWindow(wnd, title)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 333, y = 94, w = 700, h = 560 })
  ui.Image(wnd, "ribbon", { x = 427, y = 604, w = 512, h = 96 }, "finish_ribbon")
  ui.Label(wnd, "title", { x = 467, y = 624, w = 432, h = 64 }, title, "title32", ui.CREAM)
  -- The star places, then the stars over them (hidden until they land).
  for i = 0, 2 do
    ui.Image(wnd, "star_slot" .. i, { x = 503 + i * 130, y = 478, w = 100, h = 100 }, "finish_star_slot")
  end
  for i = 0, 2 do
    ui.Image(wnd, "star" .. i, { x = 513 + i * 130, y = 488, w = 80, h = 80 }, "finish_star")
  end
  ui.TextBox(wnd, "vars", { x = 413, y = 300, w = 300, h = 160 }, nil, "gui24")
  ui.TextBox(wnd, "vals", { x = 713, y = 300, w = 240, h = 160 }, nil, "gui24", ui.BROWN, align.Right + align.Top)
  ui.Label(wnd, "score", { x = 413, y = 236, w = 540, h = 48 }, "", "title32")
  ui.Label(wnd, "researchcoins", { x = 413, y = 180, w = 300, h = 44 }, "", "gui24", ui.BROWN,
    align.Left + align.Middle)
  ui.Image(wnd, "map_star", { x = 833, y = 182, w = 40, h = 40 }, "map_icon_coin")
  ui.Label(wnd, "researchcoinsvalue", { x = 877, y = 180, w = 76, h = 44 }, "", "gui24", ui.BROWN,
    align.Left + align.Middle)
  ui.Button(wnd, "close", { x = 583, y = 114, w = 200, h = 52 }, "[Continue]", ui.BROWN)
end

function FillWindow(wnd)
  FillFinishWindow(wnd, "[LevelComplete]")
end

return FillFinishWindow
