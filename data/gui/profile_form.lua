-- The form of the windows "profile_add" and "profile_new": a player's name
-- and the game mode, one of three boxes, with a hint for each. The script
-- gives the filling; each window passes its buttons along the bottom, as
-- { name, x, caption }.

local ui = useGuiScript("ui")

return function(wnd, buttons)
  setWndActive(wnd, true)
  ui.Panel(wnd, "back", { x = 423, y = 184, w = 520, h = 420 })
  ui.Label(wnd, "title", { x = 423, y = 540, w = 520, h = 44 }, "[EnterYourName]", "title32")
  ui.Edit(wnd, "name", { x = 483, y = 470, w = 400, h = 48 }, 20, "gui24")

  ui.Check(wnd, "normal", 493, 410, "[ModeNormal]")
  ui.Check(wnd, "multi", 493, 365, "[ModeMulti]")
  ui.Check(wnd, "relax", 493, 320, "[ModeRelax]")

  for _, button in ipairs(buttons) do
    ui.Button(wnd, button[1], { x = button[2], y = 220, w = 200, h = 52 }, button[3])
  end

  ui.Hidden(ui.Panel(wnd, "hint_frame", { x = 963, y = 320, w = 360, h = 120 }))
  ui.Hidden(ui.TextBox(wnd, "hint_text", { x = 983, y = 335, w = 320, h = 90 }))
end
