-- Level "620": the flooded fields. Three heliports rebuilt, their
-- helicopters fly the three farmers off their islands in the flood, the
-- derrick rebuilt for gas, and the road open to the exit. Three
-- helicopters in the air at once, with three stars, earn the level's
-- badge. Cannot be lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 260
start_gas = 520
start_bone = 0
start_money = 60

start_weather = "shine"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 80

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = true
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

-- The people task counts the three farmers.
AddTask("TaskPeople", 3)
AddTask("TaskGasStation", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk620_0")
AddTalkMessage(1, "medic", "Talk620_1")
AddTalkMessage(0, "chief", "Talk620_2")

-- The heliport first: its helicopter flies in once it stands.
TrainingNodeName("heliport1", "IsObjectAvailable", "IsTargetMarked", "Train620_0", "T", "", true, 1.0)
-- A farmer on an island: only a helicopter reaches him.
TrainingNodeName("farmer1", "IsObjectAvailable", "IsTargetMarked", "Train620_1", "B", "", true, 0)

-- The farmers' stores: the helicopters fetch them too.
TrainingNodeName("bale1", "IsObjectAvailable", "IsTargetMarked", "Train620_bale", "B", "", true, 0)
