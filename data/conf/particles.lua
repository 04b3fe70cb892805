-- The particle looks of the game, by name. The application runs this when
-- loading is complete; each call stores one look:
--   addParticlesInfo(name, { key = value, ... })
-- Keys and their defaults: max 10 (slots of a system built for it),
-- texture "" (texture/particles/), tile_width 1 and tile_height 1 (frames of
-- a tiled texture; more than one makes an animated system), type 0,
-- emmit 1 (particles a second, 0 never), self_destruct false (one burst),
-- radius 0 (half-size of the square they start in), time_start 1 and
-- time_end 2 (life in seconds), size_start 1 and size_end 1 (half-size),
-- size_aspect 1 (length of streaks), size_delta 0 (growth a second),
-- speed_start and speed_end {x, y, z} (velocity range), acceleration
-- {x, y, z}, alpha_only true (white fading over the last second, else the
-- colours), color1, color2, color3 {x = red, y = green, z = blue, w = alpha}
-- at birth, half life and death, angle_start and angle_end, angle_speed_start
-- and angle_speed_end (radians, radians a second), width 10 and width_grow 5
-- (sun rays). The y axis points up.

-- The weather, over the whole screen.
addParticlesInfo("screen_rain", {
    emmit = 220, time_start = 1.2, time_end = 1.6, size_start = 1.5, size_end = 2,
    size_aspect = 9, speed_start = { x = -60, y = -760 }, speed_end = { x = -40, y = -620 },
    angle_start = -1.65, angle_end = -1.62 })

addParticlesInfo("screen_snow", {
    emmit = 70, time_start = 7, time_end = 10, size_start = 2, size_end = 5,
    speed_start = { x = -25, y = -70 }, speed_end = { x = 25, y = -40 },
    acceleration = { x = 4, y = 0 } })

-- The sun's rays from the screen's upper left corner into the picture: a
-- few broad beams (each is a long turned quad drawn over the scene, so their
-- number and width are what the menu costs to draw).
addParticlesInfo("sunshine", {
    emmit = 2.5, time_start = 4, time_end = 6, angle_start = 4.8, angle_end = 6.1,
    angle_speed_start = 0.01, angle_speed_end = 0.05, width = 26, width_grow = 3 })

-- Stars thrown by the game: sparks of a salute (a burst) and the tail of a
-- flying star or coin.
addParticlesInfo("star_spark", {
    self_destruct = true, emmit = 30, time_start = 0.6, time_end = 1.2, size_start = 2, size_end = 5,
    speed_start = { x = -90, y = -40 }, speed_end = { x = 90, y = 120 }, acceleration = { y = -160 },
    alpha_only = false })

addParticlesInfo("fly_tail", {
    emmit = 45, time_start = 0.35, time_end = 0.6, size_start = 3, size_end = 6, size_delta = -7,
    speed_start = { x = -12, y = -12 }, speed_end = { x = 12, y = 12 }, alpha_only = false,
    color1 = { x = 1, y = 1, z = 0.7, w = 1 }, color2 = { x = 1, y = 0.8, z = 0.3, w = 0.8 },
    color3 = { x = 1, y = 0.5, z = 0.1, w = 0 } })

-- Fire and smoke of burning buildings, barriers and bonfires ("fire" with
-- "ex=smoke"), and of a meteor's tail ("fire_tail" with "ex=smoke_tail").
addParticlesInfo("fire", {
    max = 40, texture = "part_fire", tile_width = 4, tile_height = 2, emmit = 16, radius = 6,
    time_start = 0.7, time_end = 1.1, size_start = 10, size_end = 16, size_delta = -4,
    speed_start = { x = -6, y = 30 }, speed_end = { x = 6, y = 60 } })

addParticlesInfo("smoke", {
    max = 30, texture = "part_smoke", emmit = 6, radius = 8, time_start = 2, time_end = 3,
    size_start = 8, size_end = 14, size_delta = 10, speed_start = { x = -8, y = 25 },
    speed_end = { x = 8, y = 45 }, alpha_only = false,
    color1 = { x = 0.45, y = 0.45, z = 0.45, w = 0 }, color2 = { x = 0.5, y = 0.5, z = 0.5, w = 0.6 },
    color3 = { x = 0.65, y = 0.65, z = 0.65, w = 0 } })

addParticlesInfo("fire_tail", {
    max = 40, texture = "part_fire", tile_width = 4, tile_height = 2, emmit = 40,
    time_start = 0.3, time_end = 0.5, size_start = 8, size_end = 14, size_delta = -6 })

addParticlesInfo("smoke_tail", {
    max = 40, texture = "part_smoke", emmit = 22, time_start = 1, time_end = 1.6,
    size_start = 6, size_end = 10, size_delta = 8, alpha_only = false,
    color1 = { x = 0.4, y = 0.4, z = 0.4, w = 0.2 }, color2 = { x = 0.5, y = 0.5, z = 0.5, w = 0.5 },
    color3 = { x = 0.6, y = 0.6, z = 0.6, w = 0 } })

addParticlesInfo("meteor_smoke", {
    max = 40, texture = "part_smoke", self_destruct = true, emmit = 30, radius = 10,
    time_start = 1.5, time_end = 2.5, size_start = 12, size_end = 20, size_delta = 12,
    speed_start = { x = -40, y = -10 }, speed_end = { x = 40, y = 40 }, alpha_only = false,
    color1 = { x = 0.35, y = 0.3, z = 0.28, w = 0.8 }, color2 = { x = 0.45, y = 0.42, z = 0.4, w = 0.6 },
    color3 = { x = 0.6, y = 0.6, z = 0.6, w = 0 } })

addParticlesInfo("tremble_smoke", {
    max = 24, texture = "part_dust", self_destruct = true, emmit = 20, radius = 12,
    time_start = 1, time_end = 1.5, size_start = 6, size_end = 12, size_delta = 10,
    speed_start = { x = -30, y = 10 }, speed_end = { x = 30, y = 40 }, alpha_only = false,
    color1 = { x = 0.8, y = 0.7, z = 0.5, w = 0.7 }, color2 = { x = 0.8, y = 0.7, z = 0.55, w = 0.4 },
    color3 = { x = 0.8, y = 0.75, z = 0.6, w = 0 } })

-- Work of the units and vehicles: the firefighter's foam (aimed by the
-- unit), the dust of cars and cranes (coloured by the game), a building
-- site's dust (its radius given), the smoke of a landing plane.
addParticlesInfo("foam", {
    max = 40, texture = "part_foam", emmit = 30, time_start = 0.5, time_end = 0.8,
    size_start = 3, size_end = 5, acceleration = { y = -60 } })

addParticlesInfo("offroad_smoke", {
    max = 30, texture = "part_dust", emmit = 15, time_start = 0.6, time_end = 1,
    size_start = 5, size_end = 9, size_delta = 12, speed_start = { x = -10, y = 4 },
    speed_end = { x = 10, y = 16 }, alpha_only = false,
    color1 = { x = 0.76, y = 0.42, z = 0.15, w = 0 }, color2 = { x = 0.76, y = 0.42, z = 0.15, w = 1 },
    color3 = { x = 0.76, y = 0.42, z = 0.15, w = 0 } })

addParticlesInfo("build_smoke", {
    max = 30, texture = "part_dust", emmit = 10, time_start = 1, time_end = 1.6,
    size_start = 8, size_end = 12, size_delta = 10, speed_start = { x = -6, y = 10 },
    speed_end = { x = 6, y = 30 }, alpha_only = false,
    color1 = { x = 0.85, y = 0.78, z = 0.6, w = 0 }, color2 = { x = 0.85, y = 0.78, z = 0.6, w = 0.7 },
    color3 = { x = 0.9, y = 0.85, z = 0.7, w = 0 } })

addParticlesInfo("plane_smoke", {
    max = 30, texture = "part_smoke", self_destruct = true, emmit = 25, radius = 16,
    time_start = 1, time_end = 2, size_start = 10, size_end = 18, size_delta = 14,
    speed_start = { x = -30, y = 0 }, speed_end = { x = 30, y = 20 }, alpha_only = false,
    color1 = { x = 0.7, y = 0.7, z = 0.7, w = 0.8 }, color2 = { x = 0.75, y = 0.75, z = 0.75, w = 0.5 },
    color3 = { x = 0.8, y = 0.8, z = 0.8, w = 0 } })

-- The smoke of a dynamite charge in its last seconds.
addParticlesInfo("explosion_smoke", {
    max = 30, texture = "part_smoke", emmit = 14, radius = 40, time_start = 1, time_end = 1.8,
    size_start = 10, size_end = 18, size_delta = 12, speed_start = { x = -12, y = 10 },
    speed_end = { x = 12, y = 40 }, alpha_only = false,
    color1 = { x = 0.35, y = 0.32, z = 0.3, w = 0 }, color2 = { x = 0.45, y = 0.42, z = 0.4, w = 0.8 },
    color3 = { x = 0.6, y = 0.6, z = 0.6, w = 0 } })

-- Barriers made of particles: fog of three thicknesses and an oil slick;
-- their radius comes from the barrier, their colour may come from its tag.
addParticlesInfo("fog_light", {
    max = 20, texture = "part_fog", emmit = 4, radius = 24, time_start = 4, time_end = 6,
    size_start = 20, size_end = 30, speed_start = { x = -5, y = -3 }, speed_end = { x = 5, y = 3 },
    alpha_only = false, color1 = { x = 0.9, y = 0.92, z = 0.95, w = 0 },
    color2 = { x = 0.9, y = 0.92, z = 0.95, w = 0.5 }, color3 = { x = 0.9, y = 0.92, z = 0.95, w = 0 } })

addParticlesInfo("fog_medium", {
    max = 40, texture = "part_fog", emmit = 8, radius = 48, time_start = 4, time_end = 6,
    size_start = 26, size_end = 36, speed_start = { x = -5, y = -3 }, speed_end = { x = 5, y = 3 },
    alpha_only = false, color1 = { x = 0.85, y = 0.88, z = 0.92, w = 0 },
    color2 = { x = 0.85, y = 0.88, z = 0.92, w = 0.6 }, color3 = { x = 0.85, y = 0.88, z = 0.92, w = 0 } })

addParticlesInfo("fog_high", {
    max = 60, texture = "part_fog", emmit = 12, radius = 72, time_start = 4, time_end = 6,
    size_start = 30, size_end = 44, speed_start = { x = -5, y = -3 }, speed_end = { x = 5, y = 3 },
    alpha_only = false, color1 = { x = 0.8, y = 0.84, z = 0.9, w = 0 },
    color2 = { x = 0.8, y = 0.84, z = 0.9, w = 0.7 }, color3 = { x = 0.8, y = 0.84, z = 0.9, w = 0 } })

addParticlesInfo("oil", {
    max = 30, texture = "part_oil", emmit = 6, radius = 24, time_start = 3, time_end = 5,
    size_start = 6, size_end = 12, size_delta = 2, alpha_only = false,
    color1 = { x = 0.2, y = 0.16, z = 0.12, w = 0 }, color2 = { x = 0.2, y = 0.16, z = 0.12, w = 0.9 },
    color3 = { x = 0.2, y = 0.16, z = 0.12, w = 0 } })

-- Scenery: the smoke of a chimney and a fountain's water.
addParticlesInfo("chimney_smoke", {
    max = 24, texture = "part_smoke", emmit = 4, radius = 3, time_start = 2.5, time_end = 3.5,
    size_start = 4, size_end = 7, size_delta = 6, speed_start = { x = 4, y = 20 },
    speed_end = { x = 10, y = 32 }, alpha_only = false,
    color1 = { x = 0.6, y = 0.6, z = 0.62, w = 0 }, color2 = { x = 0.7, y = 0.7, z = 0.72, w = 0.6 },
    color3 = { x = 0.8, y = 0.8, z = 0.82, w = 0 } })

addParticlesInfo("fountain", {
    max = 60, texture = "part_water", emmit = 40, time_start = 0.8, time_end = 1.1,
    size_start = 2, size_end = 3, speed_start = { x = -18, y = 110 }, speed_end = { x = 18, y = 140 },
    acceleration = { y = -240 } })

-- The main menu's volcano: a slow column of dark smoke drifting right.
addParticlesInfo("volcano_smoke", {
    max = 60, texture = "part_smoke", emmit = 6, radius = 8, time_start = 5, time_end = 7,
    size_start = 8, size_end = 14, size_delta = 10, speed_start = { x = 6, y = 22 },
    speed_end = { x = 16, y = 34 }, alpha_only = false,
    color1 = { x = 0.35, y = 0.32, z = 0.3, w = 0 }, color2 = { x = 0.45, y = 0.42, z = 0.4, w = 0.7 },
    color3 = { x = 0.6, y = 0.58, z = 0.56, w = 0 } })
