-- Level "628": the last train. The valley's people gather on the platform;
-- the derrick is rebuilt and its gas drums fetched, which sends the train
-- out; the burning tree on the line is put out and cleared, and the train
-- takes ten from the platform. Ten waiting there at once and three stars
-- earn the level's badge. Cannot be lost. Every global the level's set-up
-- reads is set here.

ShowLevelGUI = true

start_food = 100
start_wood = 100
start_gas = 0
start_bone = 0
start_money = 120

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 60

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskEvacuatePeopleOnTrain", 10)
AddTask("TaskGasStation", 1)
AddTask("TaskStewAllFires", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk628_0")
AddTalkMessage(1, "medic", "Talk628_1")

-- The station tells what the train needs; then the derrick.
TrainingNodeName("terminal", "IsObjectAvailable", "IsTargetMarked", "Train628_0", "B", "", true, 1.0)
TrainingNodeName("derrick1", "IsObjectAvailable", "IsTargetMarked", "Train628_1", "T", "", true, 0)
