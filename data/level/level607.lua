-- Level "607": a street rebuilt: two houses and a sawmill behind a tree and a stone.

ShowLevelGUI = true

start_food = 80
start_wood = 160
start_gas = 0
start_bone = 0
start_money = 80

start_weather = "shine"
ambient_music = "music11"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 40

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
