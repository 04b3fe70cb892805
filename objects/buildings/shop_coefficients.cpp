/*
 * Looks up the factor of a shop upgrade in the player's profile and the script globals.
 * GetBonusCoeff derives the group from the item number and asks IsBonusGroupBought first, so a
 * complete group wins over the item's own factor.
 */
#include "objects/buildings/shop_coefficients.h"

#include <string>
#include <vector>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "engine/script.h"

namespace {

bool IsItemBought(int32_t item) {
    // Only the exact text the shop writes counts; "Yes" or 1 do not.
    const sProfileReading value =
        GetMiddleServices()->ReadProfileValue(std::vector<std::string>{FormatString("btBuyItem%i", item)});
    return value.m_sText == "yes";
}

} // namespace

bool IsBonusGroupBought(int32_t group) {
    if (group < 0 || group >= kShopBonusGroupCount)
        group = 0;
    const int32_t first = group * kShopItemsPerGroup;
    for (int32_t item = first; item < first + kShopItemsPerGroup; ++item)
        if (!IsItemBought(item))
            return false;
    return true;
}

float GetBonusCoeff(int32_t item) {
    if (item >= 0 && item < SHOP_BONUS_ITEM_COUNT) {
        // Item 7 gives 7 / 3 = group 2, which holds items 6 to 8.
        const int32_t group = item / kShopItemsPerGroup;
        if (IsBonusGroupBought(group))
            return qim::GetScriptFloat(FormatString("bonus_group_coeff%i", group).c_str(), 1.0f);
    }
    // An item number outside the groups comes here directly and can only have a factor of its own.
    if (IsItemBought(item))
        return qim::GetScriptFloat(FormatString("bonus_item_coeff%i", item).c_str(), 1.0f);
    return 1.0f;
}
