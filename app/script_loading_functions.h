#pragma once

// The game's script functions of the splash and the resource scripts:
//
//   function FillSplash(w)                     -- conf/splash.lua
//       setSplashBackColor(w, 0, 0, 0)
//       local n = addSplashNode(w, 3)          -- shown for 3 seconds
//       addSplashNodeImage(n, "logo", 383, 184, 600, 400)
//   end
//
//   loadTextures(getDataPath() .. "/texture/atlas/", false)  -- conf/loading_extra.lua
//   loadSounds("{StaticPath}/sound/")
//   loadSound("{StaticPath}/sound/click.ogg", 4)
//   loadStream("{StaticPath}/music/music1.ogg")
//   excludeFromCompression("gui_system")
//
// The load functions queue tasks on the loading screen, so they work only
// while it runs (that is, in loading_extra.lua and in the scripts it runs).

#include <string>
#include <vector>

struct lua_State;

// setSplashBackColor, addSplashNode, addSplashNodeImage, loadTextures,
// excludeFromCompression, loadSounds, loadSound, loadMusic, loadStream,
// loadStreams and getDataPath. False without a state.
bool RegisterLoadingScriptFunctions(lua_State* L);

// The names excludeFromCompression listed, in order.
const std::vector<std::string>& GetCompressionExemptTextures();
void ClearCompressionExemptTextures();
