-- The window "shop2": tab 2 of the star shop, items 6 to 8 (gui/shop_tab.lua).

local FillShopTab = useGuiScript("shop_tab")

function FillWindow(wnd)
  FillShopTab(wnd, 2)
end
