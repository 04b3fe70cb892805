#pragma once

// The shop's twelve upgrades in four groups of three. A bought item is the
// string "yes" under "btBuyItem<i>" in the active player's data; its factor
// is the script global "bonus_item_coeff<i>", and once all three items of a
// group are bought, "bonus_group_coeff<g>" replaces the item factors of that
// group. Nothing is cached: a purchase takes effect at the next call, in
// every level.

#include <cstdint>

enum ShopBonusItem : int32_t {
    SHOP_WORKER_SPEED = 0,        // 220 x c units/s
    SHOP_WORKER_WORK_RATE = 1,    // on objects that are neither barriers nor items
    SHOP_WORKER_BARRIER_RATE = 2, // on barriers
    SHOP_BONFIRE_BURNING = 3,     // burns down by 0.001 / c a tick
    SHOP_FIRE_SPREAD = 4,         // time step x c
    SHOP_MEDIC_PLACE_CURE = 5,    // (1/30) / c a tick
    SHOP_VEHICLE_SPEED = 6,       // boat 80, helicopter 190, off-road car and crane 100, plane 220
    SHOP_SERVICE_SPEED = 7,       // firefighter, medic and cop: 170 x c units/s
    SHOP_RESCUE_DOG_RATE = 8,
    SHOP_PACKAGE_FALL = 9, // 50 x c units/s
    SHOP_CRANE_RATE = 10,
    SHOP_GENERATOR_CHARGE = 11, // c / 30 a tick
    SHOP_BONUS_ITEM_COUNT = 12,
};

const int32_t kShopBonusGroupCount = 4;
const int32_t kShopItemsPerGroup = 3;

// All three items of the group bought; a group outside 0..3 is group 0.
bool IsBonusGroupBought(int32_t group);
// The factor of the item: its group's factor when the group is complete,
// else its own when bought, else 1. A global that is not a number reads 1.
float GetBonusCoeff(int32_t item);
