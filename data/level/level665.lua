-- Level "665": the gorge at dusk. The crane lifts the bridge back, the off-road
-- car fetches the two shepherds, the cop drives the robber off. Cannot be
-- lost.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 100
start_gas = 300
start_bone = 0
start_money = 300

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 70

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskCrane", 1)
AddTask("TaskOffroad", 2)
AddTask("TaskMarauder", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk665_0")
AddTalkMessage(1, "medic", "Talk665_1")
