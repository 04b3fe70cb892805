-- Level "649": the night of the falling stars, the last level of the main
-- game. The road's fir and stone cleared and the two hikers freed by day;
-- every 40 seconds a meteor shower sets the valley's two fallen firs on
-- fire and the ground shakes; the firefighters put them out before the
-- fire leaps to the cabin where the first hiker was tied up. At nightfall
-- the snow rests and the generator can run: it drives the swarm off the
-- last road. The level is lost when the fire reaches someone. Every global
-- the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 320
start_wood = 0
start_gas = 40
start_bone = 0
start_money = 400

start_weather = "snow"
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 120

BuildMaxUp = 0
BuildDestroyEnabled = false
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = false

-- Trees and buildings burn; a fire that leaps to someone ends the level.
ProcessFireDiffusion(14, true, true)

-- Night falls 44 seconds into the play: after the first shower.
SetNightParams(44, 30)

AddTask("TaskStewAllFires", 1)
AddTask("TaskPeople", 2)
AddTask("TaskFreeWay", 1)

AddTalkMessage(0, "chief", "Talk649_0")
AddTalkMessage(0, "chief", "Talk649_1")
AddTalkMessage(1, "chief", "Talk649_2")

