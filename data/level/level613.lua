-- Level "613": the river. The seaport is rebuilt, its boat fetches three
-- people from the water (gas for each trip), the derrick is rebuilt for
-- gas, and the road is cleared. Every global the level's set-up reads is
-- set here.

ShowLevelGUI = true

start_food = 120
start_wood = 200
start_gas = 160
start_bone = 0
start_money = 80

start_weather = "rain"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 90

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = true
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskEvacuatePeopleOnBoat", 3)
AddTask("TaskGasStation", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk613_0")
AddTalkMessage(1, "medic", "Talk613_1")
AddTalkMessage(0, "chief", "Talk613_2")

-- The seaport first; then the first person in the water, once the boat can
-- sail.
TrainingNodeName("seaport1", "IsObjectAvailable", "IsTargetMarked", "Train613_0", "T", "", true, 1.0)
TrainingNodeName("swimmer1", "IsObjectAvailable", "IsTargetMarked", "Train613_1", "B", "", true, 0)

-- The seaport rebuilt or on its way; then the derrick standing again.
TrainingNodeName("seaport1", "IsTargetMarkedOrWorking", "", "Train613_port", "T", "", true, 0)
TrainingNodeName("derrick1", "IsBuildDoneAndAvailable", "", "Train613_drums", "B", "", true, 0)
