-- The window "profile_select": the players in a list with a slider beside
-- it, adding one, deleting one, and playing as the chosen one.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 383, y = 104, w = 600, h = 560 })
  ui.Label(wnd, "title", { x = 383, y = 604, w = 600, h = 44 }, "[SelectPlayer]", "title32")
  -- The list stands in the middle of the panel, under the centred title and
  -- buttons, whether or not the slider shows beside it.
  ui.List(wnd, "lstProfile", { x = 443, y = 204, w = 480, h = 384 })
  ui.Slider(wnd, "slProfile", { x = 933, y = 204, w = 32, h = 384 }, true)
  ui.Button(wnd, "btAdd", { x = 423, y = 134, w = 150, h = 52 }, "[AddPlayer]")
  ui.Button(wnd, "btDelete", { x = 593, y = 134, w = 150, h = 52 }, "[DeletePlayer]")
  ui.Button(wnd, "btOk", { x = 763, y = 134, w = 180, h = 52 }, "[Ok]")
end
