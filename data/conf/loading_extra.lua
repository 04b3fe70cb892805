-- What the loading screen loads before the main menu, one file a task.
-- Textures loaded now stay in memory for the whole run; the fonts come with
-- the locale, the level backgrounds with their levels.

local data = getDataPath()

-- Sprite atlases (each with its sprite script) and the pictures that code
-- names as textures.
loadTextures("{StaticPath}/texture/atlas/", false)
loadTextures("{StaticPath}/texture/gui/", false)
loadTextures("{StaticPath}/texture/hud/", false)
loadTextures("{StaticPath}/texture/particles/", false)
loadTextures("{StaticPath}/texture/map/", false)
loadTextures("{StaticPath}/texture/finish/", false)

-- The GUI sounds ("click", "mouse_in", "typing") and the game's effects.
loadSounds("{StaticPath}/sound/")

-- The music plays from streams.
loadStreams(data .. "/music/")

excludeFromCompression("gui_system")
