-- Level "608": the long road. Four barriers one behind the other; a burger stand, a
-- house and a garage to rebuild with three workers.

ShowLevelGUI = true

start_food = 120
start_wood = 200
start_gas = 0
start_bone = 0
start_money = 80

start_weather = ""
ambient_music = "music21"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 60

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = true
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskBurger", 1)
AddTask("TaskHouse", 1)
AddTask("TaskGarage", 1)
AddTask("TaskFreeWay", 1)
