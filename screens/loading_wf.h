#pragma once

// The window function of the start-up loading window "loading": its
// background, the ring its progress fills as a pie and one of the loading
// pictures, the next one each time the window opens. The pictures are
// registered when the window is made but held in memory only while it is
// shown.

#include "engine/window.h"

namespace qim {
class cCtrl;
}

class cLoadingWF : public qim::cWindowFunction {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // Decodes ahead the pictures that the next showing of the window loads
    // (engine/file_prefetch.h); before the window is made, those of its
    // first showing. Pictures shown now are not decoded again.
    static void PrefetchNextShowing();

    int GetPictureCount() const { return m_iPictureCount; }
    int GetCurrentPicture() const { return m_iCurrentPicture; }

private:
    // What this showing loads, decoded ahead.
    void PrefetchShowing() const;
    // Every texture of the window wanted or not, brought in line at once.
    void ApplyTextures(bool wanted);

    int m_iPictureCount = 0;
    int m_iCurrentPicture = 0;
    qim::cCtrl* m_pPicture = nullptr;
};
