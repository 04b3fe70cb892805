-- The window "messagebox": the one question box of the game. The program
-- fills "icon", "text" and the buttons "ok" and "cancel" (hidden when the
-- question has one answer) before it shows the box over the other windows.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 333, y = 234, w = 700, h = 300 })
  ui.Image(wnd, "icon", { x = 373, y = 414, w = 80, h = 80 })

  -- The title keeps a label's own alignment.
  local title = createLabelCtrl(wnd, "title")
  setCtrlRect(title, { x = 473, y = 454, w = 520, h = 40 }, 0)
  setCtrlFont(title, "gui24", 0)
  setCtrlColor(title, ui.BROWN[1], ui.BROWN[2], ui.BROWN[3], 0)

  ui.TextBox(wnd, "text", { x = 473, y = 330, w = 520, h = 160 })
  ui.Button(wnd, "ok", { x = 483, y = 264, w = 200, h = 48 })
  ui.Button(wnd, "cancel", { x = 703, y = 264, w = 200, h = 48 })
end
