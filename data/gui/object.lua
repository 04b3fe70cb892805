-- The window "object" of the level editor: the name, tag and data of the
-- selected objects, applied with Enter.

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
  Panel(wnd, "back", 433, 264, 500, 260)
  Label(wnd, "title", 433, 464, 500, 40, "[EditorObject]", "gui24")
  Label(wnd, "lbName", 453, 414, 100, 40, "[EditorName]")
  Edit(wnd, "name", 563, 414, 340, 40, 64)
  Label(wnd, "lbTag", 453, 364, 100, 40, "[EditorTag]")
  Edit(wnd, "tag", 563, 364, 340, 40, 128)
  Label(wnd, "lbData", 453, 314, 100, 40, "[EditorData]")
  Edit(wnd, "data", 563, 314, 340, 40, 12)
end
