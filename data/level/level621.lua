-- Level "621": the night airstrip. The villagers gather in a crowd by the
-- airstrip; after dark the generator lights the landing beacon, the plane
-- lands and takes them aboard. The helicopter fetches the lighthouse
-- keeper, and the road is open to the exit. A plane for every night earns
-- the level's badge. Rain with lightning. Cannot be lost. Every global the
-- level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 80
start_gas = 200
start_bone = 0
start_money = 60

start_weather = "rain"
-- The first strike six seconds in; the next ones follow by themselves.
start_lightning = 6
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 55

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

-- Ten seconds of dusk after the first order, then half a minute of night.
SetNightParams(10, 30)

AddTask("TaskEvacuatePeopleOnPlane", 5)
-- The people task counts the keeper (the villagers who wait for the
-- plane do not count here).
AddTask("TaskPeople", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk621_0")
AddTalkMessage(1, "medic", "Talk621_1")
AddTalkMessage(0, "chief", "Talk621_2")

-- The beacon's generator, once it is dark.
TrainingNodeName("beacon1", "IsObjectAvailable", "IsTargetMarked", "Train621_0", "T", "", true, 0)

-- The generator running; the plane down; both at once.
TrainingNodeName("beacon1", "IsGeneratorStarted", "", "Train621_power", "T", "", true, 0)
TrainingNodeControl("level", "time", "IsPlaneOnLand", "", "Train621_landed", "T", "BL", true, 0)
TrainingNodeName("beacon1", "IsPlaneOnLandAndGeneratorStarted", "", "Train621_board", "T", "", true, 0)
