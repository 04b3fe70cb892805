-- Level "662": the robbers' night. By day the tree and the police station; at
-- night only what a burning bonfire lights can be ordered: the bonfires
-- by the robbers and the transformer, the cop to each robber, the
-- transformer that drives the bats off. Cannot be lost.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 300
start_wood = 140
start_gas = 0
start_bone = 0
start_money = 300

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

SetNightParams(6, 30)

AddTask("TaskMarauder", 2)
AddTask("TaskTransformator", 1)
AddTask("TaskBat", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk662_0")
AddTalkMessage(1, "medic", "Talk662_1")
