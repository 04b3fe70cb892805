// A window script that makes one of each of the game's controls through the
// control factory, as the game's script functions do, and styles them with
// the engine's control functions: every call reaches the game control's
// own operation.

#include <gtest/gtest.h>

#include <lua.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/script.h"
#include "engine/script_api.h"
#include "screens/animation_ctrl.h"
#include "screens/bonus_ctrl.h"
#include "screens/face_ctrl.h"
#include "screens/smooth_list_ctrl.h"
#include "screens/toolbar_ctrl.h"
#include "tests/screens/controls_fixture.h"

namespace {

// Stand-ins for the game's creation functions: the window checked to be
// live, the control made by the factory.
template <eGameCtrl kKind>
int CreateThroughFactory(lua_State* L) {
    qim::cWindow* window = qim::FindLiveWindow(lua_touserdata(L, 1));
    qim::cCtrl* ctrl = window ? GetGameCtrlFactory()->CreateCtrl(kKind, window, lua_tostring(L, 2)) : nullptr;
    if (!ctrl)
        return 0;
    lua_pushlightuserdata(L, ctrl);
    return 1;
}

template <eGameCtrl kKind>
int SetMultiselectThroughFactory(lua_State* L) {
    GetGameCtrlFactory()->SetMultiselect(kKind, qim::FindLiveControl(lua_touserdata(L, 1)), lua_toboolean(L, 2) != 0);
    return 0;
}

class ScriptWindow : public controls_test::cControlsFixture {};

TEST_F(ScriptWindow, EveryControlMadeAndStyledByItsScript) {
    ASSERT_TRUE(qim::RegisterEngineLuaApi());
    lua_State* L = qim::GetScriptState();
    lua_register(L, "createEditorToolbarCtrl", CreateThroughFactory<eGameCtrl::Toolbar>);
    lua_register(L, "createFaceCtrl", CreateThroughFactory<eGameCtrl::Face>);
    lua_register(L, "createAnimationCtrl", CreateThroughFactory<eGameCtrl::Animation>);
    lua_register(L, "createBonusCtrl", CreateThroughFactory<eGameCtrl::Bonus>);
    lua_register(L, "createListSysCtrl", CreateThroughFactory<eGameCtrl::SmoothList>);
    lua_register(L, "setToolbarCtrlMultiselect", SetMultiselectThroughFactory<eGameCtrl::Toolbar>);
    lua_register(L, "setListSysCtrlMultiselect", SetMultiselectThroughFactory<eGameCtrl::SmoothList>);
    MakeStrip("spark", 3);
    MakeTexture("panel");
    qim_test::MakeBoxFont("box", "abc", 6, 8, 8);

    ASSERT_EQ(qim::luafile(qim::cPath(qim_test::FixturesDir() + "/screens/controls_window.lua")), 0);
    lua_getglobal(L, "FillWindow");
    lua_pushlightuserdata(L, m_pWindow);
    ASSERT_EQ(lua_pcall(L, 1, 0, 0), 0) << lua_tostring(L, -1);
    ASSERT_EQ(m_pWindow->GetControlCount(), 5);

    cToolbarCtrl* toolbar = dynamic_cast<cToolbarCtrl*>(m_pWindow->FindControl("first"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetCellHeight(), 32.0f);
    EXPECT_EQ(toolbar->GetVisibleCellCount(), 3);
    EXPECT_TRUE(toolbar->IsMultiselect());

    cFaceCtrl* face = dynamic_cast<cFaceCtrl*>(m_pWindow->FindControl("face"));
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->HitTest(100.0f, 200.0f));

    cAnimationCtrl* animation = dynamic_cast<cAnimationCtrl*>(m_pWindow->FindControl("animation"));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetSprite().m_Info.m_iFrameCount, 3);
    EXPECT_EQ(animation->GetSprite().m_Animation.m_iMode, ANIMATION_LOOP);

    cBonusCtrl* dial = dynamic_cast<cBonusCtrl*>(m_pWindow->FindControl("bonus0"));
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->GetRect().x, 400.0f);
    EXPECT_EQ(dial->GetRect().width, 64.0f);
    EXPECT_FALSE(dial->TestFlags(qim::CTRL_VISIBLE));

    cSmoothListCtrl* list = dynamic_cast<cSmoothListCtrl*>(m_pWindow->FindControl("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRect().x, 500.0f);
    EXPECT_EQ(list->GetRect().height, 400.0f);
    EXPECT_TRUE(list->IsMultiselect());
    const sSmoothListStyle& style = GetSmoothListStyle();
    EXPECT_EQ(style.m_pFont.lock(), qim::FindFont("box"));
    EXPECT_EQ(style.m_pFrameTexture.lock(), qim::FindTexture("panel"));
    EXPECT_EQ(style.m_FrameBorder.x, 5.0f);
    EXPECT_EQ(style.m_FrameBorder.y, 6.0f);
    EXPECT_EQ(style.m_FrameUV.width, 0.5f);
    EXPECT_EQ(style.m_FrameUVBorder.y, 0.2f);
    EXPECT_EQ(style.m_uNormalColor, 0xFFFF0000u);
    EXPECT_EQ(style.m_uHoverColor, 0xFF0000FFu);

    TakeJournal();

    // Input reaches the scripted controls through their window. A press on
    // a toolbar cell posts its command.
    controls_test::cCommandRecorder commands;
    toolbar->AddItem("spark", 7, "spark", 1);
    Send(qim::WMSG_POINTER_MOVED, 20.0f, 710.0f);
    EXPECT_EQ(toolbar->GetHoveredIndex(), 0);
    Send(qim::WMSG_LEFT_DOWN, 20.0f, 710.0f);
    Send(qim::WMSG_LEFT_UP, 20.0f, 710.0f);
    EXPECT_EQ(commands.m_vCommands, std::vector<std::string>({"spark 7 0"}));
    Send(qim::WMSG_POINTER_MOVED, 200.0f, 50.0f);
    EXPECT_EQ(toolbar->GetHoveredIndex(), -1);

    // A press on a check line of the list (lines of 20 from the list's top
    // at 600) selects it, and the window hears at once.
    list->AddCheckItem(-1, "abc", 20.0f, 0);
    list->AddCheckItem(-1, "cab", 20.0f, 0);
    Send(qim::WMSG_POINTER_MOVED, 600.0f, 570.0f);
    TakeJournal();
    Send(qim::WMSG_LEFT_DOWN, 600.0f, 570.0f);
    EXPECT_TRUE(list->IsItemSelected(1));
    EXPECT_FALSE(list->IsItemSelected(0));
    qim_test::Journal heard = TakeJournal();
    EXPECT_NE(std::find(heard.begin(), heard.end(), Selected(1, list)), heard.end());

    // The window's ticks run the dial through its stages and the
    // animation through its frames.
    dial->Start("spark", 1.0f);
    Ticks(16);
    EXPECT_EQ(dial->GetState(), BONUS_DIAL_RUNNING);
    Ticks(16);
    EXPECT_EQ(dial->GetState(), BONUS_DIAL_FADING_OUT);
    Ticks(31);
    EXPECT_TRUE(dial->IsIdle());
    EXPECT_FALSE(dial->TestFlags(qim::CTRL_VISIBLE));
    EXPECT_NE(animation->GetSprite().m_Animation.m_iFrame, 0);
}

} // namespace
