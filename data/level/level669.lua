-- Level "669": the last evacuation, the end of the extra game. At night on
-- the island's airfield: the radar station repaired, the leaking tap that
-- holds the stone on the road closed, the generator run at night to drive
-- the swarm off the apron road and light the beacon, and the plane lands
-- for the fourteen people waiting on the apron. Cannot be lost. Every global the level's set-up reads
-- is set here.

ShowLevelGUI = true

start_food = 300
start_wood = 180
start_gas = 160
start_bone = 0
start_money = 260

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 95

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

SetNightParams(8, 40)

AddTask("TaskRadar", 1)
AddTask("TaskStopGas", 1)
AddTask("TaskEvacuatePeopleOnPlane", 14)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk669_0")
AddTalkMessage(1, "medic", "Talk669_1")
AddTalkMessage(0, "chief", "Talk669_2")
AddTalk2Message(0, "chief", "Talk669_3")
