#pragma once

// Quantities of the game's resources, one count per kind in the order food,
// wood, money, gas, bone: a price, a yield, a stock, a shortfall. Sized by
// the application's resource count; amounts may be negative. Shown as text
// with the resource's icon glyph after each number.

#include <cstdint>
#include <string>
#include <vector>

enum ResourceKind : int32_t {
    RESOURCE_FOOD = 0,
    RESOURCE_WOOD = 1,
    RESOURCE_MONEY = 2,
    RESOURCE_GAS = 3,
    RESOURCE_BONE = 4,
};

// The icon glyph of a kind as UTF-8 (the game's fonts draw these code points
// as the icons); "" for a kind without one.
const char* GetResourceGlyph(int kind);

class ResourceAmounts {
public:
    // All zero, as long as the application's resource count.
    ResourceAmounts();

    // A new vector of the resource count's length from the first count
    // values (missing ones are 0).
    void Assign(const int32_t* amounts, int count);
    // Every entry 0; the length stays.
    void Clear();
    // Every entry is 0 (also for length 0).
    bool IsEmpty() const;
    // Entry i is min(0, this i - other i): what this lacks to cover other.
    ResourceAmounts GetShortfall(const ResourceAmounts& other) const;
    // Each non-zero amount as its magnitude and glyph; coloured, a negative
    // number is red and every glyph white. The sign is never printed.
    std::string ToText(bool coloured) const;
    // Each non-zero price entry, red where the stock is below it.
    std::string ToPriceText(const ResourceAmounts& stock) const;

    int GetCount() const { return static_cast<int>(m_vAmounts.size()); }
    // 0 for an index the vector does not have.
    int32_t Get(int kind) const;
    // Ignored for an index the vector does not have.
    void Set(int kind, int32_t amount);

    bool operator==(const ResourceAmounts& other) const { return m_vAmounts == other.m_vAmounts; }
    bool operator!=(const ResourceAmounts& other) const { return m_vAmounts != other.m_vAmounts; }

    std::vector<int32_t> m_vAmounts;
};
