// Talk dialogs in the data set's window "talk" (built by gui/talk.lua, with
// a stand-in for the game's portrait control): lines shown one per click on
// their side with their characters and texts, the pause and cut-scene that
// frame a talk, the closing talk that ends the level, and what happens with
// missing lines or controls.

#include <gtest/gtest.h>

#include <lua.h>

#include <memory>
#include <string>
#include <vector>

#include "app/middle_services.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/gui.h"
#include "engine/path.h"
#include "engine/script.h"
#include "engine/script_api.h"
#include "engine/text_dictionary.h"
#include "scene/level_widget.h"
#include "scene/talk_portraits.h"
#include "tests/support/golden.h"
#include "tests/support/scene_fixture.h"

namespace {

typedef std::vector<std::string> Lines;

// The portrait control stands in for the game's own.
class cPortraitProbe : public qim::cCtrl {
public:
    cPortraitProbe(qim::cWindow* owner, const std::string& name) : qim::cCtrl(owner, name) {}
};

int CreatePortraitProbe(lua_State* L) {
    qim::cWindow* window = qim::FindLiveWindow(lua_touserdata(L, 1));
    if (!window)
        return 0;
    lua_pushlightuserdata(L, new cPortraitProbe(window, lua_tostring(L, 2)));
    return 1;
}

// Records what the talk shows on the portraits.
class cRecordingPortraits : public cTalkPortraits {
public:
    cRecordingPortraits() { SetTalkPortraits(this); }
    ~cRecordingPortraits() override { SetTalkPortraits(nullptr); }
    void SetFace(qim::cCtrl* portrait, const std::string& face, const std::string& eye, const std::string& mouth,
                 int side) override {
        m_vCalls.push_back(portrait->GetName() + " " + face + "|" + eye + "|" + mouth + " " + std::to_string(side));
    }
    void PrepareFaceSprites(const std::string& face, const std::string& eye, const std::string& mouth) override {
        m_vPrepared.push_back(face + "|" + eye + "|" + mouth);
    }
    Lines Take() {
        Lines calls;
        calls.swap(m_vCalls);
        return calls;
    }
    Lines m_vCalls;
    Lines m_vPrepared;
};

// Records the windows the application is asked to show, and shows them.
class cWindowServices : public cMiddleServices {
public:
    cWindowServices() { SetMiddleServices(this); }
    ~cWindowServices() override { SetMiddleServices(nullptr); }
    int32_t ShowWindow(const std::string& name, int32_t mode) override {
        m_vShown.push_back(name + " " + std::to_string(mode));
        return cMiddleServices::ShowWindow(name, mode);
    }
    Lines m_vShown;
};

class Talk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(qim::RegisterEngineLuaApi());
        lua_register(qim::GetScriptState(), "createFaceCtrl", CreatePortraitProbe);
        m_Core.Gui().CreateWindow("level", nullptr);
        m_pLevel.reset(new qim_test::cPlainLevel());
        qim::SetLocaleString("Hello", "Hello there.");
        qim::SetLocaleString("Fire", "The barn is on fire!");
        qim::SetLocaleString("Go", "On our way.");
        qim::SetLocaleString("Done", "Well done.");
    }
    void TearDown() override {
        m_pLevel.reset();
        qim::ClearTextDictionary();
    }

    // The window "talk" from the data set's script, as the application
    // loads windows.
    bool LoadTalkWindow() {
        qim::cWindow* window = m_Core.Gui().CreateWindow("talk", nullptr);
        return qim_test::FillWindowFromData(window, "talk.lua") && window->GetControlCount() == 7;
    }
    qim::cCtrl* Control(const std::string& name) {
        qim::cWindow* window = m_Core.Gui().FindWindow("talk");
        return window ? window->FindControl(name) : nullptr;
    }
    // The talk controls that are shown, with the text of a shown text.
    std::string Shown() {
        std::string shown;
        for (const char* name : {"left_frame", "left_text", "dialog_text", "right_frame", "right_text"}) {
            qim::cCtrl* ctrl = Control(name);
            if (!ctrl || !ctrl->TestFlags(qim::CTRL_VISIBLE))
                continue;
            shown += (shown.empty() ? "" : ", ") + std::string(name);
            if (qim::cLabelCtrl* label = dynamic_cast<qim::cLabelCtrl*>(ctrl))
                shown += " '" + label->GetShownText() + "'";
        }
        return shown;
    }
    // What the talk window does on a click.
    void Click() {
        if (Level().IsTalkFinished())
            Level().EndTalk();
        else
            Level().ShowNextTalkMessage();
    }
    int Pause() { return m_Core.Game().m_iPauseCounter; }
    int QueuedEnds() {
        int n = 0;
        for (const sSceneEvent& e : Level().GetEventQueue())
            n += e.m_iCode == SCENE_EVENT_LEVEL_END ? 1 : 0;
        return n;
    }
    qim_test::cPlainLevel& Level() { return *m_pLevel; }

    qim_test::cGuiCore m_Core;
    cRecordingPortraits m_Portraits;
    cWindowServices m_Services;
    std::unique_ptr<qim_test::cPlainLevel> m_pLevel;
};

TEST_F(Talk, OpeningTalkLineByLine) {
    ASSERT_TRUE(LoadTalkWindow());
    Level().AddTalkMessage(0, "chief", "Hello");
    Level().AddTalkMessageAnimated(1, "medic", "", "Fire");
    Level().AddTalkMessageAnimated(2, "chief", "sad", "Go");
    EXPECT_EQ(m_Portraits.m_vPrepared,
              Lines({"chief_face||", "medic_face|medic_eye|medic_mouth", "chief_face|chief_eye_sad|chief_mouth"}));

    // Entering play starts the talk: paused, cut-scene, both speakers, the
    // first line.
    ASSERT_EQ(Level().SetMode(WIDGET_MODE_PLAY), 0);
    EXPECT_EQ(Pause(), 1);
    EXPECT_TRUE(Level().IsTalkRunning());
    EXPECT_EQ(Level().GetPlayFlags() & 3, 3);
    EXPECT_EQ(Level().GetBarSpeed(), 1.0f);
    EXPECT_EQ(m_Services.m_vShown, Lines({"talk 2"}));
    EXPECT_TRUE(m_Core.Gui().IsWindowShown("talk"));
    EXPECT_FALSE(m_Core.Gui().IsWindowShown("level"));
    EXPECT_EQ(m_Portraits.Take(), Lines({"left_face chief_face|| 0", "right_face medic_face|medic_eye|medic_mouth 1",
                                         "left_face chief_face|| 0"}));
    EXPECT_EQ(Shown(), "left_frame, left_text 'Hello there.'");

    const struct {
        Lines faces;
        std::string shown;
    } clicks[] = {
        // The right side speaks; the left one keeps its portrait.
        {{"right_face medic_face|medic_eye|medic_mouth 1"}, "right_frame, right_text 'The barn is on fire!'"},
        // Side 2 speaks on the left and is passed on as it is.
        {{"left_face chief_face|chief_eye_sad|chief_mouth 2"}, "left_frame, left_text 'On our way.'"},
    };
    for (const auto& click : clicks) {
        EXPECT_FALSE(Level().IsTalkFinished());
        Click();
        EXPECT_EQ(m_Portraits.Take(), click.faces);
        EXPECT_EQ(Shown(), click.shown);
        EXPECT_EQ(Pause(), 1);
    }
    // The fourth click ends it: no level end, the closing talk is next.
    EXPECT_TRUE(Level().IsTalkFinished());
    Click();
    EXPECT_EQ(Pause(), 0);
    EXPECT_EQ(Level().GetPlayFlags() & 3, 0);
    EXPECT_EQ(Level().GetBarSpeed(), -1.0f);
    EXPECT_EQ(m_Services.m_vShown, Lines({"talk 2", "level 2"}));
    EXPECT_TRUE(m_Core.Gui().IsWindowShown("level"));
    EXPECT_FALSE(m_Core.Gui().IsWindowShown("talk"));
    EXPECT_EQ(Level().GetTalkSelector(), 1);
    EXPECT_FALSE(Level().IsTalkRunning());
    EXPECT_EQ(QueuedEnds(), 0);
}

TEST_F(Talk, ClosingTalkEndsTheLevelOnce) {
    ASSERT_TRUE(LoadTalkWindow());
    Level().AddTalkMessage(0, "chief", "Hello");
    ASSERT_EQ(Level().SetMode(WIDGET_MODE_PLAY), 0);
    Click();
    Click();
    ASSERT_EQ(Level().GetTalkSelector(), 1);
    // Lines added now go to the closing talk.
    Level().AddTalkMessage(1, "medic", "Done");
    EXPECT_EQ(Level().GetTalkLines(1).size(), 1u);
    EXPECT_FALSE(Level().IsTalkFinished());

    Level().StartTalk();
    EXPECT_EQ(Pause(), 1);
    EXPECT_EQ(Shown(), "right_frame, right_text 'Well done.'");
    Click();
    EXPECT_EQ(Pause(), 0);
    EXPECT_EQ(QueuedEnds(), 1);
    // Ending it again changes nothing.
    Level().EndTalk();
    EXPECT_EQ(Pause(), 0);
    EXPECT_EQ(QueuedEnds(), 1);
}

TEST_F(Talk, ALevelWithOnlyAClosingTalkStillShowsIt) {
    ASSERT_TRUE(LoadTalkWindow());
    Level().SetTalkSelector(1);
    Level().AddTalkMessage(1, "chief", "Done");
    Level().SetTalkSelector(0);
    // No opening talk: the level window opens and the closing talk waits.
    ASSERT_EQ(Level().SetMode(WIDGET_MODE_PLAY), 0);
    EXPECT_EQ(Pause(), 0);
    EXPECT_EQ(m_Services.m_vShown, Lines({"level 2"}));
    EXPECT_EQ(Level().GetTalkSelector(), 1);
    ASSERT_FALSE(Level().IsTalkFinished());
    Level().StartTalk();
    EXPECT_EQ(Shown(), "right_frame, right_text 'Well done.'");
    Click();
    Click();
    EXPECT_EQ(QueuedEnds(), 1);
}

TEST_F(Talk, NoTalkOpensTheLevelWindowWhenTheLevelWantsIt) {
    Level().SetShowLevelGui(false);
    ASSERT_EQ(Level().SetMode(WIDGET_MODE_PLAY), 0);
    EXPECT_TRUE(Level().IsTalkFinished());
    EXPECT_TRUE(m_Services.m_vShown.empty());
    Level().SetMode(WIDGET_MODE_NONE);
    Level().SetShowLevelGui(true);
    Level().SetMode(WIDGET_MODE_PLAY);
    EXPECT_EQ(m_Services.m_vShown, Lines({"level 2"}));
    EXPECT_EQ(Pause(), 0);
}

TEST_F(Talk, NarratorLinesAndUnknownTexts) {
    ASSERT_TRUE(LoadTalkWindow());
    Level().AddTalkMessage(0, "dialog", "Hello");
    Level().AddTalkMessage(0, "chief", "NoSuchKey");
    Level().StartTalk();
    EXPECT_EQ(Shown(), "left_frame, dialog_text 'Hello there.'");
    Click();
    // Any other face hides the narrator's text.
    EXPECT_EQ(Shown(), "left_frame, left_text ''");
    EXPECT_EQ(qim::g_pTextDictionary->count("NoSuchKey"), 0u);
}

TEST_F(Talk, MissingControlsAreSkipped) {
    // A talk window with only the right side.
    qim::cWindow* window = m_Core.Gui().CreateWindow("talk", nullptr);
    new qim::cLabelCtrl(window, "right_text");
    Level().AddTalkMessage(0, "chief", "Hello");
    Level().AddTalkMessage(1, "medic", "Fire");
    Level().StartTalk();
    EXPECT_TRUE(m_Portraits.Take().empty());
    Click();
    EXPECT_EQ(Shown(), "right_text 'The barn is on fire!'");
    Click();
    Click();
    EXPECT_EQ(Pause(), 0);

    // And with a talk window that has no controls at all.
    Level().ClearTalks();
    Level().AddTalkMessage(0, "chief", "Hello");
    m_Core.Gui().CreateWindow("talk", nullptr);
    Level().StartTalk();
    Level().EndTalk();
    EXPECT_EQ(Pause(), 0);
}

TEST_F(Talk, ClearTalksHidesEverythingAndClearsThePortraits) {
    ASSERT_TRUE(LoadTalkWindow());
    Level().AddTalkMessage(0, "chief", "Hello");
    Level().AddTalkMessage(1, "medic", "Fire");
    Level().StartTalk();
    Click();
    m_Portraits.Take();
    Level().ClearTalks();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(m_Portraits.Take(), Lines({"left_face || 0", "right_face || 0"}));
    EXPECT_TRUE(Level().IsTalkFinished());
    EXPECT_EQ(Level().GetTalkSelector(), 0);
    EXPECT_FALSE(Level().IsTalkRunning());
    // A modal window put the counter back meanwhile: the end of the talk
    // does not take it below 0.
    m_Core.Game().m_iPauseCounter = 0;
    Level().EndTalk();
    EXPECT_EQ(Pause(), 0);
}

} // namespace
