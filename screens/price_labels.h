#pragma once

// Prices that the shop windows show in their labels, read back as numbers
// by the windows that compare them with the player's stars or gold.

#include <cstdint>
#include <string>
#include <vector>

namespace qim {
class cCtrl;
}

// The label's shown text as a whole decimal number (blanks around it
// allowed). Any other text gives false with a warning naming the control:
// such an item counts as not for sale, never as free.
bool ReadPriceLabel(const qim::cCtrl* ctrl, uint32_t& price);

struct sPriceLabel {
    std::string m_sWindow;
    std::string m_sControl;
};

// The cheapest price over the labels, each looked up with logging; missing
// and unreadable ones are left out. The first price read starts the
// minimum, a smaller one replaces it, and a 0 is replaced by the next price
// read. 0 when none was read.
uint32_t CheapestLabelPrice(const std::vector<sPriceLabel>& labels);
