-- Level "607": the wood from the sky: two houses and a sawmill behind a tree and a
-- stone, and the timber the plane drops on its delivery place.

ShowLevelGUI = true

start_food = 80
start_wood = 100
start_gas = 0
start_bone = 0
start_money = 200

start_weather = ""
ambient_music = "music11"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 95

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = false
SawmillGranted = true
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskHouse", 2)
AddTask("TaskSawmill", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk607_0")
AddTalkMessage(1, "medic", "Talk607_1")

-- The delivery place, until a worker is on his way to call the plane.
TrainingNodeName("delivery1", "IsObjectAvailable", "IsTargetMarked", "Train607_0", "T", "", true, 1.0)
