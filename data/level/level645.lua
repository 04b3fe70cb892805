-- Level "645": the winter camp. Two camp fires keep two herders alive
-- while the workers break through the drift and the fallen firs, free the
-- one and bring the medic to the other. The fire by the tents starts burnt
-- low. The level is lost when a fire goes cold while they wait; a fire
-- once tended and let go out costs the camp's badge. Every global the
-- level's set-up reads is set here.

ShowLevelGUI = true

start_food = 360
start_wood = 80
start_gas = 0
start_bone = 0
start_money = 220

start_weather = "snow"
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

-- The people task counts the freed herder; the cured one is the medic's
-- task.
AddTask("TaskPeople", 1)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk645_0")
AddTalkMessage(1, "medic", "Talk645_1")

-- The fire burnt low, as soon as the level starts: until a worker is on
-- his way.
TrainingNodeName("campfire1", "IsBonfireStoped", "IsBonfireStarted", "Train645_0", "T", "", true, 1.0)
