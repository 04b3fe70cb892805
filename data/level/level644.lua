-- Level "644": the hum on the ridge. A worker switches the "tech" machine
-- on: it drives its two swarms off the ridge road, ten cycles of gas. Then
-- the tripped transformer, which lights the dark road and the lighthouse
-- and sends the bats off; the tree and the stone, and out. Cannot be lost.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 40
start_gas = 90
start_bone = 0
start_money = 160

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 55

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskSwarm", 1)
AddTask("TaskBat", 2)
AddTask("TaskTransformator", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk644_0")
AddTalkMessage(1, "medic", "Talk644_1")

-- The machine at the end of the track.
TrainingNodeName("hive", "IsObjectAvailable", "IsTargetMarked", "Train644_0", "T", "", true, 1.0)
