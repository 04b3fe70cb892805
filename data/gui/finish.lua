-- The window "finish": the result of a won level. Under the title ribbon
-- three star places wait for the stars earned, which fly in one after the
-- other; the numbers count up in "vals" beside their names in "vars", the
-- score below them, the gold beside the coin ("map_star", where the coin
-- pulses when the level brought new stars); "close" goes on. The window
-- function (cFinishWF) writes the texts and shows the stars.
-- "finish_game" (gui/finish_game.lua) is this window under another title.

local T = "gui_system"
local BROWN = { 0.29, 0.2, 0.12 }
local CREAM = { 0.95, 0.9, 0.79 }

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
  setCtrlColor(b, BROWN[1], BROWN[2], BROWN[3], 0)
  setCtrlText(b, text, 0)
  return b
end

local function Label(wnd, name, rect, text, font, color, alignment)
  local l = createLabelCtrl(wnd, name)
  setCtrlRect(l, rect, 0)
  setCtrlFont(l, font or "gui18", 0)
  color = color or BROWN
  setCtrlColor(l, color[1], color[2], color[3], 0)
  setCtrlAlign(l, alignment or (align.Center + align.Middle), 0)
  if text then setCtrlText(l, text, 0) end
  return l
end

local function Image(wnd, name, rect, texture)
  local i = createImageCtrl(wnd, name)
  setCtrlRect(i, rect, 0)
  setCtrlUVRect(i, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlTexture(i, texture, 0)
  return i
end

local function TextBox(wnd, name, rect, alignment)
  local t = createTextBoxSysCtrl(wnd, name)
  setCtrlRect(t, rect, 0)
  setCtrlFont(t, "gui24", 0)
  setCtrlColor(t, BROWN[1], BROWN[2], BROWN[3], 0)
  setCtrlAlign(t, alignment, 0)
  return t
end

-- The window with its title; finish_game.lua calls it with its own.
function FillFinishWindow(wnd, title)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 333, 94, 700, 560)
  Image(wnd, "ribbon", { x = 427, y = 604, w = 512, h = 96 }, "finish_ribbon")
  Label(wnd, "title", { x = 467, y = 624, w = 432, h = 64 }, title, "title32", CREAM)
  -- The star places, then the stars over them (hidden until they land).
  for i = 0, 2 do
    Image(wnd, "star_slot" .. i, { x = 503 + i * 130, y = 478, w = 100, h = 100 }, "finish_star_slot")
  end
  for i = 0, 2 do
    Image(wnd, "star" .. i, { x = 513 + i * 130, y = 488, w = 80, h = 80 }, "finish_star")
  end
  TextBox(wnd, "vars", { x = 413, y = 300, w = 300, h = 160 }, align.Left + align.Top)
  TextBox(wnd, "vals", { x = 713, y = 300, w = 240, h = 160 }, align.Right + align.Top)
  Label(wnd, "score", { x = 413, y = 236, w = 540, h = 48 }, "", "title32")
  Label(wnd, "researchcoins", { x = 413, y = 180, w = 300, h = 44 }, "", "gui24", BROWN, align.Left + align.Middle)
  Image(wnd, "map_star", { x = 833, y = 182, w = 40, h = 40 }, "map_icon_coin")
  Label(wnd, "researchcoinsvalue", { x = 877, y = 180, w = 76, h = 44 }, "", "gui24", BROWN, align.Left + align.Middle)
  Button(wnd, "close", 583, 114, 200, 52, "[Continue]")
end

function FillWindow(wnd)
  FillFinishWindow(wnd, "[LevelComplete]")
end
