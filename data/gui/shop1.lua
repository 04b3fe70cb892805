-- The window "shop1": tab 1 of the star shop, items 3 to 5 (gui/shop_tab.lua).

local FillShopTab = useGuiScript("shop_tab")

function FillWindow(wnd)
  FillShopTab(wnd, 1)
end
