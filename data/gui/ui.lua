-- The look the game's windows share, for their scripts to load:
--   local ui = dofile(getDataPath() .. "/gui/ui.lua")
-- The parts of "gui_system" at their fixed places (texture__system.txt),
-- the one button font, the palette. Rectangles are { x, y, w, h } in units
-- of the virtual screen, y up.

local ui = {}

ui.T = "gui_system"
ui.BUTTON_FONT = "gui24"
ui.BROWN = { 0.29, 0.2, 0.12 }
ui.CREAM = { 0.95, 0.9, 0.79 }
ui.WHITE = { 1, 1, 1 }

-- A window's back, or a frame inside it.
function ui.Panel(wnd, name, rect)
  local f = createFrameCtrl(wnd, name)
  setCtrlFrame(f, rect, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(f, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(f, ui.T, 0)
  drawFrameCtrlInnerRect(f, true)
  return f
end

function ui.Button(wnd, name, rect, text, color)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, rect, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, ui.T, 0)
  setCtrlFont(b, ui.BUTTON_FONT, 0)
  color = color or ui.WHITE
  setCtrlColor(b, color[1], color[2], color[3], 0)
  if text then setCtrlText(b, text, 0) end
  return b
end

local function Text(ctrl, rect, text, font, color, alignment)
  setCtrlRect(ctrl, rect, 0)
  setCtrlFont(ctrl, font or "gui18", 0)
  color = color or ui.BROWN
  setCtrlColor(ctrl, color[1], color[2], color[3], 0)
  setCtrlAlign(ctrl, alignment, 0)
  if text then setCtrlText(ctrl, text, 0) end
  return ctrl
end

-- A one-line text, centred in its rectangle unless told otherwise.
function ui.Label(wnd, name, rect, text, font, color, alignment)
  return Text(createLabelCtrl(wnd, name), rect, text, font, color, alignment or (align.Center + align.Middle))
end

-- Wrapped lines from the top left unless told otherwise; a "\n" in the
-- text starts a new one.
function ui.TextBox(wnd, name, rect, text, font, color, alignment)
  return Text(createTextBoxSysCtrl(wnd, name), rect, text, font, color, alignment or (align.Left + align.Top))
end

function ui.Image(wnd, name, rect, texture)
  local i = createImageCtrl(wnd, name)
  setCtrlRect(i, rect, 0)
  setCtrlUVRect(i, { x = 0, y = 0, w = 1, h = 1 }, 0)
  if texture then setCtrlTexture(i, texture, 0) end
  return i
end

-- A sprite of an atlas at its own size in the middle of the rectangle
-- (its frames played in a loop when it has several).
function ui.Sprite(wnd, name, rect, sprite)
  local a = createAnimationCtrl(wnd, name)
  setCtrlRect(a, rect, 0)
  if sprite then setCtrlTexture(a, sprite, 0) end
  return a
end

function ui.Hidden(ctrl)
  showCtrl(ctrl, false)
  return ctrl
end

return ui
