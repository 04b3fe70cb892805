-- The sprite scene's window: the size bench_sprites draws at, presents not
-- held to the display, nothing loaded that the scene does not use.
function love.conf(t)
  t.identity = "fairhaven-bench-sprites"
  t.console = false
  t.window.title = "bench"
  t.window.width = 1366
  t.window.height = 768
  t.window.x = 0
  t.window.y = 0
  t.window.vsync = 0
  t.window.resizable = false
  t.window.msaa = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.touch = false
  t.modules.video = false
  t.modules.mouse = false
  t.modules.keyboard = false
end
