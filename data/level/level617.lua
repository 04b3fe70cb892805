-- Level "617": snowbound. Two hikers tied up beyond the drifts depend on
-- the camp's bonfire: it must burn while the workers clear the road and
-- free them. The level is lost when it goes cold while they wait. Every
-- global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 280
start_wood = 80
start_gas = 0
start_bone = 0
start_money = 80

start_weather = "snow"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 45

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

-- The people task counts the two hikers once home.
AddTask("TaskPeople", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk617_0")
AddTalkMessage(1, "medic", "Talk617_1")

-- The bonfire, as soon as the level starts: until a worker is on his way.
TrainingNodeName("campfire", "IsBonfireStoped", "IsBonfireStarted", "Train617_0", "T", "", true, 1.0)

-- The campfire lit by day, then hot enough.
TrainingNodeName("campfire", "IsNotNightAndBonfireStarted", "", "Train617_warm", "T", "", true, 0)
TrainingNodeName("campfire", "IsBonfireNotNeed", "", "Train617_hot", "T", "", true, 0)
