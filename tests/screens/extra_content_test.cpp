// The extra content and its pages: the sections of the list, the guide's
// rows and entry count, downloads of what is checked, the level guide's
// steps past locked levels and its page, opened from a level or from the
// section, and the full-size preview's picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/texture_info.h"
#include "engine/image_data.h"
#include "engine/path.h"
#include "engine/script.h"
#include "engine/text_dictionary.h"
#include "engine/texture.h"
#include "rules/level_script_lists.h"
#include "rules/magic_widget.h"
#include "rules/script_level_list_functions.h"
#include "screens/extra_content_wf.h"
#include "screens/extra_items.h"
#include "screens/guide_wf.h"
#include "screens/smooth_list_ctrl.h"
#include "tests/screens/window_fixture.h"
#include "tests/support/gui_fixture.h"

namespace {

// Drives three windows, the list of extra content, the level guide and the picture preview, from
// their real scripts and checks what they show. The windows talk to one another through the one
// state behind GetExtraContentState(): the chosen entry, the checked entries, the entry count and
// the preview's texture. A test therefore writes its files, locale strings, profile values and
// chosen entry first, then calls ShowWindow, and reads the controls or that state afterwards.
// Changes made while a window is open take an Update or a second ShowWindow to reach its controls.
// The state is reset on both sides of a test so that nothing chosen or checked carries over.
class ExtraContent : public window_test::cWindowFixture {
protected:
    void SetUp() override {
        cWindowFixture::SetUp();
        // The state outlives a single test and is reached by reference, so assigning a fresh value
        // clears it. It is done before the windows load, so that they start from defaults.
        GetExtraContentState() = sExtraContentState();
        // The pointer of this window is kept because the tests ask it for its current section; the
        // other two are reached by name alone.
        m_pExtra = Load<cExtraContentWF>("extraContent", "extra/gui/extraContent.lua");
        Load<cLevelGuideWF>("levelGuide", "extra/gui/levelGuide.lua");
        Load<cImagePreviewWF>("imagePreview", "extra/gui/imagePreview.lua");
        // 669 is the name of entry 69, the last of the 70, so by default no level is locked. The
        // test of the steps lowers this value to get locked ones.
        Profile("max_level").SetString("669");
    }
    void TearDown() override {
        // The state can hold the preview's texture and a pointer to a list item, so it is emptied
        // before the base fixture begins its own tear-down.
        GetExtraContentState() = sExtraContentState();
        cWindowFixture::TearDown();
    }
    // The macros hold the program's form, with backslashes.
    static std::string DiskPath(std::string path) {
        // The path came in by value, so the caller's string keeps its backslashes. Outside Windows
        // std::filesystem takes a backslash for an ordinary character of a name, and the folders
        // would not be split there.
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path =
            std::filesystem::path(DiskPath(qim::GetPathMacro(qim::PathMacro::StaticPath))) / relative;
        // Folders that exist already are no error, so several files can be written into one folder
        // in any order.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary: the file is flushed and closed at the end of this statement,
        // before a window reads it. Binary mode keeps each "\n" a single byte on every platform.
        std::ofstream(path, std::ios::binary) << text;
    }
    // The three windows name their list alike, so the window's name is enough. The cast gives null
    // for a control of another type, and callers use the result unchecked, so the window must have
    // been loaded.
    cSmoothListCtrl* List(const std::string& window) { return dynamic_cast<cSmoothListCtrl*>(Ctrl(window, "list0")); }
    template <class T>
    int Count(const std::string& window) {
        // The cast also accepts classes derived from T. Items of other types add nothing, so rows
        // can be counted in a list that mixes them with other items.
        int n = 0;
        for (unsigned i = 0; i < List(window)->GetItemCount(); ++i)
            n += dynamic_cast<T*>(List(window)->GetItem(i)) ? 1 : 0;
        return n;
    }

    // Set by Load in SetUp and not deleted here; valid while the fixture's windows stand.
    cExtraContentWF* m_pExtra = nullptr;
};

TEST_F(ExtraContent, TheGuideListsEveryLevelInRowsAndArtChecksGoWithTheSection) {
    m_pMiddle->ShowWindow("extraContent", 1);
    EXPECT_EQ(m_pExtra->GetCurrentSection(), Ctrl("extraContent", "btStrategyGuide"));
    EXPECT_FALSE(Enabled("extraContent", "btStrategyGuide")) << "the current section shows pressed";
    // Three levels to a row: the 50 main levels take 16 full rows and one of two, 17 in all; the
    // 20 others take 6 full rows and one of two, 7 in all.
    EXPECT_EQ(Count<cSmoothListImageGroupCtrl>("extraContent"), 17 + 7);
    EXPECT_EQ(GetExtraContentState().m_iGuideEntryCount, 70);
    // Item 16 is the seventeenth row, since the rows of the main levels begin at item 0 with no
    // other item among them.
    auto* last = dynamic_cast<cSmoothListImageGroupCtrl*>(List("extraContent")->GetItem(16));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetCount(), 2) << "levels 48 and 49";
    // A row's entry index is that of its first cell: 16 rows of three stand before it, and 16 * 3
    // = 48.
    EXPECT_EQ(last->GetEntryIndex(), 48);
    EXPECT_FALSE(Visible("extraContent", "btDownload"));

    Click("extraContent", "btConceptArt");
    EXPECT_EQ(Count<cArtConceptImageCtrl>("extraContent"), 9);
    EXPECT_TRUE(Visible("extraContent", "btDownload"));
    // The button is enabled or disabled during a frame, from what the state holds. After every
    // change of the checked entries one update has to pass before the button is read.
    Update(1);
    EXPECT_FALSE(Enabled("extraContent", "btDownload")) << "nothing checked, nothing to download";
    // Written straight into the state, without pressing a check box: this test is about the
    // button, and the boxes have their own tests among the list items.
    GetExtraContentState().m_vChecked.push_back(4);
    Update(1);
    EXPECT_TRUE(Enabled("extraContent", "btDownload"));
    // Leaving the section and coming back must drop the checks. The state holds bare entry
    // numbers, so a 4 checked among the art would pass for entry 4 of another section.
    Click("extraContent", "btStickers");
    Click("extraContent", "btConceptArt");
    EXPECT_TRUE(GetExtraContentState().m_vChecked.empty());
    Update(1);
    EXPECT_FALSE(Enabled("extraContent", "btDownload"));
}

TEST_F(ExtraContent, EachStickerSaysItsNumberItsNameAndWhetherItIsFound) {
    for (int i = 0; i < 2; ++i)
        qim::SetLocaleString("sticker" + std::to_string(i), "S" + std::to_string(i));
    // The marker "<.>" ends the series: the section looks for sticker0, sticker1 and so on, and
    // stops here with two stickers.
    qim::SetLocaleString("sticker2", "<.>");
    // The number comes first and the name second, in both wordings; sticker 0 without a profile
    // value gives "0 S0 missing".
    qim::SetLocaleString("StickerFound", "%i %s found");
    qim::SetLocaleString("StickerNotFound", "%i %s missing");
    qim::SetLocaleString("NoteStickers", "Found in the levels");
    // A font for the captions' lines.
    qim_test::MakeBoxFont("ArialRegular18", "0123456789 SfoundmisgFFFF^", 6, 18, 18);
    // Sticker 1 alone gets a profile value. Sticker 0 has none at all, and that must read as not
    // found.
    Profile("sticker_1").SetInt(1);
    m_pMiddle->ShowWindow("extraContent", 1);
    Click("extraContent", "btStickers");
    ASSERT_EQ(Count<cArtConceptImageCtrl>("extraContent"), 2);
    // Captions are list items of their own beside the pictures. Their lines are gathered in list
    // order, so captions[0] belongs to sticker 0 as long as no caption wraps.
    std::vector<std::string> captions;
    for (unsigned i = 0; i < List("extraContent")->GetItemCount(); ++i)
        if (auto* caption = dynamic_cast<cSmoothListAchieveCtrl*>(List("extraContent")->GetItem(i)))
            for (const std::string& line : caption->GetLines())
                captions.push_back(line);
    // Two lines for two stickers: each caption fits on one line. The assertion also guards the
    // indexing below.
    ASSERT_EQ(captions.size(), 2u);
    // The number on the sticker's badge, its gift icon and its pickup.
    EXPECT_NE(captions[0].find("0 S0 missing"), std::string::npos) << captions[0];
    // Searched for, not compared whole, so that whatever else the line carries does not matter.
    EXPECT_NE(captions[1].find("1 S1 found"), std::string::npos) << captions[1];
    EXPECT_EQ(Text("extraContent", "section_note"), "Found in the levels") << "what finds them";
}

// Where a sticker's picture is drawn: its frame round the point the item
// draws it at, the margin below the item's middle.
qim::sRectF DrawnPicture(const cSmoothListItemCtrl& item, const qim::vec2& frame, float margin) {
    const qim::sRectF r = item.GetRect();
    // y runs up, so a negative margin lowers the picture. For an item at y = 0 with height 140 and
    // a margin of -50 the centre is at 70 - 50 = 20.
    const float cy = r.y + r.height / 2.0f + margin;
    // From the centre back to the lower left corner. With the centre at 20, a frame 240 high
    // reaches from -100 to 140: level with the item's top and 100 below its foot, which is why a
    // caption can collide with it.
    return qim::sRectF{r.x + r.width / 2.0f - frame.x / 2.0f, cy - frame.y / 2.0f, frame.x, frame.y};
}

bool Intersect(const qim::sRectF& a, const qim::sRectF& b) {
    // The comparisons are strict, so rectangles that only touch do not intersect: 0 to 10 and 10
    // to 20 fail at 10 < 10. A caption may thus begin exactly at a picture's foot.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(ExtraContent, EachStickerCaptionStandsJustBelowItsSticker) {
    // The stickers at the data set's size; sticker 1 found.
    const qim::vec2 frame{140.0f, 240.0f};
    // The image's content and its 64 by 64 size do not matter, since the size a sticker is drawn
    // at comes from the frame below.
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 64, 64, 1);
    const qim::cTexturePtr texture = qim::CreateTextureFromImage("stickers", &image);
    // A sticker not yet found uses a sprite of another name than a found one, so the names must
    // agree with the profile: 1 is found, 0 and 2 are not.
    for (const char* name : {"nostickericon0", "stickericon1", "nostickericon2"}) {
        // The frame covers the whole texture and has its point at the middle, (70, 120).
        // DrawnPicture counts on that when it lays the frame evenly round the centre.
        const sFrameNode node{frame.x / 2.0f, frame.y / 2.0f, 0.0f, 0.0f, 1.0f, 1.0f, frame.x, frame.y};
        cTextureInfoExPtr record = CreateTextureInfoEx(name);
        record->SetTexture(texture);
        record->SetFrames(10.0f, &node, 1);
    }
    for (int i = 0; i < 3; ++i)
        qim::SetLocaleString("sticker" + std::to_string(i), "S" + std::to_string(i));
    qim::SetLocaleString("sticker3", "<.>");
    qim_test::MakeBoxFont("ArialRegular18", "0123456789 SfoundmisgFFFF^", 6, 18, 18);
    Profile("sticker_1").SetInt(1);
    m_pMiddle->ShowWindow("extraContent", 1);
    Click("extraContent", "btStickers");
    cSmoothListCtrl* list = List("extraContent");
    std::vector<qim::sRectF> pictures, captions;
    for (unsigned i = 0; i < list->GetItemCount(); ++i) {
        const cSmoothListItemCtrl* item = list->GetItem(i);
        // Pictures and captions go into separate vectors, each in list order, so the same index
        // means the same sticker in both. The margin of -50 has to be the one the section gives
        // its stickers.
        if (dynamic_cast<const cArtConceptImageCtrl*>(item))
            pictures.push_back(DrawnPicture(*item, frame, -50.0f));
        else if (dynamic_cast<const cSmoothListAchieveCtrl*>(item))
            captions.push_back(item->GetRect());
    }
    // Both sizes are asserted before the loop, which indexes the two vectors together.
    ASSERT_EQ(pictures.size(), 3u);
    ASSERT_EQ(captions.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // y runs up: the caption's top lies at or below the picture's foot,
        // and not far below it.
        const float foot = pictures[i].y, top = captions[i].y + captions[i].height;
        // Half a unit of play for rounding; the next check keeps the gap under the picture to 20
        // units at most.
        EXPECT_LE(top, foot + 0.5f);
        EXPECT_GE(top, foot - 20.0f);
        // Compared with all the pictures, not just its own: a picture hangs out below its item and
        // could reach the caption of another sticker.
        for (const qim::sRectF& picture : pictures)
            EXPECT_FALSE(Intersect(captions[i], picture)) << "a caption over a sticker";
    }
}

TEST_F(ExtraContent, PersonagesEndWithTheFirstShortRow) {
    for (int i = 0; i < 5; ++i)
        qim::SetLocaleString("personage" + std::to_string(i), "P" + std::to_string(i));
    // Five personages and then the marker, so the rows come out as one of three and one of two.
    qim::SetLocaleString("personage5", "<.>");
    m_pMiddle->ShowWindow("extraContent", 1);
    Click("extraContent", "btPersonages");
    ASSERT_EQ(Count<cSmoothListImageGroupCtrl>("extraContent"), 2);
    EXPECT_EQ(dynamic_cast<cSmoothListImageGroupCtrl*>(List("extraContent")->GetItem(0))->GetCount(), 3);
    EXPECT_EQ(dynamic_cast<cSmoothListImageGroupCtrl*>(List("extraContent")->GetItem(1))->GetCount(), 2);
    // The second row begins after one full row of three, at entry 3.
    EXPECT_EQ(dynamic_cast<cSmoothListImageGroupCtrl*>(List("extraContent")->GetItem(1))->GetEntryIndex(), 3);
    // The count belongs to the section on show: it was 70 for the levels and is 5 for the people.
    EXPECT_EQ(GetExtraContentState().m_iGuideEntryCount, 5);
}

TEST_F(ExtraContent, TheDownloadCopiesTheCheckedTracksIntoTheDocumentsFolder) {
    Write("extra/music/soundtrack3.mp3", "three");
    Write("extra/music/soundtrack1.mp3", "one");
    // The documents folder is moved below the fixture's own folder before the click, so that the
    // download does not write into the user's real documents.
    const std::string docs = qim::GetPathMacro(qim::PathMacro::StaticPath) + "/docs";
    qim::SetPathMacro(qim::PathMacro::MyDocuments, docs);
    for (int i = 0; i < 5; ++i)
        qim::SetLocaleString("soundtrack" + std::to_string(i), "Track " + std::to_string(i));
    qim::SetLocaleString("soundtrack5", "<.>");
    m_pMiddle->ShowWindow("extraContent", 1);
    Click("extraContent", "btMusic");
    EXPECT_EQ(Count<cSoundTrackItemCtrl>("extraContent"), 5);
    // Set directly, out of numerical order and with one entry whose file was never written: the
    // two others must be copied all the same.
    GetExtraContentState().m_vChecked = {3, 1, 2}; // track 2 has no file
    // The download button stays disabled until a frame has seen the checked entries, so the click
    // needs this update before it.
    Update(1);
    Click("extraContent", "btDownload");
    const std::string folder = DiskPath(docs) + "/Fairhaven_Downloads/Music/";
    // The copies are told apart by content, and their names get a prefix before the source's file
    // name.
    std::string copied;
    std::ifstream(folder + "Fairhaven_soundtrack3.mp3") >> copied;
    EXPECT_EQ(copied, "three");
    // If the file did not open, the string would keep "three" from the read before. The two files
    // hold different words so that such a leftover cannot pass.
    std::ifstream(folder + "Fairhaven_soundtrack1.mp3") >> copied;
    EXPECT_EQ(copied, "one");
    EXPECT_FALSE(std::filesystem::exists(folder + "Fairhaven_soundtrack2.mp3"));
}

TEST_F(ExtraContent, TheLevelGuideStepsRoundTheGuideButNotPastALockedLevel) {
    // Opening the section leaves the entry count at 70, as the first test checks, so entry 69 is
    // the last one to step round to.
    m_pMiddle->ShowWindow("extraContent", 1);
    GetExtraContentState().m_iChosenEntry = 0;
    m_pMiddle->ShowWindow("levelGuide", 1);
    Click("levelGuide", "btPrev");
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, 69) << "round to the last entry";
    Click("levelGuide", "btNext");
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, 0);

    // Entries 0 to 5 stay open, up to level 605. The page is already on show and is not opened
    // again, so the steps must look at the profile when they are clicked.
    Profile("max_level").SetString("605");
    Profile("extra_max_level").SetString("");
    Click("levelGuide", "btPrev");
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, 0) << "69 is locked";
    // Entry 5 is the last open one. The next is 606, which is locked, and the step must stay put,
    // not search on for an open level.
    GetExtraContentState().m_iChosenEntry = 5;
    Click("levelGuide", "btNext");
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, 5) << "no skipping over a locked level";
}

TEST_F(ExtraContent, TheLevelPageShowsItsTimesStarsAndWalkthrough) {
    qim::SetLocaleString("finishTime", "Best");
    qim::SetLocaleString("needTime", "Aim");
    // Entry 2 is level 602, and the page runs this script for its figures: 125 seconds become
    // 2:05, and start_wood fills the row of resources.
    Write("level/level602.lua", "max_time = 125 start_wood = 7");
    // The walkthrough is looked up under the current locale, and each of its lines becomes a list
    // item.
    Write("extra/texture/guide/" + qim::g_pGame->m_sLocale + "/lvldesc602.txt", "one\ntwo\nthree\n");
    GetExtraContentState().m_iChosenEntry = 2;
    m_pMiddle->ShowWindow("levelGuide", 1);
    EXPECT_EQ(Text("levelGuide", "time"), "Best 0:00") << "never finished";
    EXPECT_EQ(Text("levelGuide", "needtime"), "Aim 2:05");
    for (int s = 0; s < 3; ++s)
        EXPECT_FALSE(Visible("levelGuide", "star" + std::to_string(s)));
    cSmoothListCtrl* list = List("levelGuide");
    // One picture, one row of resources and three lines make five; the line break at the end of
    // the file adds no empty sixth item.
    ASSERT_EQ(list->GetItemCount(), 5u) << "picture, resources and three lines";
    auto* resources = dynamic_cast<cStartingResourceItemCtrl*>(list->GetItem(1));
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->GetAmountText(cStartingResourceItemCtrl::AMOUNT_WOOD), "7");

    // Changing the profile does not touch the open page; the second ShowWindow below makes it read
    // the values again.
    GetProfileValue("levels", "602", "stars").SetUInt(2);
    GetProfileValue("levels", "602", "best_time").SetReal(61.5);
    m_pMiddle->ShowWindow("levelGuide", 1);
    // 61.5 seconds show as 1:01, with the fraction cut off and not rounded up.
    EXPECT_EQ(Text("levelGuide", "time"), "Best 1:01");
    // Two stars light star0 and star1 and leave star2 hidden.
    EXPECT_TRUE(Visible("levelGuide", "star1"));
    EXPECT_FALSE(Visible("levelGuide", "star2"));
}

TEST_F(ExtraContent, ALevelWhoseWalkthroughIsNotWrittenYetShowsItsPageWithoutAMissingFile) {
    Write("level/level603.lua", "max_time = 90 start_food = 4");
    // The console keeps lines from before this test's page, so the search below starts at this
    // count and sees only what opening the page added.
    const size_t before = qim_test::ConsoleLines().size();
    GetExtraContentState().m_iChosenEntry = 3;
    m_pMiddle->ShowWindow("levelGuide", 1);
    EXPECT_EQ(List("levelGuide")->GetItemCount(), 2u) << "picture and resources";
    const std::vector<std::string> lines = qim_test::ConsoleLines();
    // (The fixture has no atlases: only the file's absence is of interest.)
    for (size_t i = before; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find("lvldesc603"), std::string::npos) << lines[i];
}

// The people of the English locale, read from its file: each has a name,
// a description that ends, its page's script and its drawings.
TEST_F(ExtraContent, EveryPersonageOfTheLocaleHasItsPageDescriptionAndDrawings) {
    std::ifstream in(DataFile("conf/locale_en.lua"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::map<std::string, std::string> locale;
    // Takes setLocale("key", "value") with exactly one blank after the comma. A value may be empty
    // but not hold a quote, so entries written otherwise are not seen.
    const std::regex entry("setLocale\\(\"([^\"]+)\", \"([^\"]*)\"\\)");
    // Entries go in by file order, so a key set twice keeps its last value.
    for (auto it = std::sregex_iterator(all.begin(), all.end(), entry); it != std::sregex_iterator(); ++it)
        locale[(*it)[1]] = (*it)[2];
    // A drawing may lie in either of two folders; one is enough.
    const auto drawn = [this](const std::string& sprite) {
        return std::filesystem::exists(DataFile("art/extra/" + sprite + ".svg")) ||
               std::filesystem::exists(DataFile("art/extra_more/" + sprite + ".svg"));
    };
    int people = 0;
    // A missing key reads as empty here, which is not the marker, so a gap in the numbering fails
    // the checks below and does not quietly end the loop. The limit of 50 stops a file with no
    // marker at all.
    for (; people < 50 && locale["personage" + std::to_string(people)] != "<.>"; ++people) {
        const std::string i = std::to_string(people);
        SCOPED_TRACE("personage " + i);
        EXPECT_FALSE(locale["personage" + i].empty());
        EXPECT_FALSE(locale["persdesctext" + i + "0"].empty());
        int j = 0;
        // count() is asked first, so a missing line ends the loop without being added to the map.
        // The check after it then finds an empty string where the marker should be and fails.
        while (j < 100 && locale.count("persdesctext" + i + std::to_string(j)) &&
               locale["persdesctext" + i + std::to_string(j)] != "<.>")
            ++j;
        EXPECT_EQ(locale["persdesctext" + i + std::to_string(j)], "<.>") << "the description ends";
        EXPECT_TRUE(std::filesystem::exists(DataFile("extra/texture/personages/en/persdesc" + i + ".lua")));
        EXPECT_TRUE(drawn("persicon" + i));
        EXPECT_TRUE(drawn("persimage" + i));
    }
    // The two who speak in the talks, the worker, the dog and more.
    EXPECT_GE(people, 6);
}

TEST_F(ExtraContent, TheLevelPageRunsTheLevelsScriptForItselfAlone) {
    // The script below calls AddTask and AddGroundAlarmOnStart, which are unknown to the script
    // state until they are registered.
    ASSERT_TRUE(RegisterLevelListScriptFunctions(qim::GetScriptState()));
    qim::SetLocaleString("needTime", "Aim");
    Write("level/level601.lua", "max_time = 125 start_wood = 7 AddTask('TaskWood', 5) AddGroundAlarmOnStart('rock')");
    Write("level/level602.lua", "start_food = 3");
    // What the level in play was set up with.
    sLevelScriptLists& lists = GetLevelScriptLists();
    // These lists are shared with the level in play, so they are emptied before one task and one
    // alarm are put in as tell-tales.
    lists.Clear();
    lists.m_vTasks.push_back(TaskRecord{"TaskHouse", 1});
    lists.m_vAlarms.push_back(AlarmRecord{"tree1", 1});

    GetExtraContentState().m_iChosenEntry = 1;
    m_pMiddle->ShowWindow("levelGuide", 1);
    EXPECT_EQ(Text("levelGuide", "needtime"), "Aim 2:05");
    const auto Amount = [this](int amount) {
        auto* item = dynamic_cast<cStartingResourceItemCtrl*>(List("levelGuide")->GetItem(1));
        return item ? item->GetAmountText(amount) : std::string("<none>");
    };
    EXPECT_EQ(Amount(cStartingResourceItemCtrl::AMOUNT_WOOD), "7");
    // The next level's script says nothing of the time or the wood: the
    // page shows none of the level before.
    GetExtraContentState().m_iChosenEntry = 2;
    m_pMiddle->ShowWindow("levelGuide", 1);
    // The 125 seconds and the 7 wood of level 601 were script globals. Had they stayed, this page
    // would show 2:05 and 7.
    EXPECT_EQ(Text("levelGuide", "needtime"), "Aim 0:00");
    EXPECT_EQ(Amount(cStartingResourceItemCtrl::AMOUNT_WOOD), "0");
    EXPECT_EQ(Amount(cStartingResourceItemCtrl::AMOUNT_FOOD), "3");
    // The scripts' tasks and alarms went nowhere near the level's lists.
    ASSERT_EQ(lists.m_vTasks.size(), 1u);
    // Size and name together show that the list was neither added to nor cleared and refilled by
    // the page's scripts.
    EXPECT_EQ(lists.m_vTasks[0].m_sName, "TaskHouse");
    ASSERT_EQ(lists.m_vAlarms.size(), 1u);
    EXPECT_EQ(lists.m_vAlarms[0].m_sName, "tree1");
    // Leaves the shared lists empty for the tests that follow.
    lists.Clear();
}

TEST_F(ExtraContent, EveryLevelOfTheDataSetHasItsWalkthrough) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataFile("level"))) {
        const std::string file = entry.path().filename().string();
        // rfind with position 0 matches at the start of the name alone, so this keeps the files
        // named level*.lua.
        if (file.rfind("level", 0) != 0 || entry.path().extension() != ".lua")
            continue;
        // 9 is the five letters of "level" and the four of ".lua": level602.lua has 12 characters,
        // so three are taken from position 5, "602".
        const std::string name = file.substr(5, file.size() - 9);
        const std::filesystem::path text = DataFile("extra/texture/guide/en/lvldesc" + name + ".txt");
        std::error_code ec;
        EXPECT_GT(std::filesystem::file_size(text, ec), 0u) << text;
        ++levels;
    }
    // Without this a folder with no matching file would pass with nothing checked.
    EXPECT_GT(levels, 0);
}

TEST_F(ExtraContent, OpenedFromALevelTheGuideShowsThatLevelAndLeadsBack) {
    m_pMiddle->m_iCurLevel = 4;
    m_pMiddle->m_bGuideFromPause = true;
    // A leftover choice from the section. Opened from a level, the page must replace it by the
    // current level, 4.
    GetExtraContentState().m_iChosenEntry = 30;
    ASSERT_EQ(Pauses(), 0);
    m_pMiddle->ShowWindow("levelGuide", 2);
    EXPECT_EQ(Pauses(), 1) << "the level stays still";
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, 4);
    // The page belongs to the level being played, so there is nothing to step to.
    EXPECT_FALSE(Visible("levelGuide", "btPrev"));
    EXPECT_FALSE(Visible("levelGuide", "btNext"));
    Update(20);
    Click("levelGuide", "btBack");
    // The pause taken on opening is given back by the click itself; no frame passes before this
    // check.
    EXPECT_EQ(Pauses(), 0);
}

// The level in play, at a moment of its clock.
class cPlayedLevel : public cMagicWidget {
public:
    // Sets the clock alone; nothing else of a level is prepared.
    explicit cPlayedLevel(float elapsed) { m_Clock.m_fElapsed = elapsed; }
};

TEST_F(ExtraContent, OpenedFromALevelOrTheExtrasThePageTellsThePlayersBestTime) {
    qim::SetLocaleString("finishTime", "Time");
    GetProfileValue("levels", "604", "best_time").SetReal(61.5);
    // 75 seconds on the clock would read 1:15, and the stored best time of 61.5 reads 1:01, so the
    // text shows which of the two the page used.
    cPlayedLevel level(75.0f);
    m_pMiddle->m_iCurLevel = 4;
    m_pMiddle->m_bGuideFromPause = true;
    m_pMiddle->ShowWindow("levelGuide", 2);
    EXPECT_EQ(Text("levelGuide", "time"), "Time 1:01") << "not the time played so far";
    // The same entry by the other way in: flag and mode change, the text must not.
    m_pMiddle->m_bGuideFromPause = false;
    m_pMiddle->ShowWindow("levelGuide", 1);
    EXPECT_EQ(Text("levelGuide", "time"), "Time 1:01") << "from the extra content, the best time";
}

TEST_F(ExtraContent, EveryPreviewReplacesThePictureBefore) {
    GetExtraContentState().m_iChosenEntry = 4;
    m_pMiddle->ShowWindow("imagePreview", 1);
    // The texture is named after the chosen entry, and the lookup by name shows which pictures are
    // loaded.
    ASSERT_NE(qim::FindTexture("artpreview_4"), nullptr);
    EXPECT_EQ(GetExtraContentState().m_pPreview, qim::FindTexture("artpreview_4"));
    EXPECT_EQ(List("imagePreview")->GetItemCount(), 1u);
    GetExtraContentState().m_iChosenEntry = 5;
    m_pMiddle->ShowWindow("imagePreview", 1);
    // The window was not closed in between. Showing another entry must let the earlier full-size
    // picture go, or they would pile up in memory.
    EXPECT_EQ(qim::FindTexture("artpreview_4"), nullptr);
    EXPECT_NE(qim::FindTexture("artpreview_5"), nullptr);
}

} // namespace
