-- Level "643": the mountain railway. The workers rebuild the station, so
-- that the freight train stops there and unloads timber, clear the tree
-- and the stone off its track, so that it runs through, rebuild the
-- derrick with the timber and mend the road. Cannot be lost. Every global
-- the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 160
start_wood = 60
start_gas = 0
start_bone = 0
start_money = 100

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 75

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskTrainFreeWay", 1)
AddTask("TaskGasStation", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk643_0")
AddTalkMessage(1, "medic", "Talk643_1")

-- The station in ruins.
TrainingNodeName("station1", "IsObjectAvailable", "IsTargetMarked", "Train643_0", "T", "", true, 1.0)

AddTask("TaskGas", 40)

TrainingNodeName("bonus1", "IsObjectAvailable", "IsTargetMarked", "Train643_bonus", "T", "", true, 0)
