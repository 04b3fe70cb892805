-- Level "629": the longest night. A special-rules level: at night only what
-- a burning bonfire lights can be ordered. The campfire must burn while the
-- workers free the two fishermen; the tree is cleared, and at night, in the
-- light of the bonfire, the transformer is switched on, which lifts the
-- darkness off the shore road and lights the lighthouse. The level is lost
-- when the campfire goes cold while they wait. Every global the level's
-- set-up reads is set here.

ShowLevelGUI = true

start_food = 300
start_wood = 80
start_gas = 0
start_bone = 0
start_money = 200

start_weather = "snow"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 35

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

-- Six seconds of dusk from the first order, then twenty-four of night.
SetNightParams(6, 24)

-- The people task counts the two fishermen.
AddTask("TaskTransformator", 1)
AddTask("TaskPeople", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk629_0")
AddTalkMessage(1, "medic", "Talk629_1")

-- The campfire, as soon as the level starts: until a worker is on his way.
TrainingNodeName("campfire", "IsBonfireStoped", "IsBonfireStarted", "Train629_0", "T", "", true, 1.0)
-- At nightfall, the bonfire by the transformer.
TrainingNodeName("bonfire1", "IsNightAndBonfireStoped", "IsBonfireStarted", "Train629_1", "T", "", true, 0)
