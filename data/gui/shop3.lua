-- The window "shop3": tab 3 of the star shop, items 9 to 11 (gui/shop_tab.lua).

local FillShopTab = useGuiScript("shop_tab")

function FillWindow(wnd)
  FillShopTab(wnd, 3)
end
