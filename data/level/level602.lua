-- Level "602": two banks. The broken bridge is mended, a burger stand goes
-- up on the building site, and the house on the far bank is rebuilt.

ShowLevelGUI = true

start_food = 60
start_wood = 150
start_gas = 0
start_bone = 0
start_money = 200

start_weather = "rain"
ambient_music = "music41"
max_time = 240

BuildMaxUp = 2
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = true
SawmillGranted = true
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskFreeWay", 1)
AddTask("TaskHouse", 1)
AddTask("TaskBurger", 1)

AddTalkMessage(0, "chief", "Talk602_0")
AddTalkMessage(1, "medic", "Talk602_1")
AddTalkMessage(0, "chief", "Talk602_2")
