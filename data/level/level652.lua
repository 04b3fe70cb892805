-- Level "652": robbers on the frozen pass. The cop, once the police
-- station is rebuilt, drives the robber off the road; then the workers
-- feed the camp's bonfire before the tied-up hikers freeze, free them and
-- clear the stone. Lost when the bonfire goes cold with a hiker still
-- beside it. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 280
start_wood = 80
start_gas = 0
start_bone = 0
start_money = 200

start_weather = "snow"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 40

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskMarauder", 1)
AddTask("TaskPeople", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk652_0")
AddTalkMessage(1, "medic", "Talk652_1")
