-- The window "extraContent": the extras of the game in one list, by section,
-- with a slider beside the list and the button that saves the chosen file.

local T = "gui_system"
local BROWN = { 0.29, 0.2, 0.12 }

local function Panel(wnd, name, x, y, w, h)
  local f = createFrameCtrl(wnd, name)
  setCtrlFrame(f, { x = x, y = y, w = w, h = h }, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(f, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(f, T, 0)
  drawFrameCtrlInnerRect(f, true)
  return f
end

local function Button(wnd, name, x, y, w, h, text)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, { x = x, y = y, w = w, h = h }, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, T, 0)
  setCtrlFont(b, "gui24", 0)
  setCtrlColor(b, 1, 1, 1, 0)
  if text then setCtrlText(b, text, 0) end
  return b
end

local function Label(wnd, name, x, y, w, h, text, font)
  local l = createLabelCtrl(wnd, name)
  setCtrlRect(l, { x = x, y = y, w = w, h = h }, 0)
  setCtrlFont(l, font or "gui18", 0)
  setCtrlColor(l, BROWN[1], BROWN[2], BROWN[3], 0)
  setCtrlAlign(l, align.Center + align.Middle, 0)
  if text then setCtrlText(l, text, 0) end
  return l
end

-- The game's smooth list; its rows use the list row of the GUI texture.
local function List(wnd, name, x, y, w, h)
  local l = createListSysCtrl(wnd, name)
  if l then
    setCtrlRect(l, { x = x, y = y, w = w, h = h }, 0)
    setCtrlTexture(l, T, 0)
    setCtrlUVFrame(l, { x = 0, y = 0.125, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
    setCtrlFrame(l, { x = 0, y = 0, w = w, h = h }, { x = 8, y = 8 }, 0)
    setCtrlFont(l, "gui18", 0)
    setCtrlColor(l, BROWN[1], BROWN[2], BROWN[3], 2)
    setCtrlColor(l, 0.91, 0.53, 0.23, 0)
  end
  return l
end

local function Slider(wnd, name, x, y, w, h, vertical)
  local s = createSliderSysCtrl(wnd, name)
  setCtrlFrame(s, { x = x, y = y, w = w, h = h }, { x = 0, y = 0 }, 0)
  setCtrlUVFrame(s, { x = 0.5, y = 0.4375, w = 0.5, h = 0.0625 }, { x = 0, y = 0 }, 0)
  setCtrlRect(s, { x = 0, y = 0, w = 32, h = 32 }, 0)
  setCtrlUVRect(s, { x = 0.25, y = 0.25, w = 0.125, h = 0.125 }, 0)
  setCtrlTexture(s, T, 0)
  setSliderCtrlMinMax(s, 0, 1)
  if vertical then setSliderCtrlVertical(s, true) end
  return s
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 133, 64, 1100, 640)
  Label(wnd, "wnd_title", 133, 644, 1100, 44, "[ExtraContent]", "title32")
  -- As wide as a song's row, so that its title has room between the check
  -- box and the play button.
  List(wnd, "list0", 503, 144, 600, 480)
  Slider(wnd, "slider", 1123, 144, 32, 480, true)
  local sections = { "btStrategyGuide", "btConceptArt", "btMusic", "btStickers", "btPersonages" }
  local titles = { "[TitleStrategyGuide]", "[TitleConceptArt]", "[TitleMusic]", "[TitleStickers]", "[TitlePersonages]" }
  for i = 1, 5 do
    Button(wnd, sections[i], 173, 584 - i * 64, 240, 52, titles[i])
  end
  Panel(wnd, "download_bg", 163, 84, 280, 72)
  Button(wnd, "btDownload", 183, 94, 240, 52, "[Download]")
  Button(wnd, "btBack", 1013, 84, 200, 52, "[Back]")
end
