-- Level "655": the night search. The rescue dog searches three ruins of
-- the mountain road, the medic treats the climber found hurt, and the
-- workers clear the road; night falls after fifteen seconds for half a
-- minute, and then only what a lit bonfire shows can be ordered. Cannot
-- be lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 220
start_wood = 120
start_gas = 0
start_bone = 120
start_money = 200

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

SetNightParams(15, 30)

AddTask("TaskSearchRuins", 3)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk655_0")
AddTalkMessage(1, "medic", "Talk655_1")
