-- The window "editor": the level editor's two toolbars along the bottom of
-- the screen. "first" holds the editor's own commands, "second" the palette
-- of the category chosen in it.

function FillWindow(wnd)
  setWndActive(wnd, true)
  local first = createEditorToolbarCtrl(wnd, "first")
  if first then setCtrlRect(first, { x = 8, y = 8, w = 360, h = 72 }, 0) end
  local second = createEditorToolbarCtrl(wnd, "second")
  if second then setCtrlRect(second, { x = 376, y = 8, w = 982, h = 72 }, 0) end
end
