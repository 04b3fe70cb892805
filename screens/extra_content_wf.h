#pragma once

// The window "extraContent": five sections in one smooth list with a
// slider (the strategy guide's grid of levels, concept art, the
// soundtrack, stickers, personages) and a download of the checked
// pictures or tracks into the player's documents folder.

#include <cstdint>

#include "screens/base_wf.h"
#include "screens/guide_wf.h"

class cExtraContentWF : public cBaseWF {
public:
    static constexpr int kSections = 5;

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // Makes a section button current and fills the list; nothing for the
    // current one or a control that is no section button.
    void SelectSection(qim::cWindow* window, qim::cCtrl* button);
    void FillSection(qim::cWindow* window);

    qim::cCtrl* GetCurrentSection() const { return m_pCurrent; }

private:
    int SectionOf(const qim::cCtrl* button) const;
    void FillGuide();
    void FillLevelRows(int32_t first, int32_t end, bool extra);
    void FillPersonages();
    void Download(qim::cWindow* window);

    sGuideScroll m_Scroll;
    qim::cCtrl* m_apSections[kSections] = {};
    qim::cCtrl* m_pDownload = nullptr;
    qim::cCtrl* m_pDownloadBack = nullptr;
    qim::cCtrl* m_pDownloadNote = nullptr;
    qim::cCtrl* m_pCurrent = nullptr;
};
