-- The page of the windows "levelGuide" and "persGuide": the title, the list
-- with its slider, and the buttons that turn the pages and go back. The
-- script gives the filling; each window passes its title, the height of its
-- list and, if it shows more between the title and the list, the function
-- that makes it, given the shared parts (gui/ui.lua).

local ui = dofile(getDataPath() .. "/gui/ui.lua")

return function(wnd, title, listHeight, fillHead)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 183, y = 64, w = 1000, h = 640 })
  ui.Label(wnd, "wnd_title", { x = 183, y = 644, w = 1000, h = 44 }, title, "title32")
  if fillHead then fillHead(ui) end
  ui.List(wnd, "list0", { x = 233, y = 144, w = 860, h = listHeight })
  ui.Slider(wnd, "slider", { x = 1103, y = 144, w = 32, h = listHeight }, true)
  ui.Button(wnd, "btPrev", { x = 233, y = 84, w = 160, h = 48 }, "<")
  ui.Button(wnd, "btNext", { x = 973, y = 84, w = 160, h = 48 }, ">")
  ui.Button(wnd, "btBack", { x = 603, y = 84, w = 160, h = 48 }, "[Back]")
end
