// Image, label and frame controls in windows drawn by the GUI on the software
// device, compared with the pictures in tests/fixtures/gui. Each scene lies
// in the lower-left corner of the 1366 by 768 screen, which is all that is
// compared. To write the pictures again after an intended change:
//   FAIRHAVEN_REGEN_GOLDENS=1 <build>/tests/engine/engine_tests --gtest_filter='CtrlGolden*'

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ctrl_frame.h"
#include "engine/ctrl_image.h"
#include "engine/ctrl_label.h"
#include "engine/texture.h"
#include "tests/engine/ctrl_golden_fixture.h"

namespace {

using ctrl_golden::PutBgra;

class CtrlGolden : public ctrl_golden::cCtrlGoldenTest {
protected:
    void SetUp() override {
        cCtrlGoldenTest::SetUp();
        if (HasFatalFailure())
            return;

        // 4 x 4 colours; the top-left quarter half transparent.
        static const uint32_t kColors[16] = {0x80FF0000, 0x8000FF00, 0xFF0000FF, 0xFFFFFF00, 0x80FF00FF, 0x8000FFFF,
                                             0xFF804020, 0xFF208040, 0xFF402080, 0xFFFFFFFF, 0xFF101010, 0xFFC08000,
                                             0xFF00C080, 0xFF8000C0, 0xFF606060, 0xFFFF8080};
        qim::cImageData checker(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
        for (int i = 0; i < 16; ++i)
            PutBgra(checker, i % 4, i / 4, kColors[i]);
        qim::CreateTextureFromImage("checker", &checker);

        // 8 x 8: a two-texel border in two shades (light top and left), a
        // pale inside with a dark dot.
        qim::cImageData frame(qim::IMAGE_FORMAT_R8G8B8A8, 8, 8, 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool light = x < 2 || y < 2;
                const bool dark = x > 5 || y > 5;
                const bool dot = (x == 3 || x == 4) && (y == 3 || y == 4);
                PutBgra(frame, x, y, light ? 0xFF6080C0u : dark ? 0xFF203060u : dot ? 0xFF802020u : 0xFFE0D0A0u);
            }
        qim::CreateTextureFromImage("frame", &frame);
    }

    // A line of untextured images just outside a label's box.
    void Outline(qim::cWindow* window, float x, float y, float w, float h) {
        const float rects[4][4] = {
            {x - 1, y - 1, w + 2, 1}, {x - 1, y + h, w + 2, 1}, {x - 1, y, 1, h}, {x + w, y, 1, h}};
        for (const auto& r : rects) {
            qim::cImageCtrl* line = new qim::cImageCtrl(window, "outline");
            line->SetRect(r[0], r[1], r[2], r[3]);
            line->SetColor(0.35f, 0.45f, 0.55f);
        }
    }

    void ExpectGolden(const std::string& name) { ExpectCornerGolden("gui", name); }
};

TEST_F(CtrlGolden, Images) {
    qim::cWindow* w = Window("images");
    // Untextured in a colour; the whole texture; a quarter of it by UV.
    qim::cImageCtrl* plain = new qim::cImageCtrl(w, "plain");
    plain->SetRect(10, 10, 60, 40);
    plain->SetColor(0.9f, 0.5f, 0.1f);
    qim::cImageCtrl* whole = new qim::cImageCtrl(w, "whole");
    whole->SetTexture("checker");
    whole->SetRect(80, 10, 64, 64);
    qim::cImageCtrl* quarter = new qim::cImageCtrl(w, "quarter");
    quarter->SetTexture("checker");
    quarter->SetUVRect(0.5f, 0.5f, 0.5f, 0.5f);
    quarter->SetRect(154, 10, 64, 64);
    // Tinted, grown about its centre, and moved by the draw offset.
    qim::cImageCtrl* tinted = new qim::cImageCtrl(w, "tinted");
    tinted->SetTexture("checker");
    tinted->SetColor(0.5f, 1.0f, 1.0f);
    tinted->SetRect(250, 30, 40, 40);
    tinted->SetScale(1.25f);
    qim::cImageCtrl* shifted = new qim::cImageCtrl(w, "shifted");
    shifted->SetRect(10, 60, 30, 30);
    shifted->SetOffset(20, 40);
    // Hidden: not drawn; disabled: drawn.
    qim::cImageCtrl* hidden = new qim::cImageCtrl(w, "hidden");
    hidden->SetRect(0, 0, 320, 160);
    hidden->Show(false);
    qim::cImageCtrl* disabled = new qim::cImageCtrl(w, "disabled");
    disabled->SetRect(160, 100, 140, 8);
    disabled->SetColor(0.2f, 0.9f, 0.3f);
    disabled->Enable(false);
    ExpectGolden("images");
}

TEST_F(CtrlGolden, LabelsWithAlignmentAndColourCodes) {
    qim::cWindow* w = Window("labels");
    struct Box {
        int align;
        const char* text;
        float x, y, width, height;
    };
    const Box boxes[] = {
        {33, "Bottom left", 6, 6, 150, 30}, {18, "Centred", 164, 6, 150, 30},
        {12, "Top right", 6, 42, 150, 30},  {17, "Middle left", 164, 42, 150, 30},
        {10, "Top centre", 6, 78, 150, 30}, {36, "Bottom right", 164, 78, 150, 30},
    };
    for (const Box& b : boxes) {
        Outline(w, b.x, b.y, b.width, b.height);
        qim::cLabelCtrl* label = new qim::cLabelCtrl(w, b.text);
        label->SetFont("fixture12");
        label->SetAlign(b.align);
        label->SetRect(b.x, b.y, b.width, b.height);
        label->SetText(b.text);
    }
    // Colour codes over a label colour, and a code back to the one before.
    qim::cLabelCtrl* coded = new qim::cLabelCtrl(w, "coded");
    coded->SetFont("fixture12");
    coded->SetColor(1.0f, 1.0f, 0.6f);
    coded->SetRect(6, 116, 308, 30);
    coded->SetAlign(18);
    coded->SetText("Send the ^FF8040FFfire crew^^ to the ^40C0FFFFmill^^ now");
    ExpectGolden("labels");
}

TEST_F(CtrlGolden, FramesWithAndWithoutTheirInside) {
    qim::cWindow* w = Window("frames");
    qim::cFrameCtrl* full = new qim::cFrameCtrl(w, "full");
    full->SetTexture("frame");
    full->SetFrame(10, 10, 140, 70, 12, 12);
    full->SetUVFrame(0, 0, 1, 1, 0.25f, 0.25f);
    qim::cFrameCtrl* ring = new qim::cFrameCtrl(w, "ring");
    ring->SetTexture("frame");
    ring->SetFrame(170, 10, 140, 70, 8, 16);
    ring->SetUVFrame(0, 0, 1, 1, 0.25f, 0.25f);
    ring->SetDrawInner(false);
    // Tinted and squat; an untextured one in a colour.
    qim::cFrameCtrl* tinted = new qim::cFrameCtrl(w, "tinted");
    tinted->SetTexture("frame");
    tinted->SetFrame(10, 95, 200, 40, 10, 10);
    tinted->SetUVFrame(0, 0, 1, 1, 0.25f, 0.25f);
    tinted->SetColor(1.0f, 0.6f, 0.6f);
    qim::cFrameCtrl* plain = new qim::cFrameCtrl(w, "plain");
    plain->SetFrame(230, 95, 80, 50, 6, 6);
    plain->SetColor(0.3f, 0.8f, 0.4f);
    ExpectGolden("frames");
}

} // namespace
