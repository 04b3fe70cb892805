-- Level "606": the robber. A fallen tree, a big rock before the exit, a ruined garage
-- that the workers repair, and a robber in the house up the road whom the cop of the
-- rebuilt police station drives back to his den.

ShowLevelGUI = true

start_food = 150
start_wood = 200
start_gas = 0
start_bone = 0
start_money = 300

start_weather = ""
ambient_music = "music11"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 32

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskMarauder", 1)
AddTask("TaskGarage", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk606_0")
AddTalkMessage(1, "medic", "Talk606_1")

-- The robbed house, until the cop is on his way to it.
TrainingNodeName("house1", "IsObjectAvailable", "IsTargetMarked", "Train606_0", "T", "", true, 1.0)
