-- The window "finish_game": the result of the last level of the game, in
-- the same form as "finish" under its own title.

local FillFinishWindow = useGuiScript("finish")

function FillWindow(wnd)
  FillFinishWindow(wnd, "[GameComplete]")
end
