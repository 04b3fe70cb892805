#pragma once

// The pages of the extra content that show the entry chosen last: the
// level guide "levelGuide" (picture, starting resources, walkthrough, the
// player's stars and best time, the target time; opened from the pause
// menu it shows the level being played and returns to it), the personage
// guide "persGuide" and the full-size picture "imagePreview".

#include <cstdint>
#include <string>

#include "screens/base_wf.h"

class cSmoothListCtrl;

namespace qim {
class cCtrl;
class cSliderSysCtrl;
} // namespace qim

// A list with its slider: the wheel and the slider move the list, the
// slider's top standing for the list's top.
struct sGuideScroll {
    cSmoothListCtrl* m_pList = nullptr;
    qim::cSliderSysCtrl* m_pSlider = nullptr;

    // True when the message was the wheel or the slider.
    bool Follow(int kind, intptr_t a, intptr_t b, const qim::cWindow* window);
    // After a page is built: at the top, the slider over the whole range.
    void Reset();
};

// The entry before or after the chosen one, wrapping round the guide's
// entry count.
int32_t StepGuideEntry(int32_t entry, int32_t step, int32_t count);

class cLevelGuideWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

private:
    void Build(qim::cWindow* window);
    void Step(qim::cWindow* window, int32_t step);

    qim::cCtrl* m_pPrev = nullptr;
    qim::cCtrl* m_pNext = nullptr;
    qim::cCtrl* m_pTime = nullptr;
    qim::cCtrl* m_pNeedTime = nullptr;
    qim::cCtrl* m_apStars[3] = {nullptr, nullptr, nullptr};
    sGuideScroll m_Scroll;
};

class cPersGuideWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

private:
    void Build(qim::cWindow* window);

    sGuideScroll m_Scroll;
};

class cImagePreviewWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

private:
    cSmoothListCtrl* m_pList = nullptr;
};

// Replaces the preview picture with the file, registered as
// "artpreview_<chosen entry>" and loaded now.
void LoadArtPreview(const std::string& path);
// "%i:%02i" of whole minutes and seconds.
std::string GuideTimeText(float seconds);
