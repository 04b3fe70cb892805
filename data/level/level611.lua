-- Level "611": night on the gas field. Two gas taps to close and the way to
-- clear; the night comes early, and in the dark only what a burning bonfire
-- lights can be ordered. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 230
start_wood = 40
start_gas = 0
start_bone = 0
start_money = 120

-- No sun over the field: the night comes soon.
start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 50

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = true
DogFoodGranted = false
MoneyHouseGranted = false

-- Day and night, in seconds, from the player's first order: a short day,
-- then a long night.
SetNightParams(8, 25)

AddTask("TaskStopGas", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk611_0")
AddTalkMessage(1, "medic", "Talk611_1")
AddTalkMessage(0, "chief", "Talk611_2")

-- When the first night has fallen and the bonfire by the far tap is cold:
-- light it. The step ends once a worker is on his way to it, on a click on
-- the text or a key.
TrainingNodeName("bonfire2", "IsNightAndBonfireStoped", "IsBonfireStarted", "Train611_0", "T", "", true, 0)

AddTask("TaskSticker", 0)

-- The sticker by the base: the first one of the campaign.
TrainingNodeName("sticker1", "IsObjectAvailable", "IsTargetMarked", "Train611_sticker", "B", "", true, 0)
-- When the night falls.
TrainingNodeControl("level", "time", "IsNight", "", "Train611_night", "T", "BL", true, 0)
