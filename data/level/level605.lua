-- Level "605": the sick neighbour. A broken stretch of road and a stone; the burger
-- stand and the house are rebuilt, and the medic from the small hospital cures the
-- neighbour who lies sick by the road.

ShowLevelGUI = true

start_food = 100
start_wood = 120
start_gas = 0
start_bone = 0
start_money = 200

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 40

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = true
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskMedic", 1)
AddTask("TaskBurger", 1)
AddTask("TaskHouse", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk605_0")
AddTalkMessage(1, "medic", "Talk605_1")

-- The sick neighbour, until the medic is on his way to him.
TrainingNodeName("sick1", "IsObjectAvailable", "IsTargetMarked", "Train605_0", "T", "", true, 1.0)

-- Once the medic is on his way to the sick man: the box points at him.
TrainingNodeName("medic1", "IsSomePersonMarked", "", "Train605_way", "T", "", true, 0)
