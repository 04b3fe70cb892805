-- The window "loading" of the start-up's loading screen: a background, the
-- progress as a ring that fills like a pie, one of the loading pictures,
-- and the file being loaded. The loading window's function registers the
-- textures "loading_base", "loading_progress" and "loading_image0".. when
-- the window is made, before this script runs; the fonts come only at the
-- end of loading, so the label stays empty until then.

function FillWindow(wnd)
  local back = createImageCtrl(wnd, "back")
  setCtrlRect(back, { x = 0, y = 0, w = 1366, h = 768 }, 0)
  setCtrlUVRect(back, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlTexture(back, "loading_base", 0)

  local image = createImageCtrl(wnd, "image")
  setCtrlRect(image, { x = 427, y = 304, w = 512, h = 320 }, 0)
  setCtrlUVRect(image, { x = 0, y = 0, w = 1, h = 1 }, 0)

  local progress = createProgressBarSysCtrl(wnd, "progress")
  setCtrlRect(progress, { x = 619, y = 140, w = 128, h = 128 }, 0)
  setCtrlUVRect(progress, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlTexture(progress, "loading_progress", 0)

  local label = createLabelCtrl(wnd, "label")
  setCtrlRect(label, { x = 20, y = 10, w = 1326, h = 24 }, 0)
  setCtrlFont(label, "system9", 0)
  setCtrlColor(label, 0.95, 0.9, 0.8, 0)
end
