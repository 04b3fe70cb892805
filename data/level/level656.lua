-- Level "656": the dark valley. The tree and the big rock, the transformer
-- switched on to light the road and send the bats away, the police
-- station rebuilt and its cop to the robber past the transformer, and the
-- stone. Cannot be lost. Every global the level's set-up reads is set
-- here.

ShowLevelGUI = true

start_food = 210
start_wood = 150
start_gas = 0
start_bone = 0
start_money = 400

start_weather = "rain"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 45

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskBat", 2)
AddTask("TaskTransformator", 1)
AddTask("TaskMarauder", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk656_0")
AddTalkMessage(1, "medic", "Talk656_1")
