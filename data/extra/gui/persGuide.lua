-- The window "persGuide": the people of the game, one page each
-- (extra/gui/guide_page.lua).

local FillGuidePage = useGuiScript("guide_page")

function FillWindow(wnd)
  FillGuidePage(wnd, "[TitlePersonages]", 480)
end
