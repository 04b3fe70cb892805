/*
 * Lists the players, lets one be chosen, and leads to adding or deleting. Refresh rebuilds the
 * rows from g_pMiddle's player list and keeps their ids in m_vIds, and the click handling turns
 * the selected row back into an id through that vector. List and slider run in opposite
 * directions, so positions are converted between them. Loading fails if either control is missing.
 */
#include "screens/profile_select_wf.h"

#include <cstring>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl_slider.h"
#include "engine/text_dictionary.h"
#include "platform/host/messages.h"
#include "screens/profile_add_wf.h"
#include "screens/smooth_list_ctrl.h"

namespace {

const float kItemHeight = 48.0f;
// Centred both ways.
const int32_t kItemAlign = 18;

// The wheel's delta travels as the bits of a float.
float FloatFromBits(intptr_t a) {
    const uint32_t bits = static_cast<uint32_t>(a);
    float value = 0.0f;
    // Copying the bytes gives back the same bits as a float; a cast would convert the integer's
    // value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

// The slider's upper end is the top of the list. With a maximum of 300, slider value 300 gives
// scroll position 0 and value 252 gives 48.
void cProfileSelectWF::ScrollListTo(float sliderValue) {
    if (m_pList && m_pSlider)
        m_pList->SetScrollPos(m_pSlider->GetMax() - sliderValue);
}

void cProfileSelectWF::Refresh(qim::cWindow* window) {
    if (!m_pList || !m_pSlider)
        return;
    m_vIds.clear();
    m_pList->Clear();
    const cPlayer* active = g_pMiddle->GetPlayer();
    for (const auto& entry : g_pMiddle->m_PlayerList) {
        // Taken before the id is added, so it is the number of the row about to be created. Ids
        // and rows must be filled in step, since clicks use one index for both.
        const unsigned int index = static_cast<unsigned int>(m_vIds.size());
        m_vIds.push_back(entry.first);
        // The name is only displayed, never used as a format.
        m_pList->AddCheckItem(-1, entry.second, kItemHeight, kItemAlign);
        if (active && active->GetId() == entry.first) {
            m_pList->SelectItem(index, true, false);
            m_pList->ScrollToItem(index);
        }
    }
    // Read after all rows are in and the active one is scrolled to, so the slider gets the final
    // range and position.
    const float max = m_pList->GetScrollMax();
    m_pSlider->SetRange(0.0f, max);
    m_pSlider->SetValue(max - m_pList->GetScrollPos());
    // A list that fits has nothing to scroll: a thumb would stand at the
    // slider's lower end as if the list were scrolled to its last row.
    m_pSlider->Show(max > 0.0f);
    // Without any player the program asks for one at once.
    if (m_vIds.empty())
        PostClick(window, "btAdd");
}

// Only asks the question; nothing is removed here. The last remaining player cannot be chosen for
// deletion, because a neighbour has to exist to be named along with the deleted one.
void cProfileSelectWF::AskToDelete() {
    const unsigned int count = m_pList->GetItemCount();
    if (count < 2) {
        g_pMiddle->ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK, qim::GetLocalizedText("ErrorOnePlayer"),
                                  "profile_select", nullptr);
        return;
    }
    const unsigned int selected = m_pList->FindSelected(0);
    // An index past either the list or the ids means there is no usable selection.
    if (selected >= count || selected >= m_vIds.size())
        return;
    // The row above is taken, or the row below for the first one: row 2 gives 1, row 0 gives 1.
    const unsigned int neighbour = selected == 0 ? 1 : selected - 1;
    if (neighbour >= m_vIds.size())
        return;
    const auto entry = g_pMiddle->m_PlayerList.find(m_vIds[selected]);
    const std::string name = entry != g_pMiddle->m_PlayerList.end() ? entry->second : std::string();
    // The typed name is an argument, never the format.
    const std::string text = FormatString(qim::GetLocalizedText("ConfirmDeletePlayer"), name);
    // The third argument carries both ids: with ids "a", "b", "c" and the last row selected it is
    // "delete,c,b".
    g_pMiddle->ShowMessageBox(MB_ICON_QUESTION | MB_BUTTONS_YES_NO, text,
                              "delete," + m_vIds[selected] + "," + m_vIds[neighbour], nullptr);
}

void cProfileSelectWF::OnClick(qim::cWindow* window, intptr_t id) {
    const std::string control = ControlNameAt(window, id);
    if (control == "btAdd") {
        // The limit is tested before the entry window opens, so no name is typed in vain.
        if (m_pList->GetItemCount() < kMaxProfiles)
            g_pMiddle->ShowWindow("profile_add", WINDOW_MODE_MENU);
        else
            g_pMiddle->ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK, qim::GetLocalizedText("ErrorMaxPlayerCount"),
                                      "profile_select", nullptr);
    } else if (control == "btDelete") {
        AskToDelete();
    } else if (control == "btOk") {
        const unsigned int selected = m_pList->FindSelected(0);
        // Without a valid row the window stays open. For the player already logged on,
        // SwitchPlayer returns at once and the menu still opens.
        if (selected < m_vIds.size()) {
            SwitchPlayer(m_vIds[selected]);
            g_pMiddle->ShowWindow("menu", WINDOW_MODE_MENU);
        }
    }
}

int cProfileSelectWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady() && g_pMiddle) {
        switch (kind) {
        case qim::WMSG_KEY_DOWN:
            if (a == plat::VK_RETURN || a == plat::VK_ESCAPE)
                PostClick(window, "btOk");
            break;
        case qim::WMSG_LEFT_UP:
            // A release carries 0 here; only the wheel moves the list.
            if (m_pList && m_pSlider && a != 0) {
                // Subtracting from the slider moves the list the other way, so a delta of 48
                // scrolls it down by 48 while within range. The value is read back so that the
                // list follows what the slider holds.
                m_pSlider->SetValue(m_pSlider->GetValue() - FloatFromBits(a));
                ScrollListTo(m_pSlider->GetValue());
            }
            break;
        case qim::WMSG_LOADED:
            m_pList = dynamic_cast<cSmoothListCtrl*>(FindWindowControl(window, "lstProfile"));
            m_pSlider = dynamic_cast<qim::cSliderCtrl*>(FindWindowControl(window, "slProfile"));
            // Both controls are needed together, so loading stops with an error if one is absent
            // or of another type.
            if (!m_pList || !m_pSlider)
                return ReportError(window, "List or Slider not found");
            break;
        // The rows are rebuilt each time this message comes, which picks up changes made to the
        // player list meanwhile.
        case qim::WMSG_UNCOVERED:
            Refresh(window);
            break;
        case qim::WMSG_CLICKED:
            if (m_pList && m_pSlider)
                OnClick(window, b);
            break;
        case qim::WMSG_SLIDER_MOVED:
            // The index is compared so that another slider's message would not move the list.
            if (m_pSlider && window->GetControlIndex("slProfile") == b)
                ScrollListTo(static_cast<float>(a));
            break;
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
