-- Level "603": stones on the road. A boulder and a fallen tree block the one road; the
-- workers clear both and open the way to the exit.

ShowLevelGUI = true

start_food = 120
start_wood = 0
start_gas = 0
start_bone = 0
start_money = 100

start_weather = ""
ambient_music = "music11"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 30

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk603_hut")

-- Against the clock (every mode but the relaxed one): the clock.
TrainingNodeControl("level", "time", "IsGameModeTimed", "", "Train603_clock", "T", "BL", true, 1.0)
