-- Level "663": the frozen quarry. The campfire fed first, the big stone, the
-- charge to the boulder, then the tied-up quarryman and the medic to the
-- ill one, and the last tree. Can be lost by the cold.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 400
start_wood = 60
start_gas = 0
start_bone = 0
start_money = 220

start_weather = "snow"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 50

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskPeople", 1)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk663_0")
AddTalkMessage(1, "medic", "Talk663_1")
