#pragma once

// The choice of who plays: the players in a list with a slider beside it,
// adding a player (at most 15), deleting one (never the last one, and only
// after a confirmation) and logging the chosen one on.

#include <cstdint>
#include <string>
#include <vector>

#include "screens/base_wf.h"

class cSmoothListCtrl;
namespace qim {
class cSliderCtrl;
}

class cProfileSelectWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // The list can hold no more players than this.
    static const unsigned int kMaxProfiles = 15;

    // The ids of the list's items, in item order.
    const std::vector<std::string>& GetIds() const { return m_vIds; }

private:
    void Refresh(qim::cWindow* window);
    void OnClick(qim::cWindow* window, intptr_t id);
    void AskToDelete();
    // The list follows the slider: the slider's top stands for the list's top.
    void ScrollListTo(float sliderValue);

    cSmoothListCtrl* m_pList = nullptr;
    qim::cSliderCtrl* m_pSlider = nullptr;
    std::vector<std::string> m_vIds;
};
