-- The window "levelGuide": how to win each level, level by level, with the
-- time wanted for each star (extra/gui/guide_page.lua): the best time, the
-- three stars and the time aimed at over the list.

local FillGuidePage = useGuiScript("guide_page")

function FillWindow(wnd)
  FillGuidePage(wnd, "[LevelGuide]", 420, function(ui)
    ui.Label(wnd, "time", { x = 223, y = 584, w = 300, h = 36 }, "")
    ui.Label(wnd, "needtime", { x = 843, y = 584, w = 300, h = 36 }, "")
    for i = 0, 2 do
      ui.Image(wnd, "star" .. i, { x = 583 + i * 70, y = 584, w = 56, h = 56 }, "map_icon_star")
    end
  end)
end
