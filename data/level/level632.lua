-- Level "632": the dog in the water. The kennel is rebuilt, the rescue dog
-- swims out to the two walkers in the pond and brings them to the landing
-- stage, a worker catches the runaway cat, and the lane is cleared to the
-- exit. Cannot be lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 160
start_wood = 80
start_gas = 0
start_bone = 80
start_money = 60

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

-- The people task counts the two walkers once home.
AddTask("TaskPeople", 2)
AddTask("TaskAnimal", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk632_0")
AddTalkMessage(1, "medic", "Talk632_1")

-- The kennel first; then the first walker in the pond.
TrainingNodeName("kennel1", "IsObjectAvailable", "IsTargetMarked", "Train632_0", "T", "", true, 1.0)
TrainingNodeName("swimmer1", "IsObjectAvailable", "IsTargetMarked", "Train632_1", "B", "", true, 0)
