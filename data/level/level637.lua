-- Level "637": the robbers' quarry. The police station is rebuilt and its
-- cop drives the two robbers off the road, a worker carries the dynamite
-- from the shed to the boulder, the quarryman's house is rebuilt, and the
-- road is open to the exit. The den sends a robber to rob the old sawmill
-- every 12 s while one is at home: the cop drives him off it, which costs
-- 100 money; the marauder task counts all three robbers, none standing on
-- the road or sitting in the sawmill. Cannot be lost. Every global the
-- level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 140
start_gas = 0
start_bone = 0
start_money = 320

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

AddTask("TaskMarauder", 3)
AddTask("TaskHouse", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk637_0")
AddTalkMessage(1, "medic", "Talk637_1")
AddTalkMessage(0, "chief", "Talk637_den")

-- The dynamite in the shed.
TrainingNodeName("dynamite1", "IsObjectAvailable", "IsTargetMarked", "Train637_0", "T", "", true, 1.0)

-- Once the path to the dynamite store is clear.
TrainingNodeControl("level", "time", "IsBarrierDynamiteAvailable", "", "Train637_path", "T", "BL", true, 0)
