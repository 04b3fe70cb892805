/*
 * Shows one of five sections in a single list and copies the checked pictures or tracks to a
 * folder. A click on a section button goes through SelectSection, which marks it current by
 * disabling it, and FillSection then rebuilds the list from that section's table row. Checked
 * entries, the guide's entry count and the playing track live in a state shared with the list's
 * items: the items change it on clicks, and this window reads it on later messages. The list and
 * the slider must have been found at loading before sections can be filled.
 */
#include "screens/extra_content_wf.h"

#include <string>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/binary_file.h"
#include "engine/byte_stream.h"
#include "engine/ctrl.h"
#include "engine/ctrl_slider.h"
#include "engine/file_system.h"
#include "engine/path.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "screens/extra_items.h"
#include "screens/extra_text.h"
#include "screens/smooth_list_ctrl.h"

namespace {

const char kListFont[] = "ArialRegular18";
// Level indices 0 to 49 go into the main rows of the guide, those from 50 on into the rows under
// the second heading.
const int kMainLevels = 50;
const int kGameLevels = 70;

// The values index both kSectionTable and m_apSections, so their order must match the table's
// rows.
enum Section : int { SECTION_GUIDE, SECTION_ART, SECTION_MUSIC, SECTION_STICKERS, SECTION_PERSONAGES };

const struct {
    const char* m_pButton;
    const char* m_pTitle;
    bool m_bDownload;
    int32_t m_iSpacing;
    // What the section holds and what opens its items.
    const char* m_pNote;
} kSectionTable[cExtraContentWF::kSections] = {
    {"btStrategyGuide", "TitleStrategyGuide", false, 0, "NoteStrategyGuide"},
    {"btConceptArt", "TitleConceptArt", true, 30, "NoteConceptArt"},
    {"btMusic", "TitleMusic", true, 30, "NoteMusic"},
    {"btStickers", "TitleStickers", false, 50, "NoteStickers"},
    {"btPersonages", "TitlePersonages", false, 0, "NotePersonages"},
};

// A sticker's picture item: twice the margin shorter than its picture,
// which it draws the margin below its middle.
constexpr int32_t kStickerMargin = -50;

std::string StaticPath() { return qim::GetPathMacro(qim::PathMacro::StaticPath); }

// Accepts null because loading insists only on the list and the slider; the download controls may
// be absent.
void ShowCtrl(qim::cCtrl* ctrl, bool on) {
    if (ctrl)
        ctrl->Show(on);
}

// One copy of a download; a source that cannot be read makes no target.
void CopyFile(const std::string& from, const std::string& to) {
    qim::cByteStream bytes;
    if (qim::ReadBinaryFile(&bytes, qim::cPath(from), false) != 0)
        return;
    qim::WriteBinaryFile(&bytes, qim::cPath(to), false);
}

} // namespace

int cExtraContentWF::SectionOf(const qim::cCtrl* button) const {
    // The button itself is tested for null because a section whose button was not found holds null
    // too and would otherwise match.
    for (int s = 0; s < kSections; ++s)
        if (button && m_apSections[s] == button)
            return s;
    return -1;
}

void cExtraContentWF::SelectSection(qim::cWindow* window, qim::cCtrl* button) {
    // Every clicked control is passed in here, so this test also sorts out those that are no
    // section buttons. Choosing the current section again keeps the list and its checks as they
    // are.
    if (!button || button == m_pCurrent || SectionOf(button) < 0)
        return;
    // The playing track belongs to an item of the list that is about to be cleared, so it is
    // stopped while that item is still there.
    StopPlayingTrack();
    // All buttons are enabled before the new one is disabled, which leaves the current section as
    // the only disabled one.
    for (qim::cCtrl* section : m_apSections)
        if (section)
            section->Enable(true);
    m_pCurrent = button;
    button->Enable(false);
    FillSection(window);
}

// The loop variable is the index of a row's third cell, so a row covers i - 2 to i and is made as
// long as its first level lies below the end. For the main levels i runs 2, 5, ... 47, 50; the
// last row starts at 48 and gets 50 % 3 = 2 cells, for the levels 48 and 49. The extra rows start
// at i = 52; with 70 levels the last has i = 70 and 71 % 3 = 2 cells, for 68 and 69.
void cExtraContentWF::FillLevelRows(int32_t first, int32_t end, bool extra) {
    sExtraContentState& state = GetExtraContentState();
    for (int32_t i = first; i - 2 < end; i += 3) {
        int32_t count = 3;
        if (!extra)
            count = i < kMainLevels ? 3 : i % 3;
        else
            count = i + 1 < kGameLevels ? 3 : (i + 1) % 3;
        if (count <= 0)
            break;
        // A short last row names no icon for its unused cells: there is no
        // level past the last one to draw, and no sprite to look for.
        const auto icon = [count, i](int32_t cell) {
            return cell < count ? "lvlicon" + LevelNameOfIndex(i - 2 + cell) : std::string();
        };
        auto* row = new cSmoothListImageGroupCtrl("levelGuide", "lvliconback", kListFont, GetLevelDisplayName(i - 2),
                                                  GetLevelDisplayName(i - 1), GetLevelDisplayName(i), icon(0), icon(1),
                                                  icon(2), "Guide_level_ico_back", count);
        m_Scroll.m_pList->InsertItem(cSmoothListCtrl::kAppendIndex, row);
        // The row keeps the index of its first level; a click adds the cell's number to it to get
        // the level.
        row->SetEntryIndex(i - 2);
        state.m_iGuideEntryCount += count;
    }
}

void cExtraContentWF::FillGuide() {
    GetExtraContentState().m_iGuideEntryCount = 0;
    // Rows of three from level 0; the last main row holds 48 and 49.
    FillLevelRows(2, kMainLevels, false);
    m_Scroll.m_pList->AddAchieveItem(cSmoothListCtrl::kAppendIndex, "", kListFont, "", true);
    m_Scroll.m_pList->AddAchieveItem(cSmoothListCtrl::kAppendIndex, "", kListFont, "", true);
    m_Scroll.m_pList->AddAchieveItem(cSmoothListCtrl::kAppendIndex, "", kListFont,
                                     FormatString("^185560FF%s^^", qim::GetLocalizedText("gold_edition")), true);
    // Without g_pMiddle the count is 0 and the extra rows are left out; their heading is added
    // either way.
    const int buffers = g_pMiddle ? g_pMiddle->GetLevelBufferCount() : 0;
    if (buffers > kMainLevels)
        FillLevelRows(kMainLevels + 2, buffers, true);
}

void cExtraContentWF::FillPersonages() {
    sExtraContentState& state = GetExtraContentState();
    state.m_iGuideEntryCount = 0;
    // The step is taken at the end of the body, by the number of cells just filled. The first
    // empty caption ends the list: with seven personages the rows start at 0, 3 and 6, and the
    // last one has a single cell.
    for (int32_t i = 0; i < kMainLevels;) {
        const std::string captions[3] = {GetListText("personage", i), GetListText("personage", i + 1),
                                         GetListText("personage", i + 2)};
        if (captions[0].empty())
            break;
        const int32_t count = captions[1].empty() ? 1 : captions[2].empty() ? 2 : 3;
        auto* row =
            new cSmoothListImageGroupCtrl("persGuide", "pershighlight", kListFont, captions[0], captions[1],
                                          captions[2], FormatString("persicon%i", i), FormatString("persicon%i", i + 1),
                                          FormatString("persicon%i", i + 2), "Guide_level_ico_back", count);
        m_Scroll.m_pList->InsertItem(cSmoothListCtrl::kAppendIndex, row);
        row->SetEntryIndex(i);
        state.m_iGuideEntryCount += count;
        if (count < 3)
            break;
        i += count;
    }
}

void cExtraContentWF::FillSection(qim::cWindow* window) {
    const int section = SectionOf(m_pCurrent);
    // A current button is needed for the table row, so nothing happens before a section has been
    // selected.
    if (!m_Scroll.m_pList || section < 0)
        return;
    // Started before the switch, because the soundtrack section stops all music again; every other
    // section keeps it playing.
    qim::PlayMusic("music0");
    if (g_pMiddle)
        g_pMiddle->m_bGuideFromPause = false;
    qim::cCtrl* title = FindWindowControl(window, "wnd_title");
    m_Scroll.m_pList->BeginUpdate();
    m_Scroll.m_pList->Clear();
    ShowCtrl(m_pDownload, kSectionTable[section].m_bDownload);
    ShowCtrl(m_pDownloadBack, kSectionTable[section].m_bDownload);
    ShowCtrl(m_pDownloadNote, kSectionTable[section].m_bDownload);
    if (title)
        title->SetText(qim::GetLocalizedText(kSectionTable[section].m_pTitle));
    if (qim::cCtrl* note = FindWindowControl(window, "section_note"))
        note->SetText(qim::GetLocalizedText(kSectionTable[section].m_pNote));
    sExtraContentState& state = GetExtraContentState();
    switch (section) {
    case SECTION_GUIDE:
        FillGuide();
        break;
    case SECTION_ART:
        // New items start unchecked, so the old checks must go with the old items. Art and music
        // also share this one list of plain numbers: a picture 2 left in it would be downloaded as
        // track 2.
        state.m_vChecked.clear();
        for (int i = 0; i < 9; ++i)
            m_Scroll.m_pList
                ->InsertItem(cSmoothListCtrl::kAppendIndex,
                             new cArtConceptImageCtrl(0, true, FormatString("artconcept_%i", i)))
                ->SetEntryIndex(i);
        break;
    case SECTION_STICKERS:
        for (int i = 0; i < 5; ++i) {
            if (GetListText("sticker", i).empty())
                break;
            // The index ties together the sticker's name, its profile value and its two sprites;
            // any profile value other than 1 shows the "nostickericon" picture.
            const bool found = GetProfileValue(FormatString("sticker_%i", i)).AsInt() == 1;
            const std::string sprite = FormatString(found ? "stickericon%i" : "nostickericon%i", i);
            m_Scroll.m_pList
                ->InsertItem(cSmoothListCtrl::kAppendIndex, new cArtConceptImageCtrl(kStickerMargin, false, sprite))
                ->SetEntryIndex(i);
            // The picture hangs twice the margin below its item: the
            // caption waits below the picture.
            m_Scroll.m_pList->AddSpacer(cSmoothListCtrl::kAppendIndex, -2.0f * kStickerMargin);
            // Its number (the one on its badge, its gift icon and its
            // pickup) and name, and whether it is found yet.
            m_Scroll.m_pList->AddAchieveItem(
                cSmoothListCtrl::kAppendIndex, "", kListFont,
                FormatString("^185560FF%s^^", FormatString(qim::GetLocalizedText(found ? "StickerFound" : "StickerNotFound"),
                                                            i, GetListText("sticker", i))),
                true);
        }
        break;
    case SECTION_PERSONAGES:
        FillPersonages();
        break;
    case SECTION_MUSIC:
        state.m_vChecked.clear();
        qim::StopAllMusic();
        // The first empty title ends the list; 3000 is only an upper bound.
        for (int i = 0; i < 3000; ++i) {
            const std::string track = GetListText("soundtrack", i);
            if (track.empty())
                break;
            m_Scroll.m_pList->InsertItem(cSmoothListCtrl::kAppendIndex, new cSoundTrackItemCtrl(track))
                ->SetEntryIndex(i);
        }
        break;
    default:
        break;
    }
    // An empty item closes each list and carries the section's spacing from the table: 0, 30 or
    // 50.
    m_Scroll.m_pList->AddTextItem(cSmoothListCtrl::kAppendIndex, kListFont, "", 2, kSectionTable[section].m_iSpacing);
    m_Scroll.Reset();
}

void cExtraContentWF::Download(qim::cWindow*) {
    const int section = SectionOf(m_pCurrent);
    // The checked numbers have a meaning only in these two sections, which are also the ones that
    // show the download button.
    if (section != SECTION_MUSIC && section != SECTION_ART)
        return;
    const bool music = section == SECTION_MUSIC;
    const std::string folder = qim::GetPathMacro(qim::PathMacro::MyDocuments) +
                               (music ? "/Fairhaven_Downloads/Music" : "/Fairhaven_Downloads/ART");
    if (!qim::FileExists(qim::cPath(folder)))
        qim::CreateFolder(folder);
    // The number of an item names both the file read and the file written, so entry 2 of the music
    // is copied from soundtrack2.mp3.
    for (int32_t i : GetExtraContentState().m_vChecked) {
        if (music)
            CopyFile(StaticPath() + FormatString("%s/soundtrack%i.mp3", "/extra/music", i),
                     FormatString("%s/Fairhaven_soundtrack%i.mp3", folder, i));
        else
            CopyFile(StaticPath() + FormatString("%s/Fairhaven_Art_%i.jpg", "/extra/texture/art", i),
                     FormatString("%s/Fairhaven_Art_%i.jpg", folder, i));
    }
    if (g_pMiddle)
        g_pMiddle->ShowMessageBox(MB_ICON_INFO | MB_BUTTONS_OK,
                                  qim::GetLocalizedText("ExtraFileSavedMsg") + "\n\n" +
                                      ReplaceAll(ReplaceAll(folder, "\\", " / "), "/", " / "),
                                  "", nullptr);
}

int cExtraContentWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    // Done on every message, since items check and uncheck themselves in the shared state without
    // telling this window. Before loading the pointer is still null.
    if (m_pDownload)
        m_pDownload->Enable(!GetExtraContentState().m_vChecked.empty());
    if (kind == qim::WMSG_LOADED) {
        m_Scroll.m_pList = dynamic_cast<cSmoothListCtrl*>(FindWindowControl(window, "list0"));
        m_Scroll.m_pSlider = dynamic_cast<qim::cSliderSysCtrl*>(FindWindowControl(window, "slider"));
        for (int s = 0; s < kSections; ++s)
            m_apSections[s] = FindWindowControl(window, kSectionTable[s].m_pButton);
        m_pDownload = FindWindowControl(window, "btDownload");
        m_pDownloadBack = FindWindowControl(window, "download_bg");
        m_pDownloadNote = FindWindowControl(window, "download_note");
        if (!m_Scroll.m_pList || !m_Scroll.m_pSlider)
            return ReportError(window, "Some controls not found");
    }
    // The code below reads controls through the window and fills the list, so it needs both.
    if (!IsReady() || !window)
        return cBaseWF::OnWindowMessage(window, kind, a, b);
    m_Scroll.Follow(kind, a, b, window);
    switch (kind) {
    case qim::WMSG_SHOWN:
        if (g_pMiddle && g_pMiddle->m_bProfileLoaded) {
            // A newly loaded profile returns to the guide. The current button is reset first, or
            // SelectSection would take the guide for already shown and skip the refill, leaving
            // rows made for the previous profile.
            g_pMiddle->m_bProfileLoaded = false;
            m_pCurrent = nullptr;
            SelectSection(window, m_apSections[SECTION_GUIDE]);
        } else {
            // On a later showing this passes the current button, which SelectSection ignores, so
            // the player finds the section as it was left. The first showing has no current button
            // and opens the guide.
            SelectSection(window, m_pCurrent ? m_pCurrent : m_apSections[SECTION_GUIDE]);
        }
        break;
    case qim::WMSG_CLICKED: {
        qim::cCtrl* clicked = window->GetControl(static_cast<int>(b));
        // For "btBack" and "btDownload" this call does nothing, and the comparison of names below
        // deals with them.
        SelectSection(window, clicked);
        const std::string name = clicked ? clicked->GetName() : std::string();
        if (name == "btBack") {
            StopPlayingTrack();
            if (g_pMiddle)
                g_pMiddle->ShowWindow("menu", WINDOW_MODE_MENU);
            // Started again here because the soundtrack section had stopped the music.
            qim::PlayMusic("music0");
        } else if (name == "btDownload") {
            Download(window);
        }
        return 1;
    }
    default:
        break;
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
