-- English texts, by the keys the program looks up. The engine runs this
-- script whenever it switches to English (and as the fallback of every
-- other locale), so it only sets entries.

setLocale("GameTitleVX", "Fairhaven Keepsake Edition")

-- Buttons and captions of message boxes.
setLocale("Ok", "OK")
setLocale("Cancel", "Cancel")
setLocale("Yes", "Yes")
setLocale("No", "No")
setLocale("Ignore", "Ignore")
setLocale("Abort", "Abort")
setLocale("Help", "Help")
setLocale("Information", "Information")
setLocale("Warning", "Warning")
setLocale("Error", "Error")
setLocale("Player", "Player")

-- Questions the message boxes ask.
setLocale("ConfirmExitGame", "Do you really want to quit the game?")
setLocale("ExtraFileSavedMsg", "The files have been saved to the folder:")

-- Tutorial and level map.
setLocale("ClickToContinue", "Click to continue")
setLocale("MapHintReady", "Level %i is ready to play!")
