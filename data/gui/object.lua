-- The window "object" of the level editor: the name, tag and data of the
-- selected objects, applied with Enter.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 433, y = 264, w = 500, h = 260 })
  ui.Label(wnd, "title", { x = 433, y = 464, w = 500, h = 40 }, "[EditorObject]", "gui24")
  ui.Label(wnd, "lbName", { x = 453, y = 414, w = 100, h = 40 }, "[EditorName]")
  ui.Edit(wnd, "name", { x = 563, y = 414, w = 340, h = 40 }, 64)
  ui.Label(wnd, "lbTag", { x = 453, y = 364, w = 100, h = 40 }, "[EditorTag]")
  ui.Edit(wnd, "tag", { x = 563, y = 364, w = 340, h = 40 }, 128)
  ui.Label(wnd, "lbData", { x = 453, y = 314, w = 100, h = 40 }, "[EditorData]")
  ui.Edit(wnd, "data", { x = 563, y = 314, w = 340, h = 40 }, 12)
end
