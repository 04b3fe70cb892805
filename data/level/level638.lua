-- Level "638": night at the pass. A special-rules level: at night only what
-- a burning bonfire lights can be ordered. The campfire must burn while the
-- workers break through to the two hikers, free the one and bring the
-- medic to the other, and clear the pass road. The level is lost when the
-- campfire goes cold while they wait. Every global the level's set-up
-- reads is set here.

ShowLevelGUI = true

start_food = 360
start_wood = 60
start_gas = 0
start_bone = 0
start_money = 220

start_weather = "snow"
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

-- Twenty seconds of dusk from the first order, time to clear the way to the
-- camp, then twenty-four of night.
SetNightParams(20, 24)

-- The people task counts the freed hiker; the cured one is the medic's
-- task.
AddTask("TaskPeople", 1)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk638_0")
AddTalkMessage(1, "medic", "Talk638_1")

-- The campfire, as soon as the level starts: until a worker is on his way.
TrainingNodeName("campfire", "IsBonfireStoped", "IsBonfireStarted", "Train638_0", "T", "", true, 1.0)
