-- Level "606": the garage. A fallen tree, a big rock before the exit and a ruined garage
-- that the workers repair.

ShowLevelGUI = true

start_food = 150
start_wood = 80
start_gas = 0
start_bone = 0
start_money = 150

start_weather = "shine"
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

AddTask("TaskGarage", 1)
AddTask("TaskFreeWay", 1)
