-- Level "600": the first level. The cable lift brings the third worker down
-- from the hill by itself at the start (the level's own order, which does
-- not start the clock); two workers clear the fallen tree from the road to
-- the exit. Every global the level's set-up reads is set here.

ShowLevelGUI = true

start_food = 100
start_wood = 0
start_gas = 0
start_bone = 0
start_money = 100

start_weather = ""
ambient_music = "music1"
-- Seconds for three stars; the level's limit is one and a half times it.
max_time = 120

BuildMaxUp = 1
BuildDestroyEnabled = true
DerrickGranted = false
BurgerGranted = false
SawmillGranted = false
DogFoodGranted = false
MoneyHouseGranted = true

AddTask("TaskFreeWay", 1)

-- The tutorial. First the fallen tree: the step ends once a worker is on
-- his way to it (the tree is no longer free), when the player clicks the
-- text or presses a key, or after 8 seconds; while it is shown, clicks on
-- other objects wait. Nothing comes before it, so the first order is never
-- held. Then the clock, which blocks no click: any click on an object, on
-- the text or any key ends it. Last the lift station, whose lift set out
-- at the start: it ends as the tree's does and holds other clicks too, so
-- it comes once the player has had both steps' time for the tree.
TrainingNodeName("tree1", "IsObjectAvailable", "IsTargetMarked", "Train600_0", "T", "", true, 1.0)
TrainingNodeControl("level", "time", "IsGameModeTimed", "", "Train600_1", "T", "BL", true, 0)
TrainingNodeName("liftbase1", "", "", "Train600_lift", "T", "", true, 0.5)
