-- Level "658": the fever camp. Three loggers ill with the fever, the cure
-- in the medic place lasting 32 seconds (the level's rule sets it at the
-- first tick), the hospital to rebuild, a fourth logger trapped under the
-- buried hut for the rescue dog to find, and the plane to drop a fresh
-- cure. Lost when the cure runs out with a logger still ill. Every global
-- the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 120
start_gas = 100
start_bone = 40
start_money = 340

start_weather = "rain"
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

AddTask("TaskMedic", 3)
AddTask("TaskSearchRuins", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "medic", "Talk658_0")
AddTalkMessage(1, "chief", "Talk658_1")
