-- Level "657": the burning hamlet. Five houses burn and the fire leaps
-- every 12 seconds; the firefighters put them out, the one by the barn
-- first, the medic treats the shepherd by the barn's wall, and the workers
-- clear the tree. Lost when the barn catches with the shepherd beside it.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 160
start_wood = 20
start_gas = 0
start_bone = 0
start_money = 700

start_weather = "rain"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 50

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = true

ProcessFireDiffusion(12, true, true)

AddTask("TaskStewAllFires", 1)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk657_0")
AddTalkMessage(1, "medic", "Talk657_1")
