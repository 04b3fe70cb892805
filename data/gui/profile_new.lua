-- The window "profile_new": the first player's name, asked for when the
-- program has no named player (so there is no cancel button); and the game
-- mode (gui/profile_form.lua).

local FillProfileForm = useGuiScript("profile_form")

function FillWindow(wnd)
  FillProfileForm(wnd, { { "ok", 583, "[Ok]" } })
end
