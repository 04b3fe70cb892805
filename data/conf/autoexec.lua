-- Run once the game's windows and screens exist, before the main menu.

-- The game asks its scripts for some texts by file; the data set keeps no
-- such files, so every text falls back to what the caller offers.
function ReadTextFile(path, default)
  return default
end
