-- The splash screen: every picture of texture/splash/ is loaded before this
-- script runs (named by its file name); each node shows its pictures for its
-- time, fading in and out. A key or a click skips a node.

function FillSplash(splash)
  setSplashBackColor(splash, 0.06, 0.122, 0.16)
  local engine = addSplashNode(splash, 2.0)
  addSplashNodeImage(engine, "splash_engine", 0, 0, 1366, 768)
  local game = addSplashNode(splash, 2.5)
  addSplashNodeImage(game, "splash_game", 0, 0, 1366, 768)
end
