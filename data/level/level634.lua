-- Level "634": the burning pipeline. Each gas fire on the road goes out
-- only once the tap that feeds it is closed: the workers close the taps,
-- the rebuilt fire station's firefighters put the fires out before the
-- first one leaps to the camper's tree, and the road is cleared. The level
-- is lost when the fire catches the camper. Every global the level's set-up
-- reads is set here.

ShowLevelGUI = true

start_food = 250
start_wood = 60
start_gas = 0
start_bone = 0
start_money = 260

start_weather = ""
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

-- Barriers only: the gas fires leap to the tree beside them every 20
-- seconds, and catch the people next to it.
ProcessFireDiffusion(20, false, true)

AddTask("TaskStopGas", 2)
AddTask("TaskStewAllFires", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk634_0")
AddTalkMessage(1, "medic", "Talk634_1")
AddTalk2Message(0, "chief", "Talk634_2")

-- The tap that feeds the first fire.
TrainingNodeName("tap1", "IsObjectAvailable", "IsTargetMarked", "Train634_0", "T", "", true, 1.0)
