-- The window "name" of the level editor: the level's name (three digits),
-- applied with Enter.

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

local function Label(wnd, name, x, y, w, h, text, font)
  local l = createLabelCtrl(wnd, name)
  setCtrlRect(l, { x = x, y = y, w = w, h = h }, 0)
  setCtrlFont(l, font or "gui18", 0)
  setCtrlColor(l, BROWN[1], BROWN[2], BROWN[3], 0)
  setCtrlAlign(l, align.Center + align.Middle, 0)
  if text then setCtrlText(l, text, 0) end
  return l
end

local function Edit(wnd, name, x, y, w, h, length)
  local e = createEditSysCtrl(wnd, name)
  setCtrlFrame(e, { x = x, y = y, w = w, h = h }, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(e, { x = 0.25, y = 0.375, w = 0.25, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(e, T, 0)
  setCtrlFont(e, "gui18", 0)
  setCtrlColor(e, BROWN[1], BROWN[2], BROWN[3], 0)
  setEditCtrlMaxLength(e, length)
  return e
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 433, 324, 500, 140)
  Label(wnd, "title", 433, 404, 500, 40, "[EditorLevelName]", "gui24")
  Edit(wnd, "name", 483, 344, 400, 44, 3)
end
