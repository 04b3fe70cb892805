-- Level "640": the drowned meadows. The boat fetches the two in the
-- channel, the rebuilt helicopter pad's helicopter the two on the knolls,
-- and the water pump drains the flood off the road; the tree goes too.
-- Cannot be lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 100
start_gas = 500
start_bone = 0
start_money = 100

start_weather = "rain"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 95

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskPeople", 4)
AddTask("TaskEvacuatePeopleOnBoat", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk640_0")
AddTalkMessage(1, "medic", "Talk640_1")

-- The pump by the road.
TrainingNodeName("pump1", "IsObjectAvailable", "IsTargetMarked", "Train640_0", "T", "", true, 1.0)

AddTask("TaskFish", 1)

TrainingNodeName("bonus1", "IsObjectAvailable", "IsTargetMarked", "Train640_bonus", "T", "", true, 0)
-- The shoal: shown while it is up, done once the boat is on its way.
TrainingNodeName("fish1", "IsFishVisible", "IsSomeFishMarked", "Train640_fish", "B", "", true, 0)
