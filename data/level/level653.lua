-- Level "653": the quarry after the quake. The crane, once its depot is
-- rebuilt, puts the bridge back and lifts the wreckage; the dynamite from
-- the shed blows up the boulder; the rescue dog searches the quarry
-- office for the foreman. Cannot be lost. Every global the level's set-up
-- reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 100
start_gas = 360
start_bone = 40
start_money = 250

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 70

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskCrane", 2)
AddTask("TaskSearchRuins", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk653_0")
AddTalkMessage(1, "medic", "Talk653_1")
