#pragma once

// Small framed texts that a scene shows next to an object (a price, a
// yield, a hint), faded in and out by the scene's play tick and drawn over
// the scene. The look comes from two GUI controls: a label gives the font,
// text colour, alignment and text rectangle, a frame the nine-part frame
// around it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"

namespace qim {
class cTexture;
}

// A popup as the scene hands it out: an id that the scene looks up again on
// every use, so a handle kept after its popup went (hidden, or the level
// cleared) finds nothing. 0 is no popup.
typedef intptr_t HintPopupHandle;
const HintPopupHandle kNoHintPopup = 0;

// The point a popup is shown at (x, y) and the shift added to it (dx, dy):
// for an object its frame rectangle, so that the popup appears at the
// rectangle's top-right corner.
struct HintAnchor {
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
};

struct HintPopup {
    // The wrapped lines, colour codes kept, and each one's position
    // relative to the popup's text origin.
    std::vector<std::string> m_vLines;
    std::vector<qim::vec2> m_vOffsets;
    qim::sTextRect m_TextBox;
    float m_fAlpha = 0.0f;
    float m_fFadeSpeed = 1.0f; // +1 fading in, -1 fading out
    HintAnchor m_Anchor;
    // 0 once hidden: the popup fades out on its own.
    HintPopupHandle m_hHandle = kNoHintPopup;
};

struct HintPopupStyle {
    std::shared_ptr<qim::cFont> m_pFont; // null: no style set, no popups
    uint32_t m_uTextColor = 0xFFFFFFFFu;
    int32_t m_iAlign = 9; // left and top
    qim::sRectF m_TextRect = {0.0f, 0.0f, 0.0f, 0.0f};
    std::shared_ptr<qim::cTexture> m_pFrameTexture;
    qim::sRectF m_FrameRect = {0.0f, 0.0f, 0.0f, 0.0f};
    qim::sRectF m_FrameUV = {0.0f, 0.0f, 0.0f, 0.0f};
    qim::vec2 m_Border = {0.0f, 0.0f};
    qim::vec2 m_UVBorder = {0.0f, 0.0f};
};

// Wraps the text in the style's font (by characters when the engine core
// wraps that way, else by words) and places each line: the first line is
// the highest, centred or right-aligned within the block as the style asks.
void LayOutHintPopup(HintPopup& popup, const HintPopupStyle& style, const std::string& text);
