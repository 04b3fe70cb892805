-- Level "623": the smoking hill. The smoke machine drives the swarm off the
-- road, the firefighters put out the burning tree before its fire leaps up
-- the row to the hiker, the rebuilt heliport's helicopter fetches him, and
-- the road is open to the exit. Lost when the fire reaches the hiker. Every
-- global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 80
start_gas = 180
start_bone = 0
start_money = 220

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it,
-- so that the fire's second leap (55 s after the first order) comes first.
max_time = 50

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskStewAllFires", 1)
-- The people task counts the hiker.
AddTask("TaskPeople", 1)
AddTask("TaskSwarm", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk623_0")
AddTalkMessage(1, "medic", "Talk623_1")
AddTalkMessage(0, "chief", "Talk623_2")

-- The smoke machine: the swarm cannot be cleared by hand.
TrainingNodeName("smoke1", "IsObjectAvailable", "IsTargetMarked", "Train623_0", "T", "", true, 1.0)
-- The burning tree: its fire leaps up the row.
TrainingNodeName("firetree1", "IsObjectAvailable", "IsTargetMarked", "Train623_1", "T", "", true, 0)

-- The burning tree while it burns.
TrainingNodeName("firetree1", "IsBarrierInFire", "IsTargetMarked", "Train623_burns", "T", "", true, 0)
