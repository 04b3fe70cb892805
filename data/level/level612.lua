-- Level "612": the new plots. A sawmill and a burger stand are built on
-- plots through the build menu; a tree and a broken road block the way.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 100
start_wood = 160
start_gas = 0
start_bone = 0
start_money = 180

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 45

BuildMaxUp = 0
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = true
SawmillGranted = true
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskSawmill", 1)
AddTask("TaskBurger", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk612_0")
AddTalkMessage(0, "chief", "Talk612_1")

-- The first plot: the arrow points at it until a building stands there, a
-- click on the text or a key; while it shows, clicks on other objects wait.
TrainingNodeName("plot1", "IsObjectAvailable", "IsBuildDone", "Train612_0", "T", "", true, 1.0)

-- The plot by the base: the arrow follows into the build menu to the
-- sawmill's button, and the step ends once the sawmill is on its way.
TrainingNodeName("builds", "IsObjectAvailable", "IsHouseFinished602", "Train612_mill", "T", "", true, 0)
