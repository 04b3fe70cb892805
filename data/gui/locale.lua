-- The window "locale": the languages of the data set, one link each,
-- named "lnk_" and the locale's name; a click on one switches the texts to
-- it and goes back to the options, as "btBack" does.

local ui = useGuiScript("ui")

-- The locales the data set ships: name and the text its link shows.
local locales = {
  { name = "en", text = "[LocaleName_en]" },
}

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  ui.Panel(wnd, "back", { x = 483, y = 234, w = 400, h = 300 })
  ui.Label(wnd, "title", { x = 483, y = 470, w = 400, h = 44 }, "[Language]", "title32")
  for i, locale in ipairs(locales) do
    local link = createLinkSysCtrl(wnd, "lnk_" .. locale.name)
    setCtrlRect(link, { x = 523, y = 420 - 44 * i, w = 320, h = 36 }, 0)
    setCtrlFont(link, "gui18", 0)
    setCtrlAlign(link, align.Center + align.Middle, 0)
    setCtrlText(link, locale.text, 0)
    setCtrlColor(link, ui.BROWN[1], ui.BROWN[2], ui.BROWN[3], 0)
    setCtrlColor(link, 0.9, 0.45, 0.1, 1)
  end
  ui.Button(wnd, "btBack", { x = 583, y = 254, w = 200, h = 56 }, "[Back]")
end
