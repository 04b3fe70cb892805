// The main menu's extras on a real window with the OpenGL device (a private
// X server of 1366 x 768, through with-xvfb), walked by a player's hands:
// the extra content's five sections, each list filled from the data set and
// its pictures on the screen, a personage's page and a concept drawing at
// full size opened from there, a level's guide page, the achievements with
// the earned one marked, and the credits from the options. Nothing the
// windows name is missing: no "not found" in the log from the start on.
// Every screenshot is left beside the test's folders for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/middle.h"
#include "app/player.h"
#include "engine/font.h"
#include "engine/gui.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "screens/ctrl_art.h"
#include "screens/extra_items.h"
#include "screens/extra_text.h"
#include "screens/smooth_list_ctrl.h"
#include "screens/smooth_list_items.h"
#include "tests/screens/display/sdl_hands.h"
#include "tests/screens/play_through.h"
#include "tests/screens/window_layout.h"
#include "tests/support/png_io.h"
#include "tests/support/real_window.h"
#include "tests/support/startup_fixture.h"
#include "tests/support/temp_folders.h"

namespace {

using play_test::cPlayThrough;
using play_test::cSdlHands;
using qim_test::cClockedSdlHost;

// How many pixels of the two pictures of one size differ by more than a
// little.
size_t Differing(const qim_test::cImage& a, const qim_test::cImage& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.m_vPixels.size() && i < b.m_vPixels.size(); ++i)
        n += qim_test::ColourDistance(a.m_vPixels[i], b.m_vPixels[i]) > 24 ? 1 : 0;
    return n;
}

size_t Colours(const qim_test::cImage& image) {
    std::set<uint32_t> seen;
    for (uint32_t p : image.m_vPixels)
        seen.insert(p & 0xF0F0F0);
    return seen.size();
}

class ExtraDisplay : public qim_test::cOwnWindowFixture {
protected:
    cSmoothListCtrl* List(const std::string& window) {
        return dynamic_cast<cSmoothListCtrl*>(Gui().FindWindow(window)->FindControl("list0"));
    }
    template <class T>
    std::vector<T*> Items(const std::string& window) {
        std::vector<T*> found;
        cSmoothListCtrl* list = List(window);
        for (unsigned i = 0; list && i < list->GetItemCount(); ++i)
            if (auto* item = dynamic_cast<T*>(list->GetItem(i)))
                found.push_back(item);
        return found;
    }
    // The screen now, also left beside the folders under the name.
    qim_test::cImage Shot(const std::string& name) {
        const qim_test::cImage shot = TakeScreenshot();
        qim_test::WritePng(DumpPrefix("extra_" + name) + ".png", shot);
        return shot;
    }
    // The window's layout as a player reads it.
    // (The menu lays its padlock over the extra map's button on purpose.)
    void ExpectTidy(const std::string& name, bool overlaps = true) {
        const qim::cWindow& window = *Gui().FindWindow(name);
        if (overlaps) {
            EXPECT_TRUE(layout_test::Overlaps(window).empty()) << layout_test::Lines(layout_test::Overlaps(window));
        }
        EXPECT_TRUE(layout_test::TextsOutsideTheirRoom(window).empty())
            << layout_test::Lines(layout_test::TextsOutsideTheirRoom(window));
    }
    // The captions of a grid's cells, each narrower than its cell's step,
    // so that neighbours do not run into one another.
    static std::vector<std::string> WideCaptions(const std::string& prefix, int count,
                                                 const std::function<std::string(int)>& caption) {
        std::vector<std::string> wide;
        const std::shared_ptr<qim::cFont> font = qim::FindFont("ArialRegular18");
        if (!font)
            return {"no font ArialRegular18"};
        for (int i = 0; i < count; ++i) {
            const std::string text = caption(i);
            const float width = qim::MeasureText(font.get(), text, true).width;
            if (width > 100.0f)
                wide.push_back(prefix + std::to_string(i) + " \"" + text + "\" is " + std::to_string(width) + " wide");
        }
        return wide;
    }
    // What is missing, but for the files that a first start has not written
    // yet (the settings, the new player's data) and the level files that
    // are not made yet: none of them is named by these windows.
    std::vector<std::string> MissingLines() const {
        std::vector<std::string> missing;
        for (const std::string& line : Log()) {
            if (line.find("not found") == std::string::npos)
                continue;
            const bool firstStart =
                line.find("settings.lua not found on disk") != std::string::npos ||
                (line.find(".dat not found on disk") != std::string::npos && line.find("profile") != std::string::npos);
            const bool levelFile = line.find(".lvl not found on disk") != std::string::npos;
            if (!firstStart && !levelFile)
                missing.push_back(line);
        }
        return missing;
    }
};

TEST_F(ExtraDisplay, APlayerWalksTheMainMenusExtrasAndFindsEveryPageFilled) {
    cSdlHands hands(m_Window);
    cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(qim_test::StartOnRealWindow(m_Setup, m_Folders.App(), m_Window, m_bStarted));
    ASSERT_TRUE(play.RunUntilFocused("menu", 3000));
    ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
    play.Frames(20);
    Shot("menu");
    ExpectTidy("menu", false);

    // The player has earned the first achievement and found the second
    // sticker.
    ASSERT_TRUE(g_pMiddle && g_pMiddle->GetAchievementCount() >= 3);
    const std::string earned = g_pMiddle->GetAchievement(0)->m_sId;
    GetProfileValue("achieves", earned).SetInt(1);
    GetProfileValue("sticker_1").SetInt(1);
    // Played up to the sixth level: the guide opens those.
    GetProfileValue("max_level").SetString("605");
    // Kept, for the menu reloads the player's data on every click.
    ASSERT_TRUE(g_pMiddle->GetPlayer() && g_pMiddle->GetPlayer()->Save());

    // The extra content, section by section.
    ASSERT_TRUE(play.ClickControl("menu", "btExtraConent"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("extraContent"); }, 30));
    play.Frames(20);
    struct sSection {
        const char* m_pButton;
        const char* m_pShot;
        const char* m_pTitle;
    };
    const sSection sections[] = {
        {"btConceptArt", "art", "TitleConceptArt"},         {"btMusic", "music", "TitleMusic"},
        {"btStickers", "stickers", "TitleStickers"},        {"btPersonages", "people", "TitlePersonages"},
        {"btStrategyGuide", "guide", "TitleStrategyGuide"},
    };
    for (const sSection& section : sections) {
        SCOPED_TRACE(section.m_pButton);
        ASSERT_TRUE(play.ClickControl("extraContent", section.m_pButton));
        play.Frames(15);
        EXPECT_EQ(cPlayThrough::Text("extraContent", "wnd_title"), qim::GetLocalizedText(section.m_pTitle));
        // What the section holds and what opens its items; where there is a
        // save, what it needs first.
        EXPECT_FALSE(cPlayThrough::Text("extraContent", "section_note").empty());
        EXPECT_EQ(cPlayThrough::Visible("extraContent", "download_note"),
                  cPlayThrough::Visible("extraContent", "btDownload"));
        const qim_test::cImage shot = Shot(section.m_pShot);
        ExpectTidy("extraContent");
        const std::string button = section.m_pButton;
        if (button == "btConceptArt") {
            const auto art = Items<cArtConceptImageCtrl>("extraContent");
            ASSERT_EQ(art.size(), 9u);
            // The first drawing is on the screen: many colours, not a box.
            const qim::sRectF at = art[0]->GetRect();
            const qim_test::cImage picture =
                play_test::Crop(shot, qim::sRectF{at.x + at.width / 2 - 80, at.y, 160, at.height});
            EXPECT_GT(Colours(picture), 40u);
        } else if (button == "btMusic") {
            const auto tracks = Items<cSoundTrackItemCtrl>("extraContent");
            ASSERT_EQ(tracks.size(), 6u);
            // Each track is a loop of the game's music, with its file to save.
            for (int i = 0; i < 6; ++i)
                EXPECT_TRUE(std::filesystem::exists(qim_test::BuiltDataFolder() + "/extra/music/soundtrack" +
                                                    std::to_string(i) + ".mp3"))
                    << i;
            // Play on the first row starts it.
            const qim::sRectF row = tracks[0]->GetRect();
            play.ClickAt(row.x + 452, row.y + row.height / 2);
            play.Frames(3);
            EXPECT_TRUE(tracks[0]->IsPlaying());
            EXPECT_EQ(GetExtraContentState().m_pPlayingItem, tracks[0]);
        } else if (button == "btStickers") {
            const auto stickers = Items<cArtConceptImageCtrl>("extraContent");
            ASSERT_EQ(stickers.size(), 5u);
            // The found sticker is a picture of its own, the others alike.
            // Each is drawn the item's margin (50) below its middle, and
            // stands at the foot of its picture (some 50 more).
            auto crop = [&](int i) {
                const qim::sRectF at = stickers[static_cast<size_t>(i)]->GetRect();
                return play_test::Crop(
                    shot, qim::sRectF{at.x + at.width / 2 - 60, at.y + at.height / 2 - 100 - 60, 120, 120});
            };
            if (List("extraContent")->IsItemVisible(2)) {
                EXPECT_GT(Differing(crop(1), crop(0)), 1000u) << "the found sticker shows";
            }
        } else if (button == "btPersonages") {
            const auto rows = Items<cSmoothListImageGroupCtrl>("extraContent");
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_EQ(GetExtraContentState().m_iGuideEntryCount, 8);
            const auto wide = WideCaptions(
                "personage", 8, [](int i) { return qim::GetLocalizedText("personage" + std::to_string(i)); });
            EXPECT_TRUE(wide.empty()) << layout_test::Lines(wide);
        } else {
            const auto rows = Items<cSmoothListImageGroupCtrl>("extraContent");
            int levels = 0;
            for (auto* row : rows)
                levels += row->GetCount();
            EXPECT_EQ(levels, g_pMiddle->GetLevelBufferCount() > 50 ? g_pMiddle->GetLevelBufferCount() : 50);
            EXPECT_GT(Colours(play_test::Crop(shot, List("extraContent")->GetRect())), 60u);
            const auto wide = WideCaptions("level", levels, [](int i) { return GetLevelDisplayName(i); });
            EXPECT_TRUE(wide.empty()) << layout_test::Lines(wide);
        }
    }

    // The first level's guide page from the guide's first cell.
    {
        const auto rows = Items<cSmoothListImageGroupCtrl>("extraContent");
        ASSERT_FALSE(rows.empty());
        const qim::sRectF row = rows[0]->GetRect();
        play.ClickAt(row.x + row.width / 2 - 102, row.y + row.height / 2 + 2);
        ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("levelGuide"); }, 30));
        play.Frames(15);
        Shot("level_guide");
        ExpectTidy("levelGuide");
        EXPECT_GE(List("levelGuide")->GetItemCount(), 3u) << "picture, resources and the walkthrough";
        ASSERT_TRUE(play.ClickControl("levelGuide", "btBack"));
        ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("extraContent"); }, 30));
        play.Frames(10);
    }

    // The personages: the chief's page from the first cell.
    ASSERT_TRUE(play.ClickControl("extraContent", "btPersonages"));
    play.Frames(10);
    {
        const auto rows = Items<cSmoothListImageGroupCtrl>("extraContent");
        ASSERT_FALSE(rows.empty());
        const qim::sRectF row = rows[0]->GetRect();
        play.ClickAt(row.x + row.width / 2 - 102, row.y + row.height / 2 + 2);
        ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("persGuide"); }, 30));
        play.Frames(15);
        const qim_test::cImage shot = Shot("personage");
        ExpectTidy("persGuide");
        EXPECT_EQ(cPlayThrough::Text("persGuide", "wnd_title"), qim::GetLocalizedText("personage0"));
        const auto paragraphs = Items<cSmoothListAchieveCtrl>("persGuide");
        EXPECT_EQ(paragraphs.size(), 2u);
        for (auto* paragraph : paragraphs)
            EXPECT_FALSE(paragraph->GetLines().empty());
        const auto pictures = Items<cSmoothListImageCtrl>("persGuide");
        ASSERT_EQ(pictures.size(), 1u);
        const qim::sRectF at = pictures[0]->GetRect();
        EXPECT_GT(Colours(play_test::Crop(shot, qim::sRectF{at.x + at.width / 2 - 48, at.y, 96, at.height})), 30u);
        // On through every page and back to the first.
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(play.ClickControl("persGuide", "btNext"));
            play.Frames(3);
        }
        EXPECT_EQ(cPlayThrough::Text("persGuide", "wnd_title"), qim::GetLocalizedText("personage0"));
        ASSERT_TRUE(play.ClickControl("persGuide", "btBack"));
        ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("extraContent"); }, 30));
        play.Frames(10);
    }

    // A concept drawing at full size: the screen holds the preview's file.
    ASSERT_TRUE(play.ClickControl("extraContent", "btConceptArt"));
    play.Frames(10);
    {
        const auto art = Items<cArtConceptImageCtrl>("extraContent");
        ASSERT_FALSE(art.empty());
        const qim::sRectF at = art[0]->GetRect();
        // Checked and saved: the drawing's file lands in the documents
        // folder, copied from the game's own data, and a message says where.
        const std::string docs = m_Folders.Root() + "/docs";
        qim::SetPathMacro(qim::PathMacro::MyDocuments, docs);
        play.ClickAt(at.x + 100, at.y + at.height / 2);
        play.Frames(3);
        EXPECT_TRUE(art[0]->IsChecked());
        ASSERT_TRUE(play.ClickControl("extraContent", "btDownload"));
        ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("messagebox"); }, 30));
        play.Frames(40);
        Shot("download");
        ExpectTidy("messagebox", false);
        EXPECT_EQ(
            qim_test::cTempFolders::ReadFile(docs + "/Fairhaven_Downloads/ART/Fairhaven_Art_0.jpg"),
            qim_test::cTempFolders::ReadFile(qim_test::BuiltDataFolder() + "/extra/texture/art/Fairhaven_Art_0.jpg"));
        ASSERT_TRUE(play.ClickControl("messagebox", "ok"));
        ASSERT_TRUE(play.RunUntil([] { return !cPlayThrough::Shown("messagebox"); }, 30));
        play.Frames(10);
        play.ClickAt(at.x + at.width / 2, at.y + at.height / 2);
        ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("imagePreview"); }, 30));
        play.Frames(15);
        const qim_test::cImage shot = Shot("preview");
        qim_test::cImage file;
        ASSERT_TRUE(qim_test::ReadPng(qim_test::BuiltDataFolder() + "/extra/texture/art/artpreview_0.png", file));
        const qim::sRectF list = List("imagePreview")->GetRect();
        const qim_test::cImage drawn =
            play_test::Crop(shot, qim::sRectF{list.x, list.y + list.height - static_cast<float>(file.m_iHeight),
                                              static_cast<float>(file.m_iWidth), static_cast<float>(file.m_iHeight)});
        EXPECT_LT(Differing(drawn, file), file.m_vPixels.size() / 20) << "the preview is the picture's file";
        ASSERT_TRUE(play.ClickControl("imagePreview", "btBack"));
        ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("extraContent"); }, 30));
        play.Frames(10);
    }
    ASSERT_TRUE(play.ClickControl("extraContent", "btBack"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("menu"); }, 30));
    play.Frames(10);

    // The achievements: the earned one's icon is its own, the others the lock.
    ASSERT_TRUE(play.ClickControl("menu", "btAchieves"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("achieve"); }, 30));
    play.Frames(15);
    {
        const qim_test::cImage shot = Shot("achievements");
        ExpectTidy("achieve");
        const auto records = Items<cSmoothListAchieveCtrl>("achieve");
        ASSERT_EQ(static_cast<int>(records.size()), g_pMiddle->GetAchievementCount());
        auto icon = [&](int i) {
            const qim::sRectF at = records[static_cast<size_t>(i)]->GetRect();
            return play_test::Crop(shot, qim::sRectF{at.x, at.y, 56, at.height});
        };
        EXPECT_GT(Differing(icon(0), icon(1)), 200u) << "the earned one stands out";
        EXPECT_LT(Differing(icon(1), icon(2)), 20u) << "the locked ones look alike";
        // Every line of every description ends within the line drawn
        // between two achievements.
        const auto separators = Items<cSmoothListImageCtrl>("achieve");
        const std::shared_ptr<qim::cFont> font = qim::FindFont("ArialRegular18");
        ASSERT_FALSE(separators.empty());
        ASSERT_NE(font, nullptr);
        const cSprite& line = separators[0]->GetSprite();
        const float lineWidth = GetSpriteFrameSize(line.m_Info, line.m_Animation.m_iFrame).x;
        const qim::sRectF at = separators[0]->GetRect();
        const float lineEnd = at.x + (at.width + lineWidth) / 2.0f;
        for (const cSmoothListAchieveCtrl* record : records) {
            const float textStart = record->GetRect().x + 48.0f + 10.0f;
            for (const std::string& text : record->GetLines())
                EXPECT_LE(textStart + qim::MeasureText(font.get(), text, true).width, lineEnd + 0.5f) << text;
        }
    }
    ASSERT_TRUE(play.ClickControl("achieve", "back"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("menu"); }, 30));
    play.Frames(10);

    // The credits from the options, rolling.
    ASSERT_TRUE(play.ClickControl("menu", "btOptions"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("options"); }, 30));
    play.Frames(10);
    ASSERT_TRUE(play.ClickControl("options", "btCredits"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("credits"); }, 30));
    play.Frames(30);
    {
        const qim_test::cImage shot = Shot("credits");
        ExpectTidy("credits");
        const auto lines = Items<cSmoothListAchieveCtrl>("credits");
        EXPECT_GT(lines.size(), 3u);
        // The lines stand out from what lies behind them: light on dark.
        const qim_test::cImage roll = play_test::Crop(shot, List("credits")->GetRect());
        size_t light = 0, dark = 0;
        for (uint32_t p : roll.m_vPixels) {
            const int luma = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
            light += luma > 200 ? 1 : 0;
            dark += luma < 90 ? 1 : 0;
        }
        EXPECT_GT(light, roll.m_vPixels.size() / 200) << "the lines are drawn";
        EXPECT_GT(dark, roll.m_vPixels.size() / 2) << "on a dark ground";
    }
    ASSERT_TRUE(play.ClickControl("credits", "back"));
    play.Frames(20);

    EXPECT_TRUE(MissingLines().empty()) << layout_test::Lines(MissingLines());
}

} // namespace
