-- Level "654": the mill race. The seaport rebuilt and its boat to the
-- three in the river, the derrick rebuilt for the gas the boat burns, the
-- rescue dog to the fallen mill and the medic to the miller it finds, the
-- road cleared to the exit. Cannot be lost. Every global the level's
-- set-up reads is set here.

ShowLevelGUI = true

start_food = 120
start_wood = 200
start_gas = 120
start_bone = 40
start_money = 160

start_weather = "rain"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 90

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskEvacuatePeopleOnBoat", 3)
AddTask("TaskSearchRuins", 1)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk654_0")
AddTalkMessage(1, "medic", "Talk654_1")
