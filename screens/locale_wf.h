#pragma once

// The language window "locale", opened by the options' "btLang": one link
// per language the data set ships ("lnk_" and the locale's name, made by
// its script); a click on one switches the texts to it, keeps it in the
// settings and goes back to the options, as "btBack" and Escape do.

#include <string>

#include "screens/base_wf.h"

class cLocaleWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // The locale a link of that name chooses; empty for any other control.
    static std::string LocaleOfLink(const std::string& control);

private:
    void Back();

    int32_t m_iMode = 0;
};
