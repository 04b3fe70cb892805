-- The window "credits": who made the game, scrolling by in a list.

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

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "frame", 283, 64, 800, 640)
  Label(wnd, "wnd_title", 283, 644, 800, 44, "[Credits]", "title32")
  -- The lines roll by in white over the dark of a night sky, as at the end
  -- of a film (the picture's orange edge left out).
  local roll = createFrameCtrl(wnd, "roll_back")
  setCtrlFrame(roll, { x = 313, y = 140, w = 740, h = 488 }, { x = 0, y = 0 }, 0)
  setCtrlUVFrame(roll, { x = 0, y = 0, w = 0.9, h = 1 }, { x = 0, y = 0 }, 0)
  setCtrlTexture(roll, "widescreen", 0)
  drawFrameCtrlInnerRect(roll, true)
  List(wnd, "list0", 323, 144, 720, 480)
  Button(wnd, "back", 583, 84, 200, 48, "[Back]")
  Button(wnd, "game_center", 303, 84, 260, 48, "[Achievements]")
end
