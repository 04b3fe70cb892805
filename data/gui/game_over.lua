-- The window "game_over": a lost level. Under the title ribbon a rain
-- cloud over a house; the level writes why into "text"; "restart" plays
-- the level again from its start, "map" goes back to the level map. The
-- window function (cGameOverWF) gives the buttons their behaviour.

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

local function Image(wnd, name, rect, texture)
  local i = createImageCtrl(wnd, name)
  setCtrlRect(i, rect, 0)
  setCtrlUVRect(i, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlTexture(i, texture, 0)
  return i
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 383, 164, 600, 440)
  Image(wnd, "ribbon", { x = 427, y = 554, w = 512, h = 96 }, "finish_ribbon")
  local title = createLabelCtrl(wnd, "title")
  setCtrlRect(title, { x = 467, y = 574, w = 432, h = 64 }, 0)
  setCtrlFont(title, "title32", 0)
  setCtrlColor(title, CREAM[1], CREAM[2], CREAM[3], 0)
  setCtrlAlign(title, align.Center + align.Middle, 0)
  setCtrlText(title, "[GameOver]", 0)
  Image(wnd, "icon", { x = 619, y = 410, w = 128, h = 128 }, "game_over_icon")
  local text = createTextBoxSysCtrl(wnd, "text")
  setCtrlRect(text, { x = 423, y = 274, w = 520, h = 128 }, 0)
  setCtrlFont(text, "gui24", 0)
  setCtrlColor(text, BROWN[1], BROWN[2], BROWN[3], 0)
  setCtrlAlign(text, align.Center + align.Middle, 0)
  Button(wnd, "restart", 433, 194, 240, 52, "[Restart]")
  Button(wnd, "map", 693, 194, 240, 52, "[Map]")
end
