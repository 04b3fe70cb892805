-- Level "642": the fever at the lake. Three sick people must be cured
-- before the medic place's cure runs out (30 seconds, restarted by the
-- plane's drop), the hospital rebuilt, the town's timber brought in by the
-- same plane and the road cleared. Lost when the cure runs out while
-- someone is still ill. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 110
start_gas = 100
start_bone = 0
start_money = 400

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 75

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskMedic", 3)
AddTask("TaskWood", 120)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "medic", "Talk642_0")
AddTalkMessage(1, "chief", "Talk642_1")

-- The plane is one: a reminder that the wood and the cure share it.
TrainingNodeName("cure1", "IsObjectAvailable", "IsTargetMarked", "Train642_0", "T", "", true, 12.0)
