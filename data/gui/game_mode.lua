-- The window "game_mode", opened by the main menu's "btMode": the three
-- ways to play side by side, each with what sets it apart, and how each
-- keeps its own progress; "btBack" returns to the menu.

local ui = useGuiScript("ui")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 283, y = 124, w = 800, h = 520 })
  ui.Label(wnd, "title", { x = 283, y = 576, w = 800, h = 48 }, "[GameModes]", "title32")
  local modes = { { "Normal", "[ModeNormal]" }, { "Multi", "[ModeMulti]" }, { "Relax", "[ModeRelax]" } }
  for i, mode in ipairs(modes) do
    local x = 313 + (i - 1) * 250
    ui.Panel(wnd, "mode_back" .. i, { x = x, y = 320, w = 240, h = 240 })
    ui.Label(wnd, "mode_name" .. i, { x = x + 12, y = 508, w = 216, h = 40 }, mode[2], "gui24")
    ui.TextBox(wnd, "mode_text" .. i, { x = x + 16, y = 336, w = 208, h = 168 }, "[Mode" .. mode[1] .. "Text]")
  end
  ui.TextBox(wnd, "progress_text", { x = 323, y = 214, w = 720, h = 72 }, "[ModeProgressText]")
  ui.Button(wnd, "btBack", { x = 583, y = 144, w = 200, h = 56 }, "[Back]")
end
