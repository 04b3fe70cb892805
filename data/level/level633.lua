-- Level "633": the quarry road. The crane depot is rebuilt, the crane lifts
-- the fallen big bridge and the heavy wreckage off the road (a hundred
-- money and a hundred gas each), the off-road car fetches the two stranded
-- quarrymen, and the road is open to the exit. Cannot be lost. Every global
-- the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 80
start_gas = 520
start_bone = 0
start_money = 250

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

AddTask("TaskCrane", 2)
AddTask("TaskOffroad", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk633_0")
AddTalkMessage(1, "medic", "Talk633_1")

-- The depot first; then the fallen bridge.
TrainingNodeName("depot", "IsObjectAvailable", "IsTargetMarked", "Train633_0", "T", "", true, 1.0)
TrainingNodeName("bridge1", "IsObjectAvailable", "IsTargetMarked", "Train633_1", "T", "", true, 0)

TrainingNodeName("crate1", "IsObjectAvailable", "IsTargetMarked", "Train633_crate", "B", "", true, 0)
