-- The window "extraContent": the extras of the game in one list, by section,
-- with a slider beside the list, a note on what opens the section's items,
-- and the button that saves the checked files with a note on what it needs.

local ui = dofile(getDataPath() .. "/gui/ui.lua")

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 133, y = 64, w = 1100, h = 640 })
  ui.Label(wnd, "wnd_title", { x = 133, y = 644, w = 1100, h = 44 }, "[ExtraContent]", "title32")
  -- As wide as a song's row, so that its title has room between the check
  -- box and the play button.
  ui.List(wnd, "list0", { x = 503, y = 144, w = 600, h = 440 })
  ui.Slider(wnd, "slider", { x = 1123, y = 144, w = 32, h = 440 }, true)
  -- What the section holds and what opens its items, over the list.
  ui.TextBox(wnd, "section_note", { x = 503, y = 590, w = 650, h = 52 }, "", "hint14", ui.BROWN,
    align.Left + align.Middle)
  local sections = { "btStrategyGuide", "btConceptArt", "btMusic", "btStickers", "btPersonages" }
  local titles = { "[TitleStrategyGuide]", "[TitleConceptArt]", "[TitleMusic]", "[TitleStickers]", "[TitlePersonages]" }
  for i = 1, 5 do
    ui.Button(wnd, sections[i], { x = 173, y = 584 - i * 64, w = 240, h = 52 }, titles[i])
  end
  ui.Panel(wnd, "download_bg", { x = 163, y = 84, w = 280, h = 72 })
  ui.Button(wnd, "btDownload", { x = 183, y = 94, w = 240, h = 52 }, "[Download]")
  -- What the button needs before it can be pressed.
  ui.TextBox(wnd, "download_note", { x = 163, y = 160, w = 280, h = 44 }, "[DownloadNote]", "hint14", ui.BROWN,
    align.Center + align.Middle)
  ui.Button(wnd, "btBack", { x = 1013, y = 84, w = 200, h = 52 }, "[Back]")
end
