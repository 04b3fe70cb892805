-- Level "609": the whole valley: every barrier the workers clear, two houses, a sawmill
-- and a burger stand, three workers.

ShowLevelGUI = true

start_food = 200
start_wood = 220
start_gas = 0
start_bone = 0
start_money = 200

start_weather = "shine"
ambient_music = "music21"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 48

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = true
SawmillGranted = true
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskHouse", 2)
AddTask("TaskSawmill", 1)
AddTask("TaskBurger", 1)
AddTask("TaskFreeWay", 1)
