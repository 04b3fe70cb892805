-- Level "601": the crossroads. The workers round the fallen tree by the
-- loop, rebuild the house up the branch and open the way to the exit.

ShowLevelGUI = true

start_food = 100
start_wood = 40
start_gas = 0
start_bone = 0
start_money = 150

start_weather = ""
ambient_music = "music1"
max_time = 180

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = false
SawmillGranted = true
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskFreeWay", 1)
AddTask("TaskHouse", 1)

AddTalkMessage(0, "chief", "Talk601_0")
AddTalkMessage(1, "medic", "Talk601_1")
