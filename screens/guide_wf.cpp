/*
 * Fills three pages that lead back to the extra content window: the level guide, the personage
 * guide and the art preview. The entry to show lives in the shared extra content state, and each
 * page builds its list from it when shown; the guides build again when btPrev or btNext changes
 * the entry. A list is filled between BeginUpdate and EndUpdate, which sGuideScroll::Reset calls
 * for the guides. Other messages go to sGuideScroll::Follow, which keeps list and slider in step.
 * Opened from a paused level, the level guide is tied to that level and goes back to it.
 */
#include "screens/guide_wf.h"

#include <cstring>

#include <lua.h>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/level_results.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_slider.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/path.h"
#include "engine/script.h"
#include "engine/str_utils.h"
#include "engine/text_dictionary.h"
#include "engine/text_file.h"
#include "engine/texture.h"
#include "rules/level_script_lists.h"
#include "rules/magic_widget.h"
#include "screens/extra_items.h"
#include "screens/extra_text.h"
#include "screens/smooth_list_ctrl.h"

namespace {

const char kListFont[] = "ArialRegular18";
const char kMissing[] = "Some controls not found";
// Stands in place of a text after the last paragraph of a personage's description.
const char kEndMark[] = "<.>";

std::string LocaleName() { return qim::g_pGame ? qim::g_pGame->m_sLocale : std::string(); }

std::string StaticPath() { return qim::GetPathMacro(qim::PathMacro::StaticPath); }

void SetText(qim::cCtrl* ctrl, const std::string& text) {
    if (ctrl)
        ctrl->SetText(text);
}

void ShowCtrl(qim::cCtrl* ctrl, bool on) {
    if (ctrl)
        ctrl->Show(on);
}

bool Clicked(const qim::cWindow* window, intptr_t b, const char* name) {
    return window && b == window->GetControlIndex(name);
}

void ShowExtraContent() {
    if (g_pMiddle)
        g_pMiddle->ShowWindow("extraContent", WINDOW_MODE_MENU);
}

std::string Paragraph(const std::string& text) { return "^185560FF" + text + "^^"; }

// Decides three things on the level guide: which entry is shown, whether the step buttons are
// there, and where btBack leads.
bool FromLevel() { return g_pMiddle && g_pMiddle->m_bGuideFromPause; }

// The globals of a level script that the page reads.
const char* const kPageGlobals[] = {"max_time", "start_food", "start_wood", "start_gas", "start_bone", "start_money"};

// A level's script run for its settings alone. The globals the page reads
// start unset, so that a script without one shows nothing of the level
// before; what its functions add to the level lists (tasks, talks, alarms)
// is taken back, so that a level in play keeps its own.
void RunLevelScriptForPage(const qim::cPath& path) {
    // The nils must be set before the script runs, or they would wipe out what it has just set.
    if (lua_State* L = qim::GetScriptState())
        for (const char* name : kPageGlobals) {
            lua_pushnil(L);
            lua_setglobal(L, name);
        }
    // A copy by value, since the script adds to the live lists; a reference would see those
    // additions, and there would be nothing to put back.
    const sLevelScriptLists kept = GetLevelScriptLists();
    qim::luafile(path);
    GetLevelScriptLists() = kept;
}

// The player's best time of the level, wherever the page was opened from:
// the play under way has its own clock on screen.
float PageTime(const std::string& name) { return GetProfileValue("levels", name, "best_time").AsFloat(); }

} // namespace

// Returns true when the message moved the list. The slider counts down while the list scrolls
// down: with a maximum of 300, a slider value of 260 means scroll position 40.
bool sGuideScroll::Follow(int kind, intptr_t a, intptr_t b, const qim::cWindow* window) {
    if (!m_pList || !m_pSlider)
        return false;
    if (kind == qim::WMSG_LEFT_UP && b == 0) {
        // The amount travels as the bits of a float inside the integer, so it is copied back bit
        // for bit. A plain conversion would turn 1.5 into 1069547520.
        const uint32_t bits = static_cast<uint32_t>(a);
        float amount = 0.0f;
        std::memcpy(&amount, &bits, sizeof amount);
        m_pSlider->SetValue(m_pSlider->GetValue() - amount);
        // The value is read back from the slider, so that the list follows what the slider really
        // holds, not what it was asked to take.
        m_pList->SetScrollPos(m_pSlider->GetMax() - m_pSlider->GetValue());
        return true;
    }
    if (kind == qim::WMSG_SLIDER_MOVED && window && b == window->GetControlIndex(m_pSlider->GetName())) {
        // Here the integer is the slider's value itself, not the bits of a float as above.
        m_pList->SetScrollPos(m_pSlider->GetMax() - static_cast<float>(a));
        return true;
    }
    return false;
}

// The last step of building a page: it closes the BeginUpdate of the caller, so all items must be
// in the list by now.
void sGuideScroll::Reset() {
    if (!m_pList)
        return;
    // Comes before GetScrollMax is read, so that the slider's range is taken from the finished
    // list.
    m_pList->EndUpdate();
    m_pList->SetScrollPos(0.0f);
    if (m_pSlider) {
        m_pSlider->SetRange(0.0f, m_pList->GetScrollMax());
        // The slider's maximum is the top of the page, matching scroll position 0. The range has
        // to be set first, as GetMax depends on it.
        m_pSlider->SetValue(m_pSlider->GetMax());
        // A page that all fits has nothing to scroll: no bar beside it.
        m_pSlider->Show(m_pList->GetScrollMax() > 0.0f);
    }
}

// Wraps at both ends: of 12 entries, a step of -1 from 0 gives 11 and a step of 1 from 11 gives 0.
// It is meant for single steps, as a longer one past the end lands on 0 and does not carry the
// rest over.
int32_t StepGuideEntry(int32_t entry, int32_t step, int32_t count) {
    int32_t i = entry + step;
    if (i < 0)
        i = count - 1;
    else if (i >= count)
        i = 0;
    return i;
}

std::string GuideTimeText(float seconds) {
    // Both casts cut off the fraction: 125.7 seconds give 2 minutes and 5 seconds, shown as
    // "2:05".
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int rest = static_cast<int>(seconds - static_cast<float>(minutes) * 60.0f);
    return FormatString("%i:%02i", minutes, rest);
}

// The level guide.

void cLevelGuideWF::Build(qim::cWindow* window) {
    sExtraContentState& state = GetExtraContentState();
    // Coming from the pause, the level in play replaces whatever entry was chosen before, and it
    // stays chosen in the shared state.
    if (FromLevel() && g_pMiddle)
        state.m_iChosenEntry = g_pMiddle->GetCurLevelIndex();
    const int32_t entry = state.m_iChosenEntry;
    const std::string name = LevelNameOfIndex(entry);
    // Entry 49 is read from the main levels' folder, entry 50 from the extra ones'. The script has
    // to run before max_time is read further down.
    RunLevelScriptForPage(qim::cPath(
        FormatString("%slevel", entry < 50 ? "{StaticPath}/level/" : "{StaticPath}/extra/level/") + name + ".lua"));

    // The number of stars is compared with each place in turn: 2 stars show star0 and star1 and
    // hide star2.
    const uint32_t stars = GetProfileValue("levels", name, "stars").AsUInt();
    for (uint32_t s = 0; s < 3; ++s)
        ShowCtrl(m_apStars[s], stars >= s + 1);
    SetText(m_pTime, qim::GetLocalizedText("finishTime") + " " + GuideTimeText(PageTime(name)));
    // Cut to whole seconds before it is formatted.
    const int target = static_cast<int>(qim::GetScriptFloat("max_time", 0.0f));
    SetText(m_pNeedTime, qim::GetLocalizedText("needTime") + " " + GuideTimeText(static_cast<float>(target)));
    SetText(FindWindowControl(window, "wnd_title"), GetLevelDisplayName(entry));

    cSmoothListCtrl* list = m_Scroll.m_pList;
    // Left open here on purpose; m_Scroll.Reset at the end of the method closes it.
    list->BeginUpdate();
    list->Clear();
    list->AddImageItem(cSmoothListCtrl::kAppendIndex, "lvlimage" + name, 0);
    list->InsertItem(cSmoothListCtrl::kAppendIndex, new cStartingResourceItemCtrl());
    // A level whose walkthrough is not written yet keeps its picture and
    // resources; asked first, so that the reader does not log a missing file.
    std::string text;
    const qim::cPath walkthrough(StaticPath() + "/extra/texture/guide/" + LocaleName() + "/lvldesc" + name + ".txt");
    if (qim::FileExists(walkthrough) && qim::ReadTextFileUtf8(text, walkthrough) == 0) {
        // One list item per line: the first line is split off and the rest becomes the new text
        // until nothing is left, so "one\ntwo" adds "one" and then "two".
        while (!text.empty()) {
            const std::pair<std::string, std::string> piece = qim::SplitFirst(text, "\n");
            list->AddAchieveItem(cSmoothListCtrl::kAppendIndex, "", kListFont, Paragraph(piece.first), false);
            text = piece.second;
        }
    }
    m_Scroll.Reset();
}

void cLevelGuideWF::Step(qim::cWindow* window, int32_t step) {
    // The new entry is worked out first and stored only if its level is open, so a refused step
    // leaves both the page and the shared state as they were. This holds for the wrap too: going
    // back from the first entry does nothing while the last one is locked.
    sExtraContentState& state = GetExtraContentState();
    const int32_t i = StepGuideEntry(state.m_iChosenEntry, step, state.m_iGuideEntryCount);
    // A locked level blocks the way: no skipping over it.
    if (IsLevelIndexLocked(i))
        return;
    // Must be stored before Build, which takes the entry from the shared state and not from a
    // parameter.
    state.m_iChosenEntry = i;
    Build(window);
}

int cLevelGuideWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (kind == qim::WMSG_LOADED) {
        m_pPrev = FindWindowControl(window, "btPrev");
        m_pNext = FindWindowControl(window, "btNext");
        m_pTime = FindWindowControl(window, "time");
        m_pNeedTime = FindWindowControl(window, "needtime");
        for (int s = 0; s < 3; ++s)
            m_apStars[s] = FindWindowControl(window, "star" + std::to_string(s));
        m_Scroll.m_pList = dynamic_cast<cSmoothListCtrl*>(FindWindowControl(window, "list0"));
        m_Scroll.m_pSlider = dynamic_cast<qim::cSliderSysCtrl*>(FindWindowControl(window, "slider"));
        // Only the list and the slider are required. The buttons, the two time lines and the stars
        // may be missing, since ShowCtrl and SetText pass over a null.
        if (!m_Scroll.m_pList || !m_Scroll.m_pSlider)
            return ReportError(window, kMissing);
    }
    if (IsReady() && window) {
        switch (kind) {
        case qim::WMSG_SHOWN:
            // btBack lowers the counter on the way out, so it must be at least 1 while the page is
            // up. A counter already raised is left alone, or one lowering would not be enough.
            if (FromLevel() && qim::g_pGame && qim::g_pGame->m_iPauseCounter == 0)
                qim::g_pGame->m_iPauseCounter = 1;
            // Stepping makes no sense from the pause: Build would set the entry back to the level
            // in play at once.
            ShowCtrl(m_pPrev, !FromLevel());
            ShowCtrl(m_pNext, !FromLevel());
            Build(window);
            break;
        case qim::WMSG_CLICKED:
            if (Clicked(window, b, "btBack")) {
                if (FromLevel()) {
                    if (g_pMiddle)
                        g_pMiddle->ShowWindow("level", WINDOW_MODE_LEVEL);
                    LowerPauseCounter();
                } else {
                    ShowExtraContent();
                }
            } else if (Clicked(window, b, "btPrev")) {
                Step(window, -1);
            } else if (Clicked(window, b, "btNext")) {
                Step(window, 1);
            }
            break;
        default:
            // The result is not needed, as the message goes on to cBaseWF in either case.
            m_Scroll.Follow(kind, a, b, window);
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}

// The personage guide.

void cPersGuideWF::Build(qim::cWindow* window) {
    const int32_t entry = GetExtraContentState().m_iChosenEntry;
    SetText(FindWindowControl(window, "wnd_title"), GetListText("personage", entry));
    cSmoothListCtrl* list = m_Scroll.m_pList;
    list->BeginUpdate();
    list->Clear();
    // Run before the loop below asks for the entry's texts.
    qim::luafile(qim::cPath(StaticPath() + "/extra/texture/personages/" + LocaleName() + "/persdesc" +
                            std::to_string(entry) + ".lua"));
    list->AddImageItem(cSmoothListCtrl::kAppendIndex, FormatString("persimage%i", entry), 0);
    // Entry 3 asks for "persdesctext30", "persdesctext31" and so on until the end mark comes. The
    // 100 stops the loop when there is no mark.
    for (int j = 0; j < 100; ++j) {
        const std::string text = qim::GetLocalizedText(FormatString("persdesctext%s%i", std::to_string(entry), j));
        if (text == kEndMark)
            break;
        list->AddAchieveItem(cSmoothListCtrl::kAppendIndex, "", kListFont, Paragraph(text), false);
    }
    m_Scroll.Reset();
}

int cPersGuideWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (kind == qim::WMSG_LOADED) {
        m_Scroll.m_pList = dynamic_cast<cSmoothListCtrl*>(FindWindowControl(window, "list0"));
        m_Scroll.m_pSlider = dynamic_cast<qim::cSliderSysCtrl*>(FindWindowControl(window, "slider"));
        if (!m_Scroll.m_pList || !m_Scroll.m_pSlider)
            return ReportError(window, kMissing);
    }
    if (IsReady() && window) {
        sExtraContentState& state = GetExtraContentState();
        switch (kind) {
        case qim::WMSG_SHOWN:
            Build(window);
            break;
        case qim::WMSG_CLICKED:
            if (Clicked(window, b, "btBack")) {
                ShowExtraContent();
            } else if (Clicked(window, b, "btPrev") || Clicked(window, b, "btNext")) {
                // Unlike the level guide this one does not ask whether an entry is locked, so each
                // step changes the page.
                state.m_iChosenEntry = StepGuideEntry(state.m_iChosenEntry, Clicked(window, b, "btPrev") ? -1 : 1,
                                                      state.m_iGuideEntryCount);
                Build(window);
            }
            break;
        default:
            m_Scroll.Follow(kind, a, b, window);
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}

// The preview.

void LoadArtPreview(const std::string& path) {
    sExtraContentState& state = GetExtraContentState();
    // The old texture goes before the new one is made, because the name is built from the entry:
    // showing the same picture twice would otherwise ask for a name still in use.
    if (state.m_pPreview) {
        qim::RemoveTexture(state.m_pPreview->GetName());
        state.m_pPreview.reset();
    }
    qim::cTexturePtr texture = qim::CreateTextureFromFile(FormatString("artpreview_%i", state.m_iChosenEntry), path);
    if (texture) {
        texture->SetLoadWanted(true);
        texture->Apply();
    }
    // Stored even when null, so that after a failed load the state does not go on holding the
    // picture before.
    state.m_pPreview = texture;
}

int cImagePreviewWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (kind == qim::WMSG_LOADED) {
        m_pList = dynamic_cast<cSmoothListCtrl*>(FindWindowControl(window, "list0"));
        if (!m_pList)
            return ReportError(window, kMissing);
    }
    if (IsReady() && window) {
        switch (kind) {
        // The preview is replaced before the list gets its picture item, so the item never starts
        // out with the previous picture in the shared state.
        case qim::WMSG_SHOWN:
            LoadArtPreview(StaticPath() + FormatString("%s/artpreview_%i.png", "/extra/texture/art",
                                                       GetExtraContentState().m_iChosenEntry));
            m_pList->BeginUpdate();
            m_pList->Clear();
            m_pList->InsertItem(cSmoothListCtrl::kAppendIndex, new cArtConceptImageCtrl(0, false, ""));
            // This page has no slider and so no sGuideScroll; it closes the update and goes to the
            // top by itself.
            m_pList->EndUpdate();
            m_pList->SetScrollPos(0.0f);
            break;
        case qim::WMSG_CLICKED:
            // Going back leaves the texture in the shared state; LoadArtPreview removes it at the
            // next showing.
            if (Clicked(window, b, "btBack"))
                ShowExtraContent();
            break;
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
