-- Level "619": fire in the village. The firefighters put out every fire
-- before it spreads to the camper by the wood, the camper is freed and the
-- road cleared. The level is lost when the fire catches a
-- person. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 80
start_gas = 0
start_bone = 0
start_money = 400

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 30

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = true

-- The fire spreads every 15 seconds to buildings and barriers that touch a
-- burning one, and catches the people next to it.
ProcessFireDiffusion(15, true, true)

-- The people task counts the camper.
AddTask("TaskStewAllFires", 1)
AddTask("TaskPeople", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk619_0")
AddTalkMessage(1, "medic", "Talk619_1")

-- The burning tree by the camper, once the way to it is open.
TrainingNodeName("fire_tree", "IsObjectAvailable", "IsTargetMarked", "Train619_0", "T", "", true, 1.0)
