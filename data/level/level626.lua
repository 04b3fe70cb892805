-- Level "626": the snakes' meadow. The kennel is rebuilt and its rescue
-- dog chases the two snakes off the road, back to their den (a hundred
-- bones each); the two gas taps are closed, and only then can the broken
-- road and the stone they leak over be cleared. Cannot be lost. Every
-- global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 100
start_gas = 0
start_bone = 200
start_money = 80

start_weather = "shine"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 70

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskSnake", 2)
AddTask("TaskStopGas", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk626_0")
AddTalkMessage(1, "medic", "Talk626_1")

-- The kennel first; then the first snake, once the dog can come.
TrainingNodeName("kennel1", "IsObjectAvailable", "IsTargetMarked", "Train626_0", "T", "", true, 1.0)
TrainingNodeName("snake1", "IsObjectAvailable", "IsTargetMarked", "Train626_1", "T", "", true, 0)
