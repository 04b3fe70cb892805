-- Level "661": the poisoned brook. The workers close the two leaking gas taps,
-- which clears the brook's dirty water by each, blow the boulder with
-- the blasting shed's charge and rebuild the crane's depot for the
-- wreckage. Cannot be lost.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 300
start_wood = 100
start_gas = 120
start_bone = 0
start_money = 160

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

AddTask("TaskStopGas", 2)
AddTask("TaskClearWaste", 1)
AddTask("TaskCrane", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk661_0")
AddTalkMessage(1, "medic", "Talk661_1")
