-- Level "648": the high pastures. The heliport rebuilt, the helicopter
-- fetches the farm's dog and cat from the hilltops (eighty gas each), the
-- off-road car the shepherd from the muddy track, the rescue dog digs up
-- what he lost in the grass. Cannot be lost. Every global the level's
-- set-up reads is set here.

ShowLevelGUI = true

start_food = 200
start_wood = 100
start_gas = 560
start_bone = 120
start_money = 200

start_weather = "shine"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 60

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

AddTask("TaskAnimal", 2)
AddTask("TaskOffroad", 1)
-- Every find dug up: none left in the grass.
AddTask("TaskCollectible", 0)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk648_0")
AddTalkMessage(1, "chief", "Talk648_1")

-- The heliport first: its helicopter comes once it stands.
TrainingNodeName("heliport1", "IsObjectAvailable", "IsTargetMarked", "Train648_0", "T", "", true, 1.0)

TrainingNodeName("bonus1", "IsObjectAvailable", "IsTargetMarked", "Train648_bonus", "T", "", true, 0)
-- Once the helicopter is on its way to an animal.
TrainingNodeControl("level", "time", "IsSomeAnimalMarked", "", "Train648_animal", "T", "BL", true, 0)
