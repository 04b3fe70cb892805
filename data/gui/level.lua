-- The window "level": the heads-up display over a played level. Along the
-- top the five resources with their icons, the level clock (a bar that
-- drains over the level's time limit) and the pause button; at the right
-- the panel of the level's tasks; along the bottom the timed-bonus dials,
-- the gift and the level's name. The window function (cLevelWF) keeps the
-- counters, tasks and clock current; the level screen drives the title, the
-- task sparks, the dials and the gift by name.
--
-- The pictures are in texture/hud (data/pictures/texture__hud.txt): deep
-- teal panels edged in orange, cream text.

local CREAM = { 0.95, 0.9, 0.79 }

-- A panel of the display, stretched over the rectangle as a nine-part frame.
local function Panel(wnd, name, x, y, w, h)
  local f = createFrameCtrl(wnd, name)
  setCtrlFrame(f, { x = x, y = y, w = w, h = h }, { x = 8, y = 8 }, 0)
  setCtrlUVFrame(f, { x = 0, y = 0, w = 1, h = 1 }, { x = 0.125, y = 0.125 }, 0)
  setCtrlTexture(f, "hud_panel", 0)
  drawFrameCtrlInnerRect(f, true)
  ignoreCtrl(f, true)
  return f
end

local function Image(wnd, name, x, y, w, h, texture)
  local i = createImageCtrl(wnd, name)
  setCtrlRect(i, { x = x, y = y, w = w, h = h }, 0)
  setCtrlUVRect(i, { x = 0, y = 0, w = 1, h = 1 }, 0)
  if texture then setCtrlTexture(i, texture, 0) end
  ignoreCtrl(i, true)
  return i
end

local function Label(wnd, name, x, y, w, h, text, font, alignment)
  local l = createLabelCtrl(wnd, name)
  setCtrlRect(l, { x = x, y = y, w = w, h = h }, 0)
  setCtrlFont(l, font or "gui18", 0)
  setCtrlColor(l, CREAM[1], CREAM[2], CREAM[3], 0)
  setCtrlAlign(l, alignment or (align.Left + align.Middle), 0)
  if text then setCtrlText(l, text, 0) end
  -- Texts only show: a press on one goes on to the level.
  ignoreCtrl(l, true)
  return l
end

-- The five counters in the order of the level's resources.
local function Resources(wnd)
  Panel(wnd, "resources_back", 8, 700, 716, 62)
  local resources = { "food", "wood", "money", "gas", "bone" }
  for i, name in ipairs(resources) do
    local x = 18 + (i - 1) * 142
    Image(wnd, "icon_" .. name, x, 707, 48, 48, "icon_" .. name)
    Label(wnd, name, x + 54, 707, 84, 48, "0", "gui24")
  end
end

-- The clock, its groove and the bar that drains; all three hide in relax
-- mode.
local function Clock(wnd)
  Panel(wnd, "clock_back", 732, 700, 276, 62)
  Image(wnd, "time_back", 798, 715, 198, 32, "hud_clock_back")
  local p = createProgressBarSysCtrl(wnd, "time")
  setCtrlRect(p, { x = 803, y = 721, w = 188, h = 20 }, 0)
  setCtrlUVRect(p, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlTexture(p, "hud_clock_fill", 0)
  Image(wnd, "time_spin", 740, 705, 52, 52, "hud_clock")
end

-- A row of a task each, top to bottom, as many as a level may have tasks
-- (five): its line, the box of a task still to do and the tick of a done
-- one. The panel is made for three; the display stretches it down over the
-- rows a level with more tasks uses. The task sparks ("image_task0" to
-- "image_task4", numbered by task, not by row) burst from the panel's title
-- and are never drawn.
local TASK_ROWS = 5

local function Tasks(wnd)
  Panel(wnd, "tasks_back", 1000, 486, 358, 206)
  Label(wnd, "tasks_title", 1016, 646, 326, 36, "[Tasks]", "gui24", align.Center + align.Middle)
  for t = 0, TASK_ROWS - 1 do
    local spark = Image(wnd, "image_task" .. t, 1159, 644, 40, 40)
    showCtrl(spark, false)
  end
  for r = 0, TASK_ROWS - 1 do
    local y = 590 - r * 46
    Label(wnd, "task" .. r .. "_label", 1016, y, 286, 40, "", "ArialRegular18")
    Image(wnd, "task" .. r .. "_more", 1308, y + 2, 36, 36, "hud_task_more")
    Image(wnd, "task" .. r .. "_done", 1308, y + 2, 36, 36, "hud_task_done")
  end
end

-- The pause button: an orange button of the GUI with the pause sign on it.
local function PauseButton(wnd)
  local b = createButtonSysCtrl(wnd, "menu")
  setCtrlFrame(b, { x = 1294, y = 702, w = 64, h = 58 }, { x = 8, y = 8 }, 0)
  -- The button's pictures in gui_system (texture__system.txt).
  setCtrlUVFrame(b, { x = 0, y = 0.875, w = 0.5, h = 0.125 }, { x = 0.03125, y = 0.03125 }, 0)
  setCtrlTexture(b, "gui_system", 0)
  Image(wnd, "menu_sign", 1306, 711, 40, 40, "hud_pause")
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  Resources(wnd)
  Clock(wnd)
  Tasks(wnd)
  PauseButton(wnd)
  for b = 0, 2 do
    local bonus = createBonusCtrl(wnd, "bonus" .. b)
    if bonus then setCtrlRect(bonus, { x = 16 + b * 84, y = 16, w = 72, h = 72 }, 0) end
  end
  local gift = Image(wnd, "gift_icon", 272, 20, 64, 64, "hud_gift")
  ignoreCtrl(gift, false)
  Panel(wnd, "name_back", 483, 10, 400, 48)
  Label(wnd, "level_name", 483, 14, 400, 40, "", "gui24", align.Center + align.Middle)
end
