-- Level "646": the market town. Houses rebuilt and raised, the old barn
-- torn down for a plot and a house on it, the storm's money gathered, and
-- the street cleared. Cannot be lost. Every global the level's set-up
-- reads is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 200
start_gas = 0
start_bone = 0
start_money = 260

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 40

BuildMaxUp = 2
-- The barn comes down from its upgrade menu and leaves its plot.
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskHouse", 3)
AddTask("TaskMoney", 300)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk646_0")
AddTalkMessage(1, "chief", "Talk646_1")

