#pragma once

// A window's layout as a player meets it, read from the rectangles of its
// shown controls: captions inside their buttons, texts inside their boxes,
// an item's controls inside the item's frame, and nothing laid over a
// button. Each check lists what it finds wrong, one line each.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ctrl.h"
#include "engine/ctrl_button.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_textbox.h"
#include "engine/font.h"
#include "engine/window.h"

namespace layout_test {

// Room for the rounding of a glyph's quad to whole units.
constexpr float kSlack = 1.0f;

inline bool Shown(const qim::cCtrl* ctrl) { return ctrl && ctrl->TestFlags(qim::CTRL_VISIBLE); }

inline bool Inside(const qim::sRectF& inner, const qim::sRectF& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

inline bool Overlap(const qim::sRectF& a, const qim::sRectF& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

inline std::string Describe(const qim::sRectF& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + ", " + std::to_string(static_cast<int>(r.height)) + ")";
}

// The measured text of a label, a text box's every line, a button's
// caption: each inside the room its control gives it.
inline std::vector<std::string> TextsOutsideTheirRoom(const qim::cWindow& window) {
    std::vector<std::string> faults;
    for (const qim::cCtrl* ctrl : window.m_vControls) {
        if (!Shown(ctrl))
            continue;
        const std::string where = window.m_sName + "/" + ctrl->GetName();
        if (const auto* button = dynamic_cast<const qim::cButtonSysCtrl*>(ctrl)) {
            const qim::cLabelCtrl& caption = button->GetCaption();
            const qim::sRectF frame = button->GetRect();
            const qim::vec2 border = button->GetFramePart().GetBorder();
            const qim::sRectF room{frame.x + border.x, frame.y, frame.width - 2.0f * border.x, frame.height};
            if (!caption.GetShownText().empty() && caption.GetFont() && !Inside(caption.GetTextRect(), room))
                faults.push_back(where + ": the caption \"" + caption.GetShownText() + "\" " +
                                 Describe(caption.GetTextRect()) + " runs over its button " + Describe(room));
        } else if (const auto* box = dynamic_cast<const qim::cTextBoxSysCtrl*>(ctrl)) {
            for (size_t i = 0; i < box->GetLines().size(); ++i) {
                const qim::sRectF line = box->GetLineRect(static_cast<int>(i));
                if (line.width > 0.0f && !Inside(line, box->GetRect()))
                    faults.push_back(where + ": the line \"" + box->GetLines()[i] + "\" " + Describe(line) +
                                     " runs out of its box " + Describe(box->GetRect()));
            }
        } else if (const auto* label = dynamic_cast<const qim::cLabelCtrl*>(ctrl)) {
            if (!label->GetShownText().empty() && label->GetFont() && !Inside(label->GetTextRect(), label->GetRect()))
                faults.push_back(where + ": the text \"" + label->GetShownText() + "\" " +
                                 Describe(label->GetTextRect()) + " runs out of its box " + Describe(label->GetRect()));
        }
    }
    return faults;
}

// Every shown control named with one of the prefixes and the item's number
// inside the shown frame of the item.
inline std::vector<std::string> ItemPartsOutsideTheFrame(const qim::cWindow& window, const std::string& frame,
                                                         const std::vector<std::string>& parts, int item) {
    std::vector<std::string> faults;
    const std::string number = std::to_string(item);
    const qim::cCtrl* box = window.FindControl(frame + number);
    if (!Shown(box))
        return {window.m_sName + ": no frame " + frame + number};
    for (const std::string& part : parts) {
        const qim::cCtrl* ctrl = window.FindControl(part + number);
        if (!ctrl)
            faults.push_back(window.m_sName + ": item " + number + " has no " + part);
        else if (Shown(ctrl) && !Inside(ctrl->GetRect(), box->GetRect()))
            faults.push_back(window.m_sName + "/" + part + number + " " + Describe(ctrl->GetRect()) +
                             " is not inside " + frame + number + " " + Describe(box->GetRect()));
    }
    return faults;
}

// Shown controls that are no frames do not overlap one another, and
// nothing drawn after a button lies over it; frames stand behind what they
// hold, and the window's panel ("back") behind everything.
inline std::vector<std::string> Overlaps(const qim::cWindow& window) {
    std::vector<std::string> faults;
    const std::vector<qim::cCtrl*>& all = window.m_vControls;
    auto isFrame = [](const qim::cCtrl* c) {
        return dynamic_cast<const qim::cFrameCtrl*>(c) != nullptr && !dynamic_cast<const qim::cButtonSysCtrl*>(c);
    };
    for (size_t i = 0; i < all.size(); ++i) {
        if (!Shown(all[i]) || all[i]->GetName() == "back")
            continue;
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (!Shown(all[j]) || all[j]->GetName() == "back")
                continue;
            const bool overButton = dynamic_cast<const qim::cButtonSysCtrl*>(all[i]) != nullptr;
            if ((isFrame(all[i]) || isFrame(all[j])) && !overButton)
                continue;
            if (Overlap(all[i]->GetRect(), all[j]->GetRect()))
                faults.push_back(window.m_sName + ": " + all[j]->GetName() + " " + Describe(all[j]->GetRect()) +
                                 " lies over " + all[i]->GetName() + " " + Describe(all[i]->GetRect()));
        }
    }
    return faults;
}

inline std::string Lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults)
        out += f + "\n";
    return out;
}

} // namespace layout_test
