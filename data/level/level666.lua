-- Level "666": the burst reservoir. The rescue dog swims out to each miller and
-- searches the two ruins above the lane, the medic treats the one found
-- hurt, the workers clear the lane. Cannot be lost.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 160
start_wood = 40
start_gas = 0
start_bone = 240
start_money = 200

start_weather = "rain"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 115

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskPeople", 4)
AddTask("TaskSearchRuins", 2)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk666_0")
AddTalkMessage(1, "medic", "Talk666_1")
