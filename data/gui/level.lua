-- The window "level": the heads-up display over a level. The five resources
-- with their icons, up to three task rows, the level clock, the timed-bonus
-- dials, the gift, the level's name and the button to the pause menu.

local T = "gui_system"
local BROWN = { 0.29, 0.2, 0.12 }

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

local function Progress(wnd, name, x, y, w, h)
  local p = createProgressBarSysCtrl(wnd, name)
  setCtrlRect(p, { x = x, y = y, w = w, h = h }, 0)
  setCtrlUVRect(p, { x = 0.5, y = 0.375, w = 0.5, h = 0.0625 }, 0)
  setCtrlTexture(p, T, 0)
  return p
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  local resources = { "food", "wood", "money", "gas", "bone" }
  for i, name in ipairs(resources) do
    local x = 20 + (i - 1) * 150
    Image(wnd, "icon_" .. name, x, 704, 48, 48, "icon_" .. name)
    Label(wnd, name, x + 52, 704, 90, 48, "0", "gui24")
  end
  for r = 0, 2 do
    local y = 640 - r * 52
    Image(wnd, "image_task" .. r, 1006, y, 44, 44)
    Label(wnd, "task" .. r .. "_label", 1054, y, 220, 44, "")
    Label(wnd, "task" .. r .. "_more", 1274, y, 40, 44, "")
    Image(wnd, "task" .. r .. "_done", 1310, y, 40, 40, "icon_question")
  end
  Image(wnd, "time_back", 780, 706, 220, 44)
  Progress(wnd, "time", 790, 716, 200, 24)
  Image(wnd, "time_spin", 760, 706, 44, 44)
  for b = 0, 2 do
    local bonus = createBonusCtrl(wnd, "bonus" .. b)
    if bonus then setCtrlRect(bonus, { x = 20 + b * 84, y = 20, w = 72, h = 72 }, 0) end
  end
  Image(wnd, "gift_icon", 280, 20, 64, 64)
  Label(wnd, "level_name", 483, 20, 400, 40, "", "gui24")
  Button(wnd, "menu", 1226, 20, 120, 52, "[Menu]")
end
