/*
 * Turns the text a control displays into a 32-bit price and finds the smallest price among several
 * controls. Reading goes in two steps: the text is taken according to the control's type, then
 * parsed strictly. A failure at either level skips that label and does not stop the search.
 */
#include "screens/price_labels.h"

#include "app/gui_lookup.h"
#include "engine/ctrl.h"
#include "engine/ctrl_button.h"
#include "engine/ctrl_label.h"
#include "engine/log.h"
#include "screens/base_wf.h"

namespace {

// Labels and buttons give the text they display; other controls fall back to their localized
// source text.
std::string ShownText(const qim::cCtrl* ctrl) {
    if (const qim::cLabelCtrl* label = dynamic_cast<const qim::cLabelCtrl*>(ctrl))
        return label->GetShownText();
    if (const qim::cButtonSysCtrl* button = dynamic_cast<const qim::cButtonSysCtrl*>(ctrl))
        return button->GetCaption().GetShownText();
    return LocalizedSourceText(ctrl);
}

bool ParseWholeNumber(const std::string& text, uint32_t& value) {
    size_t begin = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    // Empty or all-blank text has no first character to start from and is no number.
    if (begin == std::string::npos)
        return false;
    uint64_t number = 0;
    for (size_t i = begin; i <= end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<uint64_t>(c - '0');
        // Testing after each digit keeps the 64-bit sum from overflowing however long the text is.
        // 4294967295 passes, 4294967296 is refused, and value is written only on success.
        if (number > 0xFFFFFFFFull)
            return false;
    }
    value = static_cast<uint32_t>(number);
    return true;
}

} // namespace

bool ReadPriceLabel(const qim::cCtrl* ctrl, uint32_t& price) {
    // A null control fails without the warning below, which needs a control to name.
    if (!ctrl)
        return false;
    const std::string text = ShownText(ctrl);
    if (ParseWholeNumber(text, price))
        return true;
    qim::Log("Price", QIM_LOG_WARNING, "The price '%s' of %s is not a number: the item is not for sale", text,
             ctrl->GetName());
    return false;
}

uint32_t CheapestLabelPrice(const std::vector<sPriceLabel>& labels) {
    uint32_t cheapest = 0;
    for (const sPriceLabel& label : labels) {
        uint32_t price = 0;
        if (!ReadPriceLabel(FindControl(label.m_sWindow, label.m_sControl, true), price))
            continue;
        if (cheapest == 0 || price < cheapest)
            cheapest = price;
    }
    return cheapest;
}
