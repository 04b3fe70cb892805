-- bench_sprites' scene drawn with this framework, three ways:
--   rebuilt  one stream sprite batch cleared and filled every frame
--   static   one static sprite batch filled once, drawn moved by the shift
--   draws    one draw call per sprite (the framework batches them itself)
-- Arguments: MODE QUADS_FILE FRAMES WARMUP. QUADS_FILE holds one sprite a
-- line, "x y argb", in the window's pixels with y counted from the top.
-- Prints one line and quits:
--   RESULT peer=love mode=<mode> n=<quads> fps=<f> sprites_per_s=<s>

local kSprite = 32

local function readQuads(path)
  local quads = {}
  for line in io.lines(path) do
    local x, y, c = line:match("^(%S+) (%S+) (%S+)$")
    if x then
      c = tonumber(c)
      local a = math.floor(c / 16777216) % 256
      local r = math.floor(c / 65536) % 256
      local g = math.floor(c / 256) % 256
      local b = c % 256
      quads[#quads + 1] = {tonumber(x), tonumber(y), r / 255, g / 255, b / 255, a / 255}
    end
  end
  return quads
end

-- White, opaque in the middle, fading out towards a round edge: the same
-- alpha as bench_sprites' texture.
local function spriteImage()
  local data = love.image.newImageData(kSprite, kSprite)
  for y = 0, kSprite - 1 do
    for x = 0, kSprite - 1 do
      local dx, dy = x + 0.5 - 16, y + 0.5 - 16
      local r = math.sqrt(dx * dx + dy * dy)
      local a = r < 10 and 1 or (r > 16 and 0 or (16 - r) / 6)
      data:setPixel(x, y, 1, 1, 1, math.floor(a * 255 + 0.5) / 255)
    end
  end
  local image = love.graphics.newImage(data)
  image:setFilter("nearest", "nearest")
  image:setWrap("clamp", "clamp")
  return image
end

local function fill(batch, quads, shift)
  for i = 1, #quads do
    local q = quads[i]
    batch:setColor(q[3], q[4], q[5], q[6])
    batch:add(q[1] + shift, q[2])
  end
end

function love.run()
  local args = love.arg.parseGameArguments(arg)
  local mode, path = args[1], args[2]
  local frames, warmup = tonumber(args[3]) or 300, tonumber(args[4]) or 5
  local quads = readQuads(path)
  local image = spriteImage()
  local n = #quads
  local frame
  if mode == "rebuilt" then
    local batch = love.graphics.newSpriteBatch(image, n, "stream")
    frame = function(i)
      batch:clear()
      fill(batch, quads, i % 2)
      love.graphics.draw(batch)
    end
  elseif mode == "static" then
    local batch = love.graphics.newSpriteBatch(image, n, "static")
    fill(batch, quads, 0)
    frame = function(i)
      love.graphics.draw(batch, i % 2, 0)
    end
  else
    mode = "draws"
    frame = function(i)
      local shift = i % 2
      for k = 1, n do
        local q = quads[k]
        love.graphics.setColor(q[3], q[4], q[5], q[6])
        love.graphics.draw(image, q[1] + shift, q[2])
      end
      love.graphics.setColor(1, 1, 1, 1)
    end
  end
  local function draw(i)
    love.event.pump()
    for _ in love.event.poll() do
    end
    love.graphics.clear(0x10 / 255, 0x20 / 255, 0x30 / 255, 1)
    frame(i)
    love.graphics.present()
  end
  for i = 0, warmup - 1 do
    draw(i)
  end
  local start = love.timer.getTime()
  for i = 0, frames - 1 do
    draw(i)
  end
  local fps = frames / math.max(love.timer.getTime() - start, 1e-9)
  io.write(string.format("RESULT peer=love mode=%s n=%d fps=%.1f sprites_per_s=%.0f\n", mode, n, fps, n * fps))
  io.stdout:flush()
  return function()
    return 0
  end
end
