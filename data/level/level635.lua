-- Level "635": the valley of fog. While the lane to the hamlet is clear the
-- workers free the three hikers; once the fog moves over to the valley
-- road they clear its stone and the way to the exit. Whoever is caught
-- beyond a fog bank waits until it lifts again. Cannot be lost. Every
-- global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 360
start_wood = 0
start_gas = 0
start_bone = 0
start_money = 60

start_weather = "rain"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 80

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

-- The people task counts the three hikers.
AddTask("TaskPeople", 3)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk635_0")
AddTalkMessage(1, "medic", "Talk635_1")

-- The first hiker, as soon as the lane is clear.
TrainingNodeName("hiker1", "IsObjectAvailable", "IsTargetMarked", "Train635_0", "T", "", true, 1.0)
