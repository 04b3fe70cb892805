-- Level "668": the mine town after the landslide. The rescue dog searches the
-- three ruins, the medic treats the one found hurt, the cop drives the
-- robber off, the charge blows the boulder and the crane lifts the
-- wreckage. Cannot be lost.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 300
start_wood = 40
start_gas = 200
start_bone = 120
start_money = 400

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

AddTask("TaskSearchRuins", 3)
AddTask("TaskMarauder", 1)
AddTask("TaskCrane", 1)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk668_0")
AddTalkMessage(1, "medic", "Talk668_1")
