-- The window "name" of the level editor: the level's name (three digits),
-- applied with Enter.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 433, y = 324, w = 500, h = 140 })
  ui.Label(wnd, "title", { x = 433, y = 404, w = 500, h = 40 }, "[EditorLevelName]", "gui24")
  ui.Edit(wnd, "name", { x = 483, y = 344, w = 400, h = 44 }, 3)
end
