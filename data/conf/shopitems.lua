-- The shop's upgrades: the factor of a single bought item, and the factor
-- that replaces it for every item of a group bought whole. Group 0 is the
-- workers' speed and work, group 1 the fires and cures, group 2 the
-- vehicles and services, group 3 the air drops, the crane and the
-- generators. Every factor is above 1, so that every purchase helps: speeds,
-- work rates and charging grow with it, and the bonfires' cooling, the
-- fire's spreading and the cure's countdown are slowed by it.

bonus_item_coeff0 = 1.2   -- worker walking speed
bonus_item_coeff1 = 1.2   -- worker work rate
bonus_item_coeff2 = 1.2   -- worker work rate on barriers
bonus_item_coeff3 = 1.5   -- bonfires burn down slower
bonus_item_coeff4 = 1.25  -- fire spreads slower
bonus_item_coeff5 = 1.25  -- the cure at the plane's medic place lasts longer
bonus_item_coeff6 = 1.2   -- vehicle speed
bonus_item_coeff7 = 1.2   -- firefighter, medic and cop speed
bonus_item_coeff8 = 1.2   -- rescue dog work rate
bonus_item_coeff9 = 1.3   -- packages fall faster
bonus_item_coeff10 = 1.2  -- crane work rate
bonus_item_coeff11 = 1.3  -- generators charge faster

bonus_group_coeff0 = 1.4
bonus_group_coeff1 = 1.6
bonus_group_coeff2 = 1.4
bonus_group_coeff3 = 1.5
