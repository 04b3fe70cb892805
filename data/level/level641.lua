-- Level "641": the snake gully. The workers rebuild the police station and
-- clear the tree; the cop drives the robbers off the road, the rescue dog
-- chases the snakes back into their hole, and the stone goes last. Cannot
-- be lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 120
start_gas = 0
start_bone = 220
start_money = 280

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 65

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskMarauder", 2)
AddTask("TaskSnake", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk641_0")
AddTalkMessage(1, "medic", "Talk641_1")

-- The first snake on the road.
TrainingNodeName("snake1", "IsObjectAvailable", "IsTargetMarked", "Train641_0", "T", "", true, 1.0)
