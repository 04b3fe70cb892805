-- Level "614": the rooftops. The boat brings two people from their roofs
-- to the jetty; two gas taps must be closed before the broken road and the
-- stone under them can be cleared. Every global the level's set-up reads
-- is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 60
start_gas = 160
start_bone = 0
start_money = 80

start_weather = "rain"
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

AddTask("TaskEvacuatePeopleOnBoat", 2)
AddTask("TaskStopGas", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk614_0")
AddTalkMessage(1, "medic", "Talk614_1")

-- The person on the first roof, until the boat is on its way.
TrainingNodeName("roof1", "IsObjectAvailable", "IsTargetMarked", "Train614_0", "B", "", true, 1.0)

AddTask("TaskStopOil", 1)

AddTalkMessage(0, "chief", "Talk614_oil")

-- The oil from the first tap pulses on the ground when the level starts.
AddGroundAlarmOnStart("tap1")

-- Once a rescued person walks free.
TrainingNodeControl("level", "time", "HaveFreePerson", "", "Train614_free", "T", "BL", true, 0)
