-- Level "651": the gas works fire. Two fires on the gas main, each fed by
-- its tap; the fire leaps every 16 seconds, and the fitter tied up under
-- the tree by the first fire is caught if it reaches him. The rescue dog
-- searches the fallen pump house past the second fire, and the medic
-- treats its keeper. Lost when the fire reaches the fitter. Every global
-- the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 300
start_wood = 60
start_gas = 0
start_bone = 40
start_money = 340

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 110

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

ProcessFireDiffusion(16, false, true)

AddTask("TaskStopGas", 2)
AddTask("TaskStewAllFires", 1)
AddTask("TaskSearchRuins", 1)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk651_0")
AddTalkMessage(1, "medic", "Talk651_1")
