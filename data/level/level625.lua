-- Level "625": the dusty track. The garage is rebuilt, the off-road car
-- fetches the two pickers from the orchard down the dry track, and the farm
-- road is cleared to the exit. Three stars with every barrier opened, the
-- field lane's tree too, earn the level's badge. Cannot be lost. Every
-- global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 160
start_wood = 100
start_gas = 160
start_bone = 0
start_money = 60

start_weather = "shine"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 105

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskGarage", 1)
AddTask("TaskOffroad", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk625_0")
AddTalkMessage(1, "medic", "Talk625_1")

-- The garage first; then the first picker, once the car can go.
TrainingNodeName("garage1", "IsObjectAvailable", "IsTargetMarked", "Train625_0", "T", "", true, 1.0)
TrainingNodeName("picker1", "IsObjectAvailable", "IsTargetMarked", "Train625_1", "B", "", true, 0)

-- The off-road car under way.
TrainingNodeControl("level", "time", "IsOffroadGoing", "", "Train625_go", "T", "BL", true, 0)
