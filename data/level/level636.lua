-- Level "636": the night of the bats. A special-rules level: at night only
-- what a burning bonfire lights can be ordered. The workers clear the tree
-- and the big rock, switch the tripped transformer on, which lights the
-- dark road and the lighthouse and drives the bats off, and reach the exit.
-- Cannot be lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 210
start_wood = 50
start_gas = 0
start_bone = 0
start_money = 270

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

-- Eight seconds of day from the first order, then twenty of night.
SetNightParams(8, 20)

AddTask("TaskBat", 2)
AddTask("TaskTransformator", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk636_0")
AddTalkMessage(1, "medic", "Talk636_1")

-- At nightfall, the bonfire by the big rock.
TrainingNodeName("bonfire1", "IsNightAndBonfireStoped", "IsBonfireStarted", "Train636_0", "T", "", true, 0)
