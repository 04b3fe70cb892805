-- The window "shop0": tab 0 of the star shop, items 0 to 2 (gui/shop_tab.lua).

local FillShopTab = useGuiScript("shop_tab")

function FillWindow(wnd)
  FillShopTab(wnd, 0)
end
