-- The window "finish_game": the result of the last level of the game, in
-- the same form as "finish".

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
  setCtrlFont(b, "gui18", 0)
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

local function Image(wnd, name, x, y, w, h, texture)
  local i = createImageCtrl(wnd, name)
  setCtrlRect(i, { x = x, y = y, w = w, h = h }, 0)
  setCtrlUVRect(i, { x = 0, y = 0, w = 1, h = 1 }, 0)
  if texture then setCtrlTexture(i, texture, 0) end
  return i
end

local function TextBox(wnd, name, x, y, w, h, alignment)
  local t = createTextBoxSysCtrl(wnd, name)
  setCtrlRect(t, { x = x, y = y, w = w, h = h }, 0)
  setCtrlFont(t, "gui18", 0)
  setCtrlColor(t, BROWN[1], BROWN[2], BROWN[3], 0)
  setCtrlAlign(t, alignment, 0)
  return t
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 333, 94, 700, 580)
  Label(wnd, "title", 333, 614, 700, 44, "[LevelComplete]", "title32")
  for i = 0, 2 do
    Image(wnd, "star" .. i, 503 + i * 130, 484, 100, 100, "finish_star")
  end
  TextBox(wnd, "vars", 393, 284, 300, 180, align.Left + align.Top)
  TextBox(wnd, "vals", 713, 284, 260, 180, align.Right + align.Top)
  Label(wnd, "score", 393, 224, 580, 44, "", "gui24")
  Label(wnd, "researchcoins", 393, 174, 300, 40, "")
  Label(wnd, "researchcoinsvalue", 713, 174, 260, 40, "")
  Image(wnd, "map_star", 623, 174, 40, 40)
  Button(wnd, "close", 583, 114, 200, 52, "[Continue]")
end
