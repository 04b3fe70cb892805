-- Level "622": the ash wood. The volcano sets two trees of the wood on fire
-- every eighty seconds; the firefighters put out every fire while the
-- workers clear the road to the exit. Cannot be lost: no fire spreads
-- here. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 140
start_wood = 40
start_gas = 0
start_bone = 0
start_money = 560

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 175

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskStewAllFires", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk622_0")
AddTalkMessage(1, "medic", "Talk622_1")

-- The tree the volcano has already lit.
TrainingNodeName("tree3", "IsObjectAvailable", "IsTargetMarked", "Train622_0", "T", "", true, 1.0)
