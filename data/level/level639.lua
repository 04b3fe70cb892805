-- Level "639": the village fire. Two firefighters put out seven burning
-- houses, the third one first, before the fire leaps to the barn where a
-- farmhand is tied up; a worker frees him and the road is cleared. The
-- level is lost when the fire catches the farmhand. Every global the
-- level's set-up reads is set here.

ShowLevelGUI = true

start_food = 160
start_wood = 0
start_gas = 0
start_bone = 0
start_money = 700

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
MoneyHouseGranted = true

-- Buildings too: the fire leaps every 12 seconds to what touches a
-- burning thing, and catches the people next to it.
ProcessFireDiffusion(12, true, true)

-- The people task counts the farmhand.
AddTask("TaskStewAllFires", 1)
AddTask("TaskPeople", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk639_0")
AddTalkMessage(1, "medic", "Talk639_1")

-- The fire by the barn first.
TrainingNodeName("fire_h3", "IsObjectAvailable", "IsTargetMarked", "Train639_0", "T", "", true, 1.0)
