-- Level "659": the last train from the valley. The villagers gather on
-- the platform while the forest burns above them; the train comes when
-- the stock holds the 80 gas of its run, and takes up to ten aboard. The
-- player gathers the gas drums when the crowd is full. Cannot be lost:
-- the four drums pay two runs, so gas fetched too early costs time. Every
-- global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 40
start_gas = 0
start_bone = 0
start_money = 100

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

AddTask("TaskEvacuatePeopleOnTrain", 10)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk659_0")
AddTalkMessage(1, "medic", "Talk659_1")
