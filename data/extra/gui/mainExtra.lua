-- The window "menu", the main menu over the menu scene: the player's name
-- with the button that changes the player, the logo, the game mode with its
-- arrows and hint, play on the main map or (once the main game is won) on
-- the extra map under its padlock, the options and leaving the game.
-- "lbProfile" holds a format that receives the player's name.

local T = "gui_system"

local function Button(wnd, name, rect, text, font)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, rect, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, T, 0)
  setCtrlFont(b, font or "gui24", 0)
  setCtrlColor(b, 1, 1, 1, 0)
  setCtrlText(b, text, 0)
  return b
end

local function Arrow(wnd, name, x, u)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlFrame(b, { x = x, y = 372, w = 40, h = 40 }, { x = 0, y = 0 }, 0)
  setCtrlUVFrame(b, { x = u, y = 0.25, w = 0.125, h = 0.125 }, { x = 0, y = 0 }, 0)
  setCtrlTexture(b, T, 0)
  setButtonSingleFrame(b, true)
end

local function Label(wnd, name, rect, text, font, r, g, b)
  local l = createLabelCtrl(wnd, name)
  setCtrlRect(l, rect, 0)
  setCtrlFont(l, font, 0)
  setCtrlColor(l, r, g, b, 0)
  setCtrlAlign(l, align.Center + align.Middle, 0)
  setCtrlText(l, text, 0)
  return l
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  local back = createFrameCtrl(wnd, "back")
  setCtrlFrame(back, { x = 463, y = 90, w = 440, h = 600 }, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(back, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(back, T, 0)
  drawFrameCtrlInnerRect(back, true)

  local logo = createImageCtrl(wnd, "logo")
  setCtrlRect(logo, { x = 503, y = 540, w = 360, h = 135 }, 0)
  setCtrlUVRect(logo, { x = 0, y = 0, w = 1, h = 1 }, 0)

  -- The player's line, centred as a whole under the logo.
  local profile = createLabelCtrl(wnd, "lbProfile")
  setCtrlRect(profile, { x = 503, y = 490, w = 240, h = 36 }, 0)
  setCtrlFont(profile, "gui18", 0)
  setCtrlColor(profile, 0.29, 0.2, 0.12, 0)
  setCtrlAlign(profile, align.Left + align.Middle, 0)
  setCtrlText(profile, "[MainProfile]", 0)
  Button(wnd, "btProfile", { x = 753, y = 490, w = 110, h = 36 }, "[ChangeProfile]", "gui18")

  -- The game mode: one label shows at a time.
  Arrow(wnd, "btLeftMode", 513, 0.5)
  Arrow(wnd, "btRightMode", 813, 0.625)
  Label(wnd, "mode_normal", { x = 563, y = 372, w = 240, h = 40 }, "[ModeNormal]", "gui24", 0.29, 0.2, 0.12)
  Label(wnd, "mode_multiclick", { x = 563, y = 372, w = 240, h = 40 }, "[ModeMulti]", "gui24", 0.29, 0.2, 0.12)
  Label(wnd, "mode_relax", { x = 563, y = 372, w = 240, h = 40 }, "[ModeRelax]", "gui24", 0.29, 0.2, 0.12)

  Button(wnd, "btStartPlay", { x = 533, y = 300, w = 300, h = 56 }, "[Play]")
  Button(wnd, "btStartPlayExtra", { x = 533, y = 232, w = 300, h = 56 }, "[PlayExtra]")
  local lock = createImageCtrl(wnd, "lock")
  setCtrlRect(lock, { x = 785, y = 236, w = 40, h = 48 }, 0)
  setCtrlUVRect(lock, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlTexture(lock, "gui_lock", 0)

  Button(wnd, "btOptions", { x = 533, y = 164, w = 300, h = 56 }, "[Options]")
  Button(wnd, "btExit", { x = 533, y = 108, w = 300, h = 48 }, "[Exit]")

  -- The hint bubble of the game modes, beside the window.
  local frame = createFrameCtrl(wnd, "hint_frame")
  setCtrlFrame(frame, { x = 923, y = 330, w = 380, h = 110 }, { x = 16, y = 16 }, 0)
  setCtrlUVFrame(frame, { x = 0.5, y = 0.5, w = 0.5, h = 0.5 }, { x = 0.0625, y = 0.0625 }, 0)
  setCtrlTexture(frame, T, 0)
  drawFrameCtrlInnerRect(frame, true)
  showCtrl(frame, false)
  local hint = createTextBoxSysCtrl(wnd, "hint_text")
  setCtrlRect(hint, { x = 943, y = 345, w = 340, h = 80 }, 0)
  setCtrlFont(hint, "gui18", 0)
  setCtrlColor(hint, 0.29, 0.2, 0.12, 0)
  setCtrlAlign(hint, align.Left + align.Top, 0)
  showCtrl(hint, false)
end
