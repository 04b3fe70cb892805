-- Level "618": medicine from the sky. Two sick people must be cured before
-- the medic place's cure runs out (32 seconds, restarted by the plane's
-- drop); the hospital is rebuilt and the road cleared. The level is lost
-- when the cure runs out while someone is still ill. Every global the
-- level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 120
start_gas = 100
start_bone = 0
start_money = 220

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 55

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskMedic", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "medic", "Talk618_0")
AddTalkMessage(1, "chief", "Talk618_1")
AddTalkMessage(0, "medic", "Talk618_2")

-- The hospital first; a little later the medic place, where the plane
-- brings a fresh cure.
TrainingNodeName("hospital1", "IsObjectAvailable", "IsTargetMarked", "Train618_1", "T", "", true, 1.0)
TrainingNodeName("cure1", "IsObjectAvailable", "IsTargetMarked", "Train618_0", "T", "", true, 6.0)

-- The fever rising at the medicine drop.
TrainingNodeName("cure1", "IsTemperatureHigh", "", "Train618_fever", "T", "", true, 0)
