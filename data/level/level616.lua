-- Level "616": the kennel. The kennel and the dog-food plant are rebuilt;
-- the rescue dog digs out a lost thing and brings a walker home. Every
-- global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 100
start_wood = 120
start_gas = 0
start_bone = 0
start_money = 80

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 55

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = true
MoneyHouseGranted = false

-- The people task counts the walker once he is home.
AddTask("TaskCollectible", 0)
AddTask("TaskPetShop", 1)
AddTask("TaskPeople", 1)

AddTalkMessage(0, "chief", "Talk616_0")
AddTalkMessage(1, "medic", "Talk616_1")

-- The kennel first; then the hidden thing, once the dog can come.
TrainingNodeName("kennel1", "IsObjectAvailable", "IsTargetMarked", "Train616_0", "T", "", true, 1.0)
TrainingNodeName("find1", "IsObjectAvailable", "IsTargetMarked", "Train616_1", "B", "", true, 0)

AddTask("TaskBone", 40)
