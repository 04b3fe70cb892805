-- The window "airport": the airbase collection, one picture per collectible
-- found on the levels, and how much of it is complete.

local ui = dofile(getDataPath() .. "/gui/ui.lua")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 233, y = 114, w = 900, h = 540 })
  ui.Image(wnd, "map_logo", { x = 583, y = 574, w = 200, h = 72 }, "gui_logo")
  for i = 0, 5 do
    ui.Image(wnd, "airbaseItem" .. i, { x = 293 + (i % 3) * 270, y = 364 - math.floor(i / 3) * 170, w = 240, h = 150 },
      "airbase_item" .. i)
  end
  ui.Progress(wnd, "aprogress", { x = 433, y = 154, w = 500, h = 24 }, ui.T, ui.BAR_UV)
  ui.Label(wnd, "aprogress_text", { x = 433, y = 180, w = 500, h = 28 }, "")
  ui.Button(wnd, "btResume", { x = 983, y = 134, w = 130, h = 48 }, "[Back]")
end
