-- Level "610": the leaking taps. A worker from each base closes the tap
-- nearest it, the food heaps that the taps held back come back and are
-- fetched, and the broken road and the tree are cleared to the exit. Cannot be
-- lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 100
start_wood = 40
start_gas = 0
start_bone = 0
start_money = 100

start_weather = ""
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

AddTask("TaskStopGas", 2)
AddTask("TaskFood", 120)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk610_0")
AddTalkMessage(1, "medic", "Talk610_1")

-- The first tap, until a worker is on his way to it.
TrainingNodeName("tap1", "IsObjectAvailable", "IsTargetMarked", "Train610_0", "T", "", true, 1.0)
