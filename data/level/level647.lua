-- Level "647": the cliff quarry. The rescue dog searches the buried sheds,
-- the crane lifts the slab off the road, the dynamite moves the boulder
-- and the cable lift brings the surveyor down from the cliff top. Cannot
-- be lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 40
start_gas = 200
start_bone = 120
start_money = 200

start_weather = ""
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

AddTask("TaskEvacuatePeopleOnLift", 1)
AddTask("TaskCrane", 1)
AddTask("TaskSearchRuins", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk647_0")
AddTalkMessage(1, "chief", "Talk647_1")

-- The surveyor on the cliff: the lift is new.
TrainingNodeName("surveyor", "IsObjectAvailable", "IsTargetMarked", "Train647_0", "T", "", true, 1.0)
