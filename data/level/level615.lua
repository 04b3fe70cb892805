-- Level "615": the sawmill valley. Wood in stock for the town: two
-- sawmills rebuilt, the plane's wood drop collected, a speed pickup and a
-- sawmill pickup by the road. Every global the level's set-up reads is set
-- here.

ShowLevelGUI = true

start_food = 120
start_wood = 80
start_gas = 0
start_bone = 0
start_money = 200

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 60

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = true
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskWood", 250)
AddTask("TaskSawmill", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk615_0")
AddTalkMessage(1, "medic", "Talk615_1")

-- The speed pickup: a worker fetches it, and a dial in the corner shows how
-- long it lasts.
TrainingNodeName("bonus1", "IsObjectAvailable", "IsTargetMarked", "Train615_0", "T", "", true, 1.0)
