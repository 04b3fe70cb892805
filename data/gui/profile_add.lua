-- The window "profile_add": a new player's name, from the profile selection
-- (cancel goes back to it); and the game mode, one of three boxes, with a
-- hint for each.

local T = "gui_system"

local function Button(wnd, name, x, text)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, { x = x, y = 220, w = 200, h = 52 }, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, T, 0)
  setCtrlFont(b, "gui24", 0)
  setCtrlColor(b, 1, 1, 1, 0)
  setCtrlText(b, text, 0)
end

local function Mode(wnd, name, y, text)
  local c = createCheckBoxSysCtrl(wnd, name)
  setCtrlRect(c, { x = 493, y = y, w = 32, h = 32 }, 0)
  setCtrlUVRect(c, { x = 0, y = 0.375, w = 0.125, h = 0.125 }, 0)
  setCtrlTexture(c, T, 0)
  setCtrlFont(c, "gui18", 0)
  setCtrlColor(c, 0.29, 0.2, 0.12, 0)
  setCtrlText(c, text, 0)
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  local back = createFrameCtrl(wnd, "back")
  setCtrlFrame(back, { x = 423, y = 184, w = 520, h = 420 }, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(back, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(back, T, 0)
  drawFrameCtrlInnerRect(back, true)

  local title = createLabelCtrl(wnd, "title")
  setCtrlRect(title, { x = 423, y = 540, w = 520, h = 44 }, 0)
  setCtrlFont(title, "title32", 0)
  setCtrlColor(title, 0.29, 0.2, 0.12, 0)
  setCtrlAlign(title, align.Center + align.Middle, 0)
  setCtrlText(title, "[EnterYourName]", 0)

  local name = createEditSysCtrl(wnd, "name")
  setCtrlFrame(name, { x = 483, y = 470, w = 400, h = 48 }, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(name, { x = 0.25, y = 0.375, w = 0.25, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(name, T, 0)
  setCtrlFont(name, "gui24", 0)
  setCtrlColor(name, 0.29, 0.2, 0.12, 0)
  setEditCtrlMaxLength(name, 20)

  Mode(wnd, "normal", 410, "[ModeNormal]")
  Mode(wnd, "multi", 365, "[ModeMulti]")
  Mode(wnd, "relax", 320, "[ModeRelax]")

  Button(wnd, "ok", 473, "[Ok]")
  Button(wnd, "cancel", 693, "[Cancel]")

  local frame = createFrameCtrl(wnd, "hint_frame")
  setCtrlFrame(frame, { x = 963, y = 320, w = 360, h = 120 }, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(frame, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(frame, T, 0)
  drawFrameCtrlInnerRect(frame, true)
  showCtrl(frame, false)
  local hint = createTextBoxSysCtrl(wnd, "hint_text")
  setCtrlRect(hint, { x = 983, y = 335, w = 320, h = 90 }, 0)
  setCtrlFont(hint, "gui18", 0)
  setCtrlColor(hint, 0.29, 0.2, 0.12, 0)
  setCtrlAlign(hint, align.Left + align.Top, 0)
  showCtrl(hint, false)
end
