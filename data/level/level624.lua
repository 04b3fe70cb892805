-- Level "624": the cliff lift. The lift station rebuilt, its lift fetches
-- the four climbers down from the ledge one at a time, and the road is
-- open to the exit. All four brought down earn the level's badge. Cannot
-- be lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 140
start_gas = 320
start_bone = 0
start_money = 0

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 70

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskEvacuatePeopleOnLift", 4)
AddTask("TaskLiftbase", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk624_0")
AddTalkMessage(1, "medic", "Talk624_1")

-- The lift station first: its lift rides once it stands.
TrainingNodeName("liftbase1", "IsObjectAvailable", "IsTargetMarked", "Train624_0", "T", "", true, 1.0)
-- A climber on the ledge: the lift fetches one at a time.
TrainingNodeName("climber1", "IsObjectAvailable", "IsTargetMarked", "Train624_1", "B", "", true, 0)
