-- The window "level": the heads-up display over a played level. Along the
-- top the five resources with their icons, the level clock (a bar that
-- drains over the level's time limit) and the pause button; at the right
-- the panel of the level's tasks; along the bottom the timed-bonus dials,
-- the gift and the level's name. The window function (cLevelWF) keeps the
-- counters, tasks and clock current; the level screen drives the title, the
-- task sparks, the dials and the gift by name.
--
-- The pictures are in texture/hud (data/pictures/texture__hud.txt): deep
-- teal panels edged in orange, cream text. Everything but the buttons only
-- shows: a press on it goes on to the level.

local ui = useGuiScript("ui")

local function Image(wnd, name, rect, texture)
  return ui.Passive(ui.Image(wnd, name, rect, texture))
end

local function Label(wnd, name, rect, text, font, alignment)
  return ui.Passive(ui.Label(wnd, name, rect, text, font, ui.CREAM, alignment or (align.Left + align.Middle)))
end

-- The five counters in the order of the level's resources.
local function Resources(wnd)
  ui.HudPanel(wnd, "resources_back", { x = 8, y = 700, w = 716, h = 62 })
  local resources = { "food", "wood", "money", "gas", "bone" }
  for i, name in ipairs(resources) do
    local x = 18 + (i - 1) * 142
    Image(wnd, "icon_" .. name, { x = x, y = 707, w = 48, h = 48 }, "icon_" .. name)
    Label(wnd, name, { x = x + 54, y = 707, w = 84, h = 48 }, "0", "gui24")
  end
end

-- The clock: its box, its groove, the bar that drains and over the bar the
-- time left for the stars now in reach (or that it is up); all of it hides
-- in relax mode.
local function Clock(wnd)
  ui.HudPanel(wnd, "clock_back", { x = 732, y = 700, w = 276, h = 62 })
  Image(wnd, "time_back", { x = 798, y = 707, w = 198, h = 24 }, "hud_clock_back")
  ui.Progress(wnd, "time", { x = 803, y = 711, w = 188, h = 16 }, "hud_clock_fill")
  Image(wnd, "time_spin", { x = 740, y = 705, w = 52, h = 52 }, "hud_clock")
  Label(wnd, "time_text", { x = 798, y = 734, w = 204, h = 24 }, "", "hint14", align.Center + align.Middle)
end

-- A row of a task each, top to bottom, as many as a level may have tasks
-- (five): its line, the box of a task still to do and the tick of a done
-- one. The panel is made for three; the display stretches it down over the
-- rows a level with more tasks uses. The task sparks ("image_task0" to
-- "image_task4", numbered by task, not by row) burst from the panel's title
-- and are never drawn.
local TASK_ROWS = 5

local function Tasks(wnd)
  ui.HudPanel(wnd, "tasks_back", { x = 1000, y = 486, w = 358, h = 206 })
  Label(wnd, "tasks_title", { x = 1016, y = 646, w = 326, h = 36 }, "[Tasks]", "gui24", align.Center + align.Middle)
  for t = 0, TASK_ROWS - 1 do
    ui.Hidden(Image(wnd, "image_task" .. t, { x = 1159, y = 644, w = 40, h = 40 }))
  end
  for r = 0, TASK_ROWS - 1 do
    local y = 590 - r * 46
    Label(wnd, "task" .. r .. "_label", { x = 1016, y = y, w = 286, h = 40 }, "", "ArialRegular18")
    Image(wnd, "task" .. r .. "_more", { x = 1308, y = y + 2, w = 36, h = 36 }, "hud_task_more")
    Image(wnd, "task" .. r .. "_done", { x = 1308, y = y + 2, w = 36, h = 36 }, "hud_task_done")
  end
end

-- The pause button: an orange button of the GUI with the pause sign on it.
local function PauseButton(wnd)
  ui.ButtonFrame(wnd, "menu", { x = 1294, y = 702, w = 64, h = 58 })
  Image(wnd, "menu_sign", { x = 1306, y = 711, w = 40, h = 40 }, "hud_pause")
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
  -- The gift takes its presses.
  local gift = Image(wnd, "gift_icon", { x = 272, y = 20, w = 64, h = 64 }, "hud_gift")
  ignoreCtrl(gift, false)
  ui.HudPanel(wnd, "name_back", { x = 483, y = 10, w = 400, h = 48 })
  Label(wnd, "level_name", { x = 483, y = 14, w = 400, h = 40 }, "", "gui24", align.Center + align.Middle)
end
