#include <gtest/gtest.h>

#include "engine/ctrl_slider.h"
#include "engine/image_data.h"
#include "engine/texture.h"
#include "tests/engine/ctrl_fixture.h"

namespace {

using ctrl_test::sMsg;
using qim::sRectF;

class SliderCtrl : public ctrl_test::cCtrlFixture {
protected:
    void SetUp() override {
        cCtrlFixture::SetUp();
        m_pSlider = new qim::cSliderSysCtrl(m_pWindow, "volume");
        m_pSlider->SetFrame(100, 40, 200, 20, 4, 4);
        m_pSlider->SetRect(0, 0, 20, 30);
        m_iId = m_pSlider->GetId();
    }

    sMsg Moved(int value) const { return sMsg{qim::WMSG_SLIDER_MOVED, value, m_iId}; }

    qim::cSliderSysCtrl* m_pSlider = nullptr;
    int m_iId = 0;
};

TEST_F(SliderCtrl, TheThumbSitsOnTheTrackAtTheValue) {
    // 50 of 0..100: centred on the track's middle, centred across it.
    EXPECT_EQ(m_pSlider->GetValue(), 50.0f);
    sRectF thumb = m_pSlider->GetThumbRect();
    EXPECT_FLOAT_EQ(thumb.x, 190.0f);
    EXPECT_FLOAT_EQ(thumb.y, 35.0f);
    EXPECT_FLOAT_EQ(thumb.width, 20.0f);
    EXPECT_FLOAT_EQ(thumb.height, 30.0f);

    m_pSlider->SetValue(150.0f);
    EXPECT_EQ(m_pSlider->GetValue(), 100.0f);
    EXPECT_FLOAT_EQ(m_pSlider->GetThumbRect().x, 280.0f);
    m_pSlider->SetValue(-3.0f);
    EXPECT_EQ(m_pSlider->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(m_pSlider->GetThumbRect().x, 100.0f);

    // The range is put in order and the value clamped into it.
    m_pSlider->SetRange(10.0f, 5.0f);
    EXPECT_EQ(m_pSlider->GetMin(), 10.0f);
    EXPECT_EQ(m_pSlider->GetMax(), 10.0f);
    EXPECT_EQ(m_pSlider->GetValue(), 10.0f);

    // Moving the track takes the thumb along.
    m_pSlider->SetRange(0.0f, 100.0f);
    m_pSlider->SetValue(50.0f);
    m_pSlider->Move(10, -5);
    EXPECT_FLOAT_EQ(m_pSlider->GetRect().x, 110.0f);
    EXPECT_FLOAT_EQ(m_pSlider->GetThumbRect().x, 200.0f);
    EXPECT_FLOAT_EQ(m_pSlider->GetThumbRect().y, 30.0f);
    EXPECT_TRUE(Deliver().empty()) << "only dragging reports the value";
}

TEST_F(SliderCtrl, DraggingPostsTheValueUnderThePointer) {
    // The first press starts the drag and takes the focus without moving.
    Press(150, 50);
    EXPECT_TRUE(m_pSlider->IsDragging());
    EXPECT_TRUE(m_pSlider->IsFocused());
    EXPECT_EQ(m_pSlider->GetValue(), 50.0f);
    EXPECT_EQ(TakeSent(), (std::vector<sMsg>{{qim::WMSG_POINTER_ENTERED, 0, m_iId}}));
    EXPECT_TRUE(Deliver().empty());

    Pointer(150, 50);
    EXPECT_EQ(m_pSlider->GetValue(), 25.0f);
    EXPECT_FLOAT_EQ(m_pSlider->GetThumbRect().x, 140.0f);
    // Outside the slider the focused control still gets the moves.
    Pointer(400, 50);
    EXPECT_EQ(m_pSlider->GetValue(), 100.0f);
    EXPECT_EQ(TakeSent(), (std::vector<sMsg>{{qim::WMSG_POINTER_LEFT, 0, m_iId}}));
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Moved(25), Moved(100)}));

    // A release anywhere ends the drag.
    Send(qim::WMSG_LEFT_UP, 0, qim::PackPosition(400, 50));
    EXPECT_FALSE(m_pSlider->IsDragging());
    Pointer(160, 50);
    EXPECT_EQ(m_pSlider->GetValue(), 100.0f);
    EXPECT_TRUE(Deliver().empty());

    // Pressed again while focused, it moves at once; the value is
    // truncated toward zero.
    Press(177, 50);
    EXPECT_FLOAT_EQ(m_pSlider->GetValue(), 38.5f);
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Moved(38)}));

    // Once another control has the focus, moves no longer drag it.
    Release(177, 50);
    qim::cSliderSysCtrl* other = new qim::cSliderSysCtrl(m_pWindow, "other");
    other->SetFrame(100, 300, 200, 20, 4, 4);
    Press(150, 310);
    EXPECT_FALSE(m_pSlider->IsFocused());
    Pointer(120, 50);
    EXPECT_FLOAT_EQ(m_pSlider->GetValue(), 38.5f);
}

TEST_F(SliderCtrl, HidingOrIgnoringItEndsTheDrag) {
    // Hidden or ignored mid-drag, the slider never hears the release; shown
    // again, the pointer alone must not move it.
    for (const bool ignore : {false, true}) {
        Press(150, 50);
        ASSERT_TRUE(m_pSlider->IsDragging());
        Deliver();
        const float before = m_pSlider->GetValue();
        ignore ? m_pSlider->Ignore(true) : m_pSlider->Show(false);
        Release(150, 50);
        ignore ? m_pSlider->Ignore(false) : m_pSlider->Show(true);
        Pointer(250, 50);
        EXPECT_EQ(m_pSlider->GetValue(), before) << ignore;
        EXPECT_TRUE(Deliver().empty()) << ignore;
        // Pressed again, it drags as before.
        Press(250, 50);
        Pointer(200, 50);
        EXPECT_EQ(Deliver(), (std::vector<sMsg>{Moved(75), Moved(50)})) << ignore;
        Release(200, 50);
    }

    // Hidden while focused, it misses the focus loss when another control
    // takes the focus; its next press is a first press again.
    qim::cFrameCtrl* other = new qim::cFrameCtrl(m_pWindow, "other");
    other->SetRect(100, 300, 200, 20);
    Press(150, 50);
    Deliver();
    m_pSlider->Show(false);
    Click(150, 310);
    ASSERT_EQ(m_pWindow->m_pFocused, other);
    m_pSlider->Show(true);
    Press(250, 50);
    EXPECT_EQ(m_pSlider->GetValue(), 25.0f);
    EXPECT_TRUE(Deliver().empty());
}

TEST_F(SliderCtrl, VerticalDragCountsFromTheBottom) {
    m_pSlider->SetVertical(true);
    m_pSlider->SetFrame(100, 40, 20, 200, 4, 4);
    m_pSlider->SetRect(0, 0, 30, 20);
    EXPECT_FLOAT_EQ(m_pSlider->GetThumbRect().x, 95.0f);
    EXPECT_FLOAT_EQ(m_pSlider->GetThumbRect().y, 130.0f);
    Press(110, 60);
    Pointer(110, 90);
    EXPECT_EQ(m_pSlider->GetValue(), 25.0f);
    EXPECT_FLOAT_EQ(m_pSlider->GetThumbRect().y, 80.0f);
    EXPECT_EQ(Deliver(), (std::vector<sMsg>{Moved(25)}));
}

TEST_F(SliderCtrl, HoverShowsTheSecondThumbAndSounds) {
    ForgetSounds();
    // Track: 18 triangles; the thumb's quad follows.
    ASSERT_EQ(Draw(*m_pSlider), 54 + 6);
    EXPECT_FLOAT_EQ(Bounds(54, 6).u0, 0.0f);

    m_pSlider->SetUVRect(0.0f, 0.5f, 0.25f, 0.5f);
    Pointer(190, 50);
    EXPECT_TRUE(m_pSlider->IsHovered());
    EXPECT_EQ(TakeSounds("mouse_in"), 1);
    Draw(*m_pSlider);
    EXPECT_FLOAT_EQ(Bounds(54, 6).u0, 0.25f);
    EXPECT_FLOAT_EQ(Bounds(54, 6).v0, 0.5f);
    EXPECT_FLOAT_EQ(Bounds(54, 6).x0, 190.0f);

    Pointer(10, 10);
    EXPECT_FALSE(m_pSlider->IsHovered());
    Draw(*m_pSlider);
    EXPECT_FLOAT_EQ(Bounds(54, 6).u0, 0.0f);
    EXPECT_EQ(TakeSounds("mouse_in"), 0);
}

TEST_F(SliderCtrl, TexturePartsPickTrackOrThumb) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
    qim::cTexturePtr a = qim::CreateTextureFromImage("a", &image);
    qim::cTexturePtr b = qim::CreateTextureFromImage("b", &image);
    const struct {
        int part;
        bool track, thumb;
    } cases[] = {{2, false, true}, {4, true, false}, {6, true, true}, {0, true, true}};
    for (const auto& c : cases) {
        m_pSlider->SetTexture("a", 0);
        m_pSlider->SetTexture("b", c.part);
        EXPECT_EQ(m_pSlider->GetTrack().GetTexture(), c.track ? b : a) << c.part;
        EXPECT_EQ(m_pSlider->GetThumb().GetTexture(), c.thumb ? b : a) << c.part;
    }
}

TEST_F(SliderCtrl, HitsTrackOrThumbOnly) {
    m_pSlider->SetValue(100.0f); // the thumb, 30 high, sticks out of the 20-high track
    EXPECT_TRUE(m_pSlider->HitTest(150, 50));
    EXPECT_TRUE(m_pSlider->HitTest(290, 62));
    EXPECT_FALSE(m_pSlider->HitTest(150, 62));
    EXPECT_FALSE(m_pSlider->HitTest(100, 50)) << "edges are outside";
    EXPECT_STREQ(m_pSlider->GetClassName(), "cSliderSysCtrl");
}

TEST_F(SliderCtrl, AnchoringMovesTrackAndThumbTogether) {
    m_pSlider->SetAnchor(qim::CTRL_ANCHOR_LEFT);
    // 4:3 cuts 171 units off each side; a wide screen puts it back.
    const struct {
        int width, height;
        float x;
    } screens[] = {{1024, 768, 271}, {1366, 768, 100}, {1024, 768, 271}};
    for (const auto& s : screens) {
        m_pGame->Resize(s.width, s.height);
        EXPECT_FLOAT_EQ(m_pSlider->GetRect().x, s.x) << s.width;
        EXPECT_FLOAT_EQ(m_pSlider->GetRect().width, 200.0f) << s.width;
        const sRectF thumb = m_pSlider->GetThumbRect();
        EXPECT_FLOAT_EQ(thumb.x, s.x + 90.0f) << s.width;
        EXPECT_FLOAT_EQ(thumb.width, 20.0f) << s.width;
        EXPECT_FLOAT_EQ(thumb.height, 30.0f) << s.width;
    }
    // Set up again by hand afterwards, the thumb takes its size as before.
    m_pSlider->SetRect(0, 0, 10, 10);
    EXPECT_FLOAT_EQ(m_pSlider->GetThumbRect().width, 10.0f);
}

} // namespace
