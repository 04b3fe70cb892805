-- Level "664": the crash on the runway. The fuel fire fought before it leaps
-- to the wing where a mechanic is tied up, the three pieces of the plane
-- cleared off the road, the pilot treated. Can be lost by the fire.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 400
start_wood = 40
start_gas = 0
start_bone = 0
start_money = 400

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

ProcessFireDiffusion(18, false, true)

AddTask("TaskStewAllFires", 1)
AddTask("TaskMedic", 1)
AddTask("TaskPeople", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk664_0")
AddTalkMessage(1, "medic", "Talk664_1")
