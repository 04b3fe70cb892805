-- Level "631": the flooded gas works. The boat fetches two neighbours from
-- their roofs by way of the jetty, the workers close the two leaking gas
-- taps, which opens the food stores beside them, and clear the yard road to
-- the exit. Cannot be lost. Every global the level's set-up reads is set
-- here.

ShowLevelGUI = true

start_food = 200
start_wood = 20
start_gas = 240
start_bone = 0
start_money = 60

start_weather = "rain"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 50

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskEvacuatePeopleOnBoat", 2)
AddTask("TaskStopGas", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk631_0")
AddTalkMessage(1, "medic", "Talk631_1")

-- The first tap, until a worker is on his way.
TrainingNodeName("tap1", "IsObjectAvailable", "IsTargetMarked", "Train631_0", "T", "", true, 1.0)

AddTask("TaskBoatWood", 1)

TrainingNodeName("bonus1", "IsObjectAvailable", "IsTargetMarked", "Train631_bonus", "T", "", true, 0)
TrainingNodeName("timber1", "IsObjectAvailable", "IsTargetMarked", "Train631_timber", "B", "", true, 0)
