-- Level "604": the bats. Behind the fallen tree a ruined sawmill and a ruined house
-- wait; a stone bars the way to the exit, and two flocks of bats roost over the
-- road until the transformator up the branch is switched on.

ShowLevelGUI = true

start_food = 80
start_wood = 100
start_gas = 0
start_bone = 0
start_money = 150

start_weather = ""
ambient_music = "music11"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 45

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = false
SawmillGranted = true
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskBat", 2)
AddTask("TaskSawmill", 1)
AddTask("TaskHouse", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk604_0")
AddTalkMessage(1, "medic", "Talk604_1")

