-- The window "profile_add": a new player's name, from the profile selection
-- (cancel goes back to it); and the game mode (gui/profile_form.lua).

local FillProfileForm = useGuiScript("profile_form")

function FillWindow(wnd)
  FillProfileForm(wnd, { { "ok", 473, "[Ok]" }, { "cancel", 693, "[Cancel]" } })
end
