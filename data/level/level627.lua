-- Level "627": the growing street. The first house is made bigger through
-- its upgrade menu, the second is rebuilt and a third built on the plot,
-- the money bonus hurries the income, and the money is saved up while the
-- road is cleared. Every build and every upgrade earns the level's badge.
-- Cannot be lost. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 100
start_wood = 400
start_gas = 0
start_bone = 0
start_money = 100

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 35

-- Houses go up to their second upgrade.
BuildMaxUp = 2
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskHouse", 3)
AddTask("TaskMoney", 150)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk627_0")
AddTalkMessage(1, "medic", "Talk627_1")

-- The built house: a click opens its menu, whose first button upgrades it.
TrainingNodeName("house1", "IsObjectAvailable", "IsTargetMarked", "Train627_0", "T", "", true, 1.0)

-- The sawmill by the road: once its upgrade can be paid, the arrow leads
-- into its menu to the upgrade button.
TrainingNodeName("upgrade", "IsUpgradeStarted607", "IsUpgradeFinished607", "Train627_upgrade", "T", "", true, 0)
