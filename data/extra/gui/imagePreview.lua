-- The window "imagePreview": one picture of the extras, large.

local ui = dofile(getDataPath() .. "/gui/ui.lua")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 133, y = 44, w = 1100, h = 680 })
  -- The list is the pictures' size (768 by 576), so that the picture, drawn
  -- from the list's top left, stands in the middle of the window.
  ui.List(wnd, "list0", { x = 299, y = 126, w = 768, h = 576 })
  ui.Button(wnd, "btBack", { x = 583, y = 64, w = 200, h = 48 }, "[Back]")
end
