-- Level "609": the dark valley: every barrier the workers clear, two houses, a sawmill
-- and a burger stand, three workers, and the transformator that lights the dark end
-- of the road and its lighthouse.

ShowLevelGUI = true

start_food = 200
start_wood = 220
start_gas = 0
start_bone = 0
start_money = 300

start_weather = ""
ambient_music = "music21"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 65

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = true
SawmillGranted = true
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskTransformator", 1)
AddTask("TaskHouse", 2)
AddTask("TaskBurger", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk609_0")
AddTalkMessage(1, "medic", "Talk609_1")
