// The talking portrait and the looping animation: where each part of a
// face goes in its three side modes, the mouth running on the window's
// ticks, the talks of a level reaching the portraits of the data set's talk
// window, the animation's frames and scale, and their picture in the data
// set's art.

#include <gtest/gtest.h>

#include <lua.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/script.h"
#include "engine/script_api.h"
#include "engine/text_dictionary.h"
#include "scene/talk_portraits.h"
#include "screens/animation_ctrl.h"
#include "screens/face_ctrl.h"
#include "screens/screens_layer.h"
#include "tests/screens/controls_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

using controls_test::ExpectRect;
using qim::sRectF;
using qim::vec2;

// The bounds of quad k of the batch, and the u of its leftmost corner
// (the frame's left edge unless the quad is mirrored).
struct sQuad {
    sRectF bounds;
    float leftU;
};

sQuad QuadOf(const qim::cRenderBatch& batch, int k) {
    sQuad quad{qim_test::VertexBounds(batch, 6 * k, 6), 0.0f};
    float left = 1e30f;
    for (int i = 6 * k; i < 6 * k + 6; ++i) {
        const qim::cVertex& v = batch.GetVertices()[i];
        if (v.x < left) {
            left = v.x;
            quad.leftU = v.u;
        }
    }
    return quad;
}

class Portraits : public controls_test::cControlsFixture {
protected:
    Portraits() {
        // A face 40 by 50 held off its centre, eyes whose pivot lies below
        // them, and a mouth of three frames at 10 a second.
        qim::cTexturePtr texture = MakeTexture("portraits");
        MakeSprite("face", texture, {sFrameNode{10.5f, 25.0f, 0.0f, 0.0f, 0.25f, 0.5f, 40.0f, 50.0f}});
        MakeSprite("eye", texture, {sFrameNode{10.0f, -5.0f, 0.5f, 0.0f, 0.25f, 0.125f, 20.0f, 8.0f}});
        MakeStrip("mouth", 3, 12.0f, 6.0f, 10.0f);
        m_pFace = Create<cFaceCtrl>(eGameCtrl::Face, "left_face");
        m_pFace->SetRect(100.0f, 50.0f, 60.0f, 80.0f); // centre (130, 90)
    }
    std::vector<sQuad> Draw() {
        Batch().Clear();
        m_pFace->Render();
        std::vector<sQuad> quads;
        for (int k = 0; k < Batch().GetVertexCount() / 6; ++k)
            quads.push_back(QuadOf(Batch(), k));
        return quads;
    }

    cFaceCtrl* m_pFace;
};

TEST_F(Portraits, FacePartsInTheThreeSideModes) {
    const struct {
        int side;
        sRectF face, eye, mouth;
        bool mirrored;
    } rows[] = {
        // About the centre less each pivot, rounded down: 130 - 10.5 = 119.5.
        {FACE_SIDE_NORMAL,
         {119.0f, 65.0f, 40.0f, 50.0f},
         {120.0f, 95.0f, 20.0f, 8.0f},
         {124.0f, 87.0f, 12.0f, 6.0f},
         false},
        // The mirror image about the centre: 130 + 10.5 - 40 = 100.5.
        {FACE_SIDE_MIRRORED,
         {100.0f, 65.0f, 40.0f, 50.0f},
         {120.0f, 95.0f, 20.0f, 8.0f},
         {124.0f, 87.0f, 12.0f, 6.0f},
         true},
        // About the screen's origin; the face there without its pivot.
        {FACE_SIDE_AT_ORIGIN,
         {0.0f, 0.0f, 40.0f, 50.0f},
         {-10.0f, 5.0f, 20.0f, 8.0f},
         {-6.0f, -3.0f, 12.0f, 6.0f},
         false},
    };
    for (const auto& row : rows) {
        const std::string note = "side " + std::to_string(row.side);
        m_pFace->SetFace("face", "eye", "mouth", row.side);
        EXPECT_EQ(m_pFace->GetSide(), row.side);
        const std::vector<sQuad> quads = Draw();
        ASSERT_EQ(quads.size(), 3u) << note;
        ExpectRect(quads[0].bounds, row.face, note + " face");
        ExpectRect(quads[1].bounds, row.eye, note + " eye");
        ExpectRect(quads[2].bounds, row.mouth, note + " mouth");
        // Mirrored, the frame's right edge is on the left.
        EXPECT_EQ(quads[0].leftU, row.mirrored ? 0.25f : 0.0f) << note;
        EXPECT_EQ(quads[1].leftU, row.mirrored ? 0.75f : 0.5f) << note;
    }

    // Empty names clear the portrait; unknown ones draw nothing either.
    m_pFace->SetFace("", "", "", 0);
    EXPECT_TRUE(Draw().empty());
    m_pFace->SetFace("face", "nothing", "", 0);
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(Portraits, TheMouthRunsOnTheWindowsTicksAndStartsAgainWithANewFace) {
    m_pFace->SetFace("face", "eye", "mouth", 0);
    const struct {
        int ticks;
        int frame;
    } rows[] = {{3, 0}, {1, 1}, {3, 2}, {3, 0}};
    for (const auto& row : rows) {
        Ticks(row.ticks);
        EXPECT_EQ(m_pFace->GetMouthAnimation().m_iFrame, row.frame);
    }
    Ticks(4);
    EXPECT_EQ(m_pFace->GetMouthAnimation().m_iFrame, 1);
    m_pFace->SetFace("face", "eye", "mouth", 0);
    EXPECT_EQ(m_pFace->GetMouthAnimation().m_iFrame, 0);
    EXPECT_EQ(m_pFace->GetMouthAnimation().m_iMode, ANIMATION_LOOP);
    // The mouth frame is the one drawn.
    Ticks(4);
    EXPECT_EQ(Draw()[2].leftU, 1.0f / 16.0f);
}

TEST_F(Portraits, TheLayerInstallsTheControlsAndThePortraits) {
    RegisterScreensLayer();
    EXPECT_NE(dynamic_cast<cScreensCtrlFactory*>(GetGameCtrlFactory()), nullptr);
    EXPECT_NE(dynamic_cast<cFacePortraits*>(GetTalkPortraits()), nullptr);

    GetTalkPortraits()->SetFace(m_pFace, "face", "eye", "mouth", 2);
    EXPECT_EQ(m_pFace->GetSide(), 2);
    EXPECT_EQ(m_pFace->GetFaceSprite().m_pTexture, qim::FindTexture("portraits"));
    // A portrait of another class shows nothing and takes no harm.
    cAnimationCtrl* other = Create<cAnimationCtrl>(eGameCtrl::Animation, "other");
    GetTalkPortraits()->SetFace(other, "face", "eye", "mouth", 0);
    GetTalkPortraits()->SetFace(nullptr, "face", "eye", "mouth", 0);
    EXPECT_FALSE(other->GetSprite().m_Info.m_pTexture);

    SetTalkPortraits(nullptr);
    SetGameCtrlFactory(nullptr);
}

// The data set's talk window with its portraits made as its script makes
// them, and a level's opening talk.
int CreateFaceThroughFactory(lua_State* L) {
    qim::cWindow* window = qim::FindLiveWindow(lua_touserdata(L, 1));
    qim::cCtrl* ctrl = window ? GetGameCtrlFactory()->CreateCtrl(eGameCtrl::Face, window, lua_tostring(L, 2)) : nullptr;
    if (!ctrl)
        return 0;
    lua_pushlightuserdata(L, ctrl);
    return 1;
}

TEST_F(Portraits, ALevelsTalkShowsItsSpeakersOnTheTalkWindow) {
    ASSERT_TRUE(LoadDataAtlas("level"));
    ASSERT_TRUE(qim::RegisterEngineLuaApi());
    lua_register(qim::GetScriptState(), "createFaceCtrl", CreateFaceThroughFactory);
    cFacePortraits portraits;
    SetTalkPortraits(&portraits);
    m_Core.Gui().CreateWindow("level", nullptr);
    qim::cWindow* talk = m_Core.Gui().CreateWindow("talk", nullptr);
    ASSERT_TRUE(qim_test::FillWindowFromData(talk, "talk.lua"));
    cFaceCtrl* left = dynamic_cast<cFaceCtrl*>(talk->FindControl("left_face"));
    cFaceCtrl* right = dynamic_cast<cFaceCtrl*>(talk->FindControl("right_face"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetRect().x, 1176.0f);

    qim::SetLocaleString("Hello", "Hello there.");
    {
        qim_test::cPlainLevel level("talk_level");
        level.AddTalkMessage(0, "chief", "Hello");
        level.AddTalkMessageAnimated(1, "medic", "", "Hello");
        ASSERT_EQ(level.SetMode(WIDGET_MODE_PLAY), 0);
        EXPECT_EQ(left->GetFaceSprite().m_pTexture, qim::FindTexture("level"));
        EXPECT_EQ(left->GetMouthSprite().m_iFrameCount, 0);
        EXPECT_EQ(right->GetSide(), 1);
        EXPECT_EQ(right->GetMouthSprite().m_iFrameCount, 3);
        EXPECT_EQ(right->GetEyeSprite().m_iFrameCount, 2);
        level.EndTalk();
    }
    qim::ClearTextDictionary();
    SetTalkPortraits(nullptr);
}

TEST_F(Portraits, AnimationLoopsItsSpriteAboutTheCentreScaled) {
    cAnimationCtrl* animation = Create<cAnimationCtrl>(eGameCtrl::Animation, "anim");
    animation->SetRect(10.0f, 10.0f, 100.0f, 60.0f); // centre (60, 40)
    MakeStrip("spark", 4, 20.0f, 10.0f, 10.0f);
    animation->SetTexture("spark");
    EXPECT_EQ(animation->GetSprite().m_Animation.m_iMode, ANIMATION_LOOP);
    const struct {
        int ticks;
        int frame;
        float sx, sy;
        sRectF rect;
    } rows[] = {
        {0, 0, 1.0f, 1.0f, {50.0f, 35.0f, 20.0f, 10.0f}},
        // Each axis with its own scale, not rounded.
        {4, 1, 2.0f, 0.5f, {40.0f, 37.5f, 40.0f, 5.0f}},
        {9, 0, 1.5f, 1.0f, {45.0f, 35.0f, 30.0f, 10.0f}},
    };
    for (const auto& row : rows) {
        Ticks(row.ticks);
        animation->SetScale(row.sx, row.sy);
        EXPECT_EQ(animation->GetSprite().m_Animation.m_iFrame, row.frame);
        Batch().Clear();
        animation->Render();
        ASSERT_EQ(Batch().GetVertexCount(), 6);
        const sQuad quad = QuadOf(Batch(), 0);
        ExpectRect(quad.bounds, row.rect, "frame " + std::to_string(row.frame));
        EXPECT_EQ(quad.leftU, static_cast<float>(row.frame) / 16.0f);
    }

    // An unknown sprite stands still and draws nothing.
    animation->SetTexture("nothing");
    EXPECT_EQ(animation->GetSprite().m_Animation.m_iMode, ANIMATION_STOPPED);
    Ticks(5);
    Batch().Clear();
    animation->Render();
    EXPECT_EQ(Batch().GetVertexCount(), 0);
    EXPECT_STREQ(animation->GetClassName(), "cAnimationCtrl");
    EXPECT_STREQ(m_pFace->GetClassName(), "cFaceCtrl");
}

TEST_F(Portraits, PictureInTheDataSetsArt) {
    ASSERT_TRUE(LoadDataAtlas("level"));
    m_pFace->SetRect(10.0f, 30.0f, 100.0f, 160.0f);
    m_pFace->SetFace("chief_face", "chief_eye", "chief_mouth", FACE_SIDE_NORMAL);
    cFaceCtrl* mirrored = Create<cFaceCtrl>(eGameCtrl::Face, "right_face");
    mirrored->SetRect(120.0f, 30.0f, 100.0f, 160.0f);
    mirrored->SetFace("medic_face", "medic_eye", "medic_mouth", FACE_SIDE_MIRRORED);
    Ticks(2);
    cAnimationCtrl* animation = Create<cAnimationCtrl>(eGameCtrl::Animation, "firework");
    animation->SetRect(230.0f, 60.0f, 80.0f, 80.0f);
    animation->SetTexture("effect_firework");
    animation->SetScale(1.5f, 1.0f);
    Ticks(3);

    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&]() {
            m_pFace->Render();
            mirrored->Render();
            animation->Render();
        },
        got));
    ExpectScreensGolden("portraits", got);
}

} // namespace
