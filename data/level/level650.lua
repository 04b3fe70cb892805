-- Level "650": the crash in the pines. The rescue dog searches the two
-- halves of the wrecked plane (eighty bones each, and the stock holds just
-- enough), the medic treats the pilot found hurt under the cabin, and the
-- workers clear the forest road to the exit. The forester's hut is empty:
-- a search there leaves too few bones for the tail. Cannot be lost. Every
-- global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 40
start_gas = 0
start_bone = 160
start_money = 200

start_weather = "rain"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 45

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskSearchAirplaneRuins", 2)
AddTask("TaskMedic", 1)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk650_0")
AddTalkMessage(1, "medic", "Talk650_1")
