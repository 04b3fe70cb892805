-- Level "630": after the quake. The rescue dog searches the six ruins of
-- the high street (forty bones a search), the medic treats the one found
-- hurt, and the workers clear the street to the exit. Five ruins hold
-- someone, one is empty. Cannot be lost. Every global the level's set-up
-- reads is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 40
start_gas = 0
start_bone = 240
start_money = 140

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 90

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskSearchRuins", 6)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk630_0")
AddTalkMessage(1, "medic", "Talk630_1")
AddTalkMessage(0, "chief", "Talk630_2")

-- The first ruin, until the dog is on its way.
TrainingNodeName("ruin1", "IsObjectAvailable", "IsTargetMarked", "Train630_0", "T", "", true, 1.0)

AddTask("TaskFindItem_toolbox", 0)

TrainingNodeName("toolbox", "IsObjectAvailable", "IsTargetMarked", "Train630_find", "B", "", true, 0)
TrainingNodeName("bonus1", "IsObjectAvailable", "IsTargetMarked", "Train630_bonus", "T", "", true, 0)
