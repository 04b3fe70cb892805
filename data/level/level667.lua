-- Level "667": the harbour fire. The firefighters fight the four warehouse
-- fires before the fire leaps to the net shed where a dockhand is tied
-- up, the medic treats the sailor, the workers clear the quay road; at
-- the win everyone runs out to the exit while the closing talk plays. Can
-- be lost by the fire.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 300
start_wood = 100
start_gas = 0
start_bone = 0
start_money = 500

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 40

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

ProcessFireDiffusion(14, true, true)

AddTask("TaskStewAllFires", 1)
AddTask("TaskMedic", 1)
AddTask("TaskPeople", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk667_0")
AddTalkMessage(1, "medic", "Talk667_1")
AddTalk2Message(0, "chief", "Talk667_2")
