-- The look the game's windows share, for their scripts to load:
--   local ui = useGuiScript("ui")
-- (scripts outside this folder: dofile(getDataPath() .. "/gui/ui.lua")).
-- The parts of "gui_system" at their fixed places (texture__system.txt),
-- the one button font, the palette. Rectangles are { x, y, w, h } in units
-- of the virtual screen, y up. Each helper returns its control.

local ui = {}

ui.T = "gui_system"
ui.BUTTON_FONT = "gui24"
ui.BROWN = { 0.29, 0.2, 0.12 }
ui.CREAM = { 0.95, 0.9, 0.79 }
ui.WHITE = { 1, 1, 1 }
-- The dark text of the hint bubbles.
ui.INK = { 0.2, 0.15, 0.1 }
-- The filling bar of ui.T, for ui.Progress.
ui.BAR_UV = { x = 0.5, y = 0.375, w = 0.5, h = 0.0625 }

-- A window's back, or a frame inside it.
function ui.Panel(wnd, name, rect)
  local f = createFrameCtrl(wnd, name)
  setCtrlFrame(f, rect, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(f, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(f, ui.T, 0)
  drawFrameCtrlInnerRect(f, true)
  return f
end

-- The button's face alone, without font or caption.
function ui.ButtonFrame(wnd, name, rect)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, rect, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, ui.T, 0)
  return b
end

-- White captions in the button font unless told otherwise.
function ui.Button(wnd, name, rect, text, color, font)
  local b = ui.ButtonFrame(wnd, name, rect)
  setCtrlFont(b, font or ui.BUTTON_FONT, 0)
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

-- A check box at (x, y), its caption beside it.
function ui.Check(wnd, name, x, y, text)
  local c = createCheckBoxSysCtrl(wnd, name)
  setCtrlRect(c, { x = x, y = y, w = 32, h = 32 }, 0)
  setCtrlUVRect(c, { x = 0, y = 0.375, w = 0.125, h = 0.125 }, 0)
  setCtrlTexture(c, ui.T, 0)
  setCtrlFont(c, "gui18", 0)
  setCtrlColor(c, ui.BROWN[1], ui.BROWN[2], ui.BROWN[3], 0)
  if text then setCtrlText(c, text, 0) end
  return c
end

-- A one-line entry of at most length characters.
function ui.Edit(wnd, name, rect, length, font)
  local e = createEditSysCtrl(wnd, name)
  setCtrlFrame(e, rect, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(e, { x = 0.25, y = 0.375, w = 0.25, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(e, ui.T, 0)
  setCtrlFont(e, font or "gui18", 0)
  setCtrlColor(e, ui.BROWN[1], ui.BROWN[2], ui.BROWN[3], 0)
  setEditCtrlMaxLength(e, length)
  return e
end

-- The game's smooth list; its rows use the list row of the GUI texture.
function ui.List(wnd, name, rect)
  local l = createListSysCtrl(wnd, name)
  if l then
    setCtrlRect(l, rect, 0)
    setCtrlTexture(l, ui.T, 0)
    setCtrlUVFrame(l, { x = 0, y = 0.125, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
    setCtrlFrame(l, { x = 0, y = 0, w = rect.w, h = rect.h }, { x = 8, y = 8 }, 0)
    setCtrlFont(l, "gui18", 0)
    setCtrlColor(l, ui.BROWN[1], ui.BROWN[2], ui.BROWN[3], 2)
    setCtrlColor(l, 0.91, 0.53, 0.23, 0)
  end
  return l
end

-- A slider from 0 to 1: its groove over the rectangle, a round thumb.
function ui.Slider(wnd, name, rect, vertical)
  local s = createSliderSysCtrl(wnd, name)
  setCtrlFrame(s, rect, { x = 0, y = 0 }, 0)
  setCtrlUVFrame(s, { x = 0.5, y = 0.4375, w = 0.5, h = 0.0625 }, { x = 0, y = 0 }, 0)
  setCtrlRect(s, { x = 0, y = 0, w = 32, h = 32 }, 0)
  setCtrlUVRect(s, { x = 0.25, y = 0.25, w = 0.125, h = 0.125 }, 0)
  setCtrlTexture(s, ui.T, 0)
  setSliderCtrlMinMax(s, 0, 1)
  if vertical then setSliderCtrlVertical(s, true) end
  return s
end

-- A bar that fills with the progress: the picture, or its part uv.
function ui.Progress(wnd, name, rect, texture, uv)
  local p = createProgressBarSysCtrl(wnd, name)
  setCtrlRect(p, rect, 0)
  setCtrlUVRect(p, uv or { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlTexture(p, texture, 0)
  return p
end

-- The pale bubble of hints and speech, the panel sprite of its atlas
-- (data/atlases/gui_panel.txt).
function ui.Bubble(wnd, name, rect)
  local f = createFrameCtrl(wnd, name)
  setCtrlFrame(f, rect, { x = 4, y = 4 }, 0)
  setCtrlUVFrame(f, { x = 0.03125, y = 0.0625, w = 0.375, h = 0.75 }, { x = 0.0625, y = 0.125 }, 0)
  setCtrlTexture(f, "gui_panel", 0)
  drawFrameCtrlInnerRect(f, true)
  return f
end

-- A deep teal panel of the heads-up display (texture/hud), which presses
-- go through.
function ui.HudPanel(wnd, name, rect)
  local f = createFrameCtrl(wnd, name)
  setCtrlFrame(f, rect, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(f, { x = 0, y = 0, w = 1, h = 1 }, { x = 0.125, y = 0.125 }, 0)
  setCtrlTexture(f, "hud_panel", 0)
  drawFrameCtrlInnerRect(f, true)
  ignoreCtrl(f, true)
  return f
end

function ui.Hidden(ctrl)
  showCtrl(ctrl, false)
  return ctrl
end

-- Only shows: a press on it goes to what lies under it.
function ui.Passive(ctrl)
  ignoreCtrl(ctrl, true)
  return ctrl
end

return ui
