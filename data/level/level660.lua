-- Level "660": the aftershock. The rescue dog searches three ruins of the quay
-- road, the firefighters fight the two burning houses before the fire
-- leaps to the shed where a dockhand is tied up, the medic treats the one
-- found hurt, and the workers clear the road. Can be lost by the fire.
-- Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 300
start_wood = 40
start_gas = 0
start_bone = 120
start_money = 300

start_weather = ""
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

ProcessFireDiffusion(15, true, true)

AddTask("TaskSearchRuins", 3)
AddTask("TaskStewAllFires", 1)
AddTask("TaskMedic", 1)
AddTask("TaskPeople", 3)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk660_0")
AddTalkMessage(1, "medic", "Talk660_1")
