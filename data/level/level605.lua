-- Level "605": the burger stand. A broken stretch of road and a stone; the burger stand
-- and the house are rebuilt.

ShowLevelGUI = true

start_food = 100
start_wood = 120
start_gas = 0
start_bone = 0
start_money = 100

start_weather = "shine"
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

AddTask("TaskBurger", 1)
AddTask("TaskHouse", 1)
AddTask("TaskFreeWay", 1)
