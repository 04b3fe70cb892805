-- The window "freeze" of the level editor: one box per layer to freeze it
-- (its objects cannot be picked) and one to hide it, buttons that set or
-- clear a whole column, and "close".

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

local function Check(wnd, name, x, y, text)
  local c = createCheckBoxSysCtrl(wnd, name)
  setCtrlRect(c, { x = x, y = y, w = 32, h = 32 }, 0)
  setCtrlUVRect(c, { x = 0, y = 0.375, w = 0.125, h = 0.125 }, 0)
  setCtrlTexture(c, T, 0)
  setCtrlFont(c, "gui18", 0)
  setCtrlColor(c, BROWN[1], BROWN[2], BROWN[3], 0)
  if text then setCtrlText(c, text, 0) end
  return c
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  Panel(wnd, "back", 483, 144, 400, 520)
  Label(wnd, "title", 483, 604, 400, 40, "[EditorLayers]", "gui24")
  Label(wnd, "lbFreeze", 583, 564, 80, 32, "[EditorFreeze]")
  Label(wnd, "lbHide", 703, 564, 80, 32, "[EditorHide]")
  for i = 0, 9 do
    local y = 524 - i * 32
    Label(wnd, "layer" .. i, 513, y, 60, 32, tostring(i))
    Check(wnd, "freeze" .. i, 607, y)
    Check(wnd, "hide" .. i, 727, y)
  end
  Button(wnd, "freeze-", 513, 204, 80, 40, "-")
  Button(wnd, "freeze+", 603, 204, 80, 40, "+")
  Button(wnd, "hide-", 693, 204, 80, 40, "-")
  Button(wnd, "hide+", 783, 204, 80, 40, "+")
  Button(wnd, "close", 583, 154, 200, 44, "[Close]")
end
