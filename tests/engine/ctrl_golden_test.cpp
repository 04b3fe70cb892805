// The standard controls (slider, edit field, text box, progress bar,
// button, check box, link) in their states, drawn by the GUI on the software
// device and compared with the pictures in tests/fixtures/ctrls. Each scene
// lies in the lower-left corner of the 1366 by 768 screen, which is all that
// is compared. To write the pictures again after an intended change:
//   FAIRHAVEN_REGEN_GOLDENS=1 <build>/tests/engine/engine_tests --gtest_filter='SysCtrlGolden*'

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ctrl_button.h"
#include "engine/ctrl_checkbox.h"
#include "engine/ctrl_edit.h"
#include "engine/ctrl_image.h"
#include "engine/ctrl_link.h"
#include "engine/ctrl_progress.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_textbox.h"
#include "engine/texture.h"
#include "tests/engine/ctrl_golden_fixture.h"

namespace {

using ctrl_golden::PutBgra;

// An 8 by 8 tile at (x0, y0) of the image (rows from the top): a two-texel
// border around an inside, with an optional dot in the middle.
void Tile(qim::cImageData& image, int x0, int y0, uint32_t border, uint32_t inside, uint32_t dot) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Texels 2 to 5 on both axes make the 4 by 4 inside; the dot fills its central 2 by 2,
            // texels 3 and 4.
            const bool edge = x < 2 || y < 2 || x > 5 || y > 5;
            const bool middle = (x == 3 || x == 4) && (y == 3 || y == 4);
            // The dot colour doubles as its own switch: 0 means no dot, so fully transparent black
            // cannot be asked for as one.
            PutBgra(image, x0 + x, y0 + y, edge ? border : middle && dot ? dot : inside);
        }
}

// Adds the control textures to the font that the base fixture loads. The texture names registered
// here are the ones the Make helpers and the scenes ask for, so renaming one means changing both
// sides.
class SysCtrlGolden : public ctrl_golden::cCtrlGoldenTest {
protected:
    void SetUp() override {
        cCtrlGoldenTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the textures would still be built after a failed font load.
        if (HasFatalFailure())
            return;

        // Button faces, one under another from the top: normal, pressed,
        // hovered, disabled.
        qim::cImageData bands(qim::IMAGE_FORMAT_R8G8B8A8, 8, 32, 1);
        // Tile counts rows from the top but v grows upward: the normal face in rows 0 to 7 of 32
        // starts at v 0.75, and the disabled one in rows 24 to 31 at v 0.
        Tile(bands, 0, 0, 0xFF304878u, 0xFF5070A8u, 0);
        Tile(bands, 0, 8, 0xFF182440u, 0xFF283C68u, 0);
        Tile(bands, 0, 16, 0xFF5078B0u, 0xFF80A8E0u, 0);
        Tile(bands, 0, 24, 0xFF505050u, 0xFF808080u, 0);
        qim::CreateTextureFromImage("bands", &bands);

        // Check box pictures: normal and hovered side by side, unchecked
        // above checked.
        qim::cImageData checks(qim::IMAGE_FORMAT_R8G8B8A8, 16, 16, 1);
        Tile(checks, 0, 0, 0xFF404040u, 0xFFE0E0E0u, 0);
        Tile(checks, 8, 0, 0xFFC08020u, 0xFFFFF0C0u, 0);
        Tile(checks, 0, 8, 0xFF404040u, 0xFFE0E0E0u, 0xFF20A040u);
        Tile(checks, 8, 8, 0xFFC08020u, 0xFFFFF0C0u, 0xFF20A040u);
        qim::CreateTextureFromImage("checks", &checks);

        // Slider thumb, normal then hovered; the track and field frame.
        qim::cImageData thumb(qim::IMAGE_FORMAT_R8G8B8A8, 16, 8, 1);
        Tile(thumb, 0, 0, 0xFF303030u, 0xFFA0A0A0u, 0);
        Tile(thumb, 8, 0, 0xFF603000u, 0xFFFFA040u, 0);
        qim::CreateTextureFromImage("thumb", &thumb);
        qim::cImageData frame(qim::IMAGE_FORMAT_R8G8B8A8, 8, 8, 1);
        Tile(frame, 0, 0, 0xFF6080C0u, 0xFF102030u, 0);
        qim::CreateTextureFromImage("frame", &frame);

        // The progress picture: red to green from left to right, darker
        // towards the bottom.
        qim::cImageData bar(qim::IMAGE_FORMAT_R8G8B8A8, 8, 8, 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // From 255 in the top row down to 143 in the bottom one, 16 less per row.
                const uint32_t shade = 255u - static_cast<uint32_t>(y) * 16u;
                // Multiplying before the integer division keeps the ramp smooth. At x 3, y 0, red
                // is 255 * 4 / 7 = 145 and green 255 * 3 / 7 = 109; blue stays at 0x20.
                const uint32_t r = shade * static_cast<uint32_t>(7 - x) / 7u;
                const uint32_t g = shade * static_cast<uint32_t>(x) / 7u;
                PutBgra(bar, x, y, 0xFF000000u | (r << 16) | (g << 8) | 0x20u);
            }
        qim::CreateTextureFromImage("bar", &bar);
    }

    void ExpectGolden(const std::string& name) { ExpectCornerGolden("ctrls", name); }
};

// Builds a slider whose track is 12 pixels thick and whose thumb is 20 across the track and 16
// along it. The value and range are left at their defaults for the scene to change.
qim::cSliderSysCtrl* MakeSlider(qim::cWindow* w, float x, float y, float length, bool vertical) {
    qim::cSliderSysCtrl* s = new qim::cSliderSysCtrl(w, "slider");
    s->SetTexture("frame", 4);
    s->SetTexture("thumb", 2);
    s->SetVertical(vertical);
    // The border share of 0.25 is two of the eight texels, the border that Tile paints; SetFrame
    // below draws it 3 pixels wide.
    s->SetUVFrame(0, 0, 1, 1, 0.25f, 0.25f);
    // The left half of the thumb picture, its normal look.
    s->SetUVRect(0, 0, 0.5f, 1);
    // Turning the slider swaps width and height of both track and thumb, so the two branches must
    // be changed together.
    if (vertical) {
        s->SetFrame(x, y, 12, length, 3, 3);
        s->SetRect(0, 0, 20, 16);
    } else {
        s->SetFrame(x, y, length, 12, 3, 3);
        s->SetRect(0, 0, 16, 20);
    }
    return s;
}

TEST_F(SysCtrlGolden, Sliders) {
    qim::cWindow* w = Window("sliders");
    // Low, middle and at the end; the last one hovered.
    MakeSlider(w, 10, 130, 240, false)->SetValue(10);
    MakeSlider(w, 10, 90, 240, false);
    qim::cSliderSysCtrl* hovered = MakeSlider(w, 10, 50, 240, false);
    // With this range the value 10 is the far end, while the same 10 on the first slider, with its
    // default range, is a low position.
    hovered->SetRange(0, 10);
    hovered->SetValue(10);
    // Sent straight to the control, so the hovered look does not depend on where a pointer is.
    hovered->DispatchMessage(qim::WMSG_POINTER_ENTERED, 0, 0);
    // Vertical, a quarter up from the bottom.
    MakeSlider(w, 280, 10, 140, true)->SetValue(25);
    ExpectGolden("sliders");
}

// Builds a field at a fixed left edge and width; y is its lower edge, as screen y grows upward
// from the bottom. All fields share one name, so a scene must keep the returned pointer to tell
// them apart.
qim::cEditSysCtrl* MakeField(qim::cWindow* w, float y, const std::string& text) {
    qim::cEditSysCtrl* e = new qim::cEditSysCtrl(w, "field");
    e->SetTexture("frame");
    e->SetUVFrame(0, 0, 1, 1, 0.25f, 0.25f);
    e->SetFrame(10, y, 240, 30, 6, 6);
    e->SetFont("fixture12");
    e->SetColor(1.0f, 0.9f, 0.5f);
    e->SetText(text);
    return e;
}

TEST_F(SysCtrlGolden, EditFieldsWithTheCaretInTheFocusedOne) {
    qim::cWindow* w = Window("fields");
    qim::cEditSysCtrl* focused = MakeField(w, 110, "Fairhaven");
    MakeField(w, 60, "Unfocused");
    MakeField(w, 10, "");
    w->SetFocusedControl(focused);
    // The caret clock turns the caret on after half a second.
    m_Core.Gui().Update(0.6f);
    // Stops the test before the comparison, so a picture without the caret is neither compared nor
    // written when the goldens are regenerated.
    ASSERT_TRUE(m_Core.Gui().IsCaretVisible());
    ExpectGolden("edit_fields");
}

TEST_F(SysCtrlGolden, TextBoxesWrapAndStrikeThrough) {
    qim::cWindow* w = Window("texts");
    // An untextured panel with the same rectangle as the text box, which makes the wrapping width
    // visible in the picture. The second box gets one too.
    qim::cImageCtrl* back = new qim::cImageCtrl(w, "back");
    back->SetRect(10, 10, 150, 140);
    back->SetColor(0.15f, 0.2f, 0.3f);
    qim::cTextBoxSysCtrl* tasks = new qim::cTextBoxSysCtrl(w, "tasks");
    tasks->SetFont("fixture12");
    tasks->SetAlign(qim::ALIGN_TOP | qim::ALIGN_LEFT);
    tasks->SetRect(10, 10, 150, 140);
    // The code ^FF8040FF colours the text after it and ^^ returns to the colour before, so only
    // "old mill" is tinted.
    tasks->SetText("Put out the fire at the ^FF8040FFold mill^^, then send the medics to the bridge and "
                   "clear the road.");
    // Only this box is given a line style; the centred one keeps the default, so the picture holds
    // both looks.
    tasks->SetLineStyle(1, 1);

    qim::cImageCtrl* back2 = new qim::cImageCtrl(w, "back2");
    back2->SetRect(170, 10, 140, 140);
    back2->SetColor(0.15f, 0.2f, 0.3f);
    qim::cTextBoxSysCtrl* centred = new qim::cTextBoxSysCtrl(w, "centred");
    centred->SetFont("fixture12");
    centred->SetColor(0.6f, 1.0f, 0.6f);
    centred->SetAlign(qim::ALIGN_CENTER | qim::ALIGN_MIDDLE);
    centred->SetRect(170, 10, 140, 140);
    centred->SetText("Three stars for a rescue in under five minutes");
    ExpectGolden("text_boxes");
}

TEST_F(SysCtrlGolden, ProgressBarsStraightUpwardAndAsAPie) {
    qim::cWindow* w = Window("progress");
    qim::cProgressBarSysCtrl* straight = new qim::cProgressBarSysCtrl(w, "straight");
    straight->SetTexture("bar");
    straight->SetUVRect(0, 0, 1, 1);
    straight->SetRect(10, 120, 200, 24);
    // Fills 0.6 * 200 = 120 pixels from the left and shows the same share of the texture, so the
    // picture is cut off and not squeezed.
    straight->SetProgress(0.6f);
    qim::cProgressBarSysCtrl* full = new qim::cProgressBarSysCtrl(w, "full");
    full->SetTexture("bar");
    full->SetUVRect(0, 0, 1, 1);
    full->SetRect(10, 90, 200, 24);
    // Progress above 1 is held at 1, so this bar must look exactly full and not run past its 200
    // pixels.
    full->SetProgress(1.5f);
    qim::cProgressBarSysCtrl* upward = new qim::cProgressBarSysCtrl(w, "upward");
    upward->SetTexture("bar");
    upward->SetUVRect(0, 0, 1, 1);
    upward->SetVertical(true);
    upward->SetRect(230, 10, 24, 140);
    // Grows from the bottom edge: 0.3 * 140 = 42 pixels high.
    upward->SetProgress(0.3f);
    qim::cProgressBarSysCtrl* pie = new qim::cProgressBarSysCtrl(w, "pie");
    pie->SetTexture("bar");
    pie->SetUVRect(0, 0, 1, 1);
    pie->SetCircular(true);
    pie->SetRect(10, 10, 100, 70);
    // Three eighths of a turn, 135 degrees clockwise from the top, so the sweep ends between two
    // axes.
    pie->SetProgress(0.375f);
    ExpectGolden("progress_bars");
}

qim::cButtonSysCtrl* MakeButton(qim::cWindow* w, float x, float y, const std::string& text) {
    qim::cButtonSysCtrl* b = new qim::cButtonSysCtrl(w, text);
    b->SetTexture("bands");
    // Selects the top band, the normal face; the button steps down from it by the band height of
    // 0.25, so hovered, two bands on, starts at v 0.25. The border share of 0.0625 is two of the
    // 32 rows.
    b->SetUVFrame(0, 0.75f, 1, 0.25f, 0.0625f, 0.0625f);
    b->SetFrame(x, y, 140, 36, 6, 6);
    b->SetFont("fixture12");
    b->SetText(text);
    return b;
}

TEST_F(SysCtrlGolden, ButtonsInTheirFourBands) {
    qim::cWindow* w = Window("buttons");
    MakeButton(w, 10, 110, "Normal");
    qim::cButtonSysCtrl* pressed = MakeButton(w, 170, 110, "Pressed");
    // No release follows, so the button is still held down when the picture is taken.
    pressed->DispatchMessage(qim::WMSG_LEFT_DOWN, 0, 0);
    qim::cButtonSysCtrl* hovered = MakeButton(w, 10, 60, "Hovered");
    hovered->DispatchMessage(qim::WMSG_POINTER_ENTERED, 0, 0);
    MakeButton(w, 170, 60, "Disabled")->Enable(false);
    qim::cButtonSysCtrl* single = MakeButton(w, 10, 10, "Single");
    // A single-frame button stays on its first band, so despite the hover message below it must
    // look like the normal one.
    single->SetSingleFrame(true);
    single->DispatchMessage(qim::WMSG_POINTER_ENTERED, 0, 0);
    ExpectGolden("buttons");
}

TEST_F(SysCtrlGolden, CheckBoxesHoveredAndChecked) {
    qim::cWindow* w = Window("checks");
    const char* names[4] = {"Plain", "Hovered", "Checked", "Both"};
    for (int i = 0; i < 4; ++i) {
        qim::cCheckBoxSysCtrl* c = new qim::cCheckBoxSysCtrl(w, names[i]);
        c->SetTexture("checks");
        // The normal unchecked picture, upper left. Hovering adds 0.5 to u and checking takes v
        // down to 0.
        c->SetUVRect(0, 0.5f, 0.5f, 0.5f);
        // Rows run downward from y 120 in steps of 34: 120, 86, 52 and 18.
        c->SetRect(10, 120 - 34 * i, 200, 24);
        c->SetFont("fixture12");
        c->SetText(names[i]);
        // Odd boxes are hovered and the last two checked, which gives each of the four
        // combinations once, in the order of the names.
        if (i == 1 || i == 3)
            c->DispatchMessage(qim::WMSG_POINTER_ENTERED, 0, 0);
        c->SetChecked(i >= 2);
    }
    ExpectGolden("check_boxes");
}

TEST_F(SysCtrlGolden, LinksInTheirTwoColours) {
    qim::cWindow* w = Window("links");
    for (int i = 0; i < 2; ++i) {
        qim::cLinkSysCtrl* link = new qim::cLinkSysCtrl(w, "link");
        link->SetFont("fixture12");
        // The last argument picks the colour slot: 0 for the resting link, 1 for the hovered one.
        // Both links get both colours, so only the message sent below makes them differ.
        link->SetColor(0.4f, 0.7f, 1.0f, 0);
        link->SetColor(1.0f, 0.8f, 0.2f, 1);
        link->SetRect(10, 90 - 40 * i, 300, 30);
        link->SetAlign(qim::ALIGN_LEFT | qim::ALIGN_MIDDLE);
        link->SetText(i == 0 ? "Visit the rescue station" : "Visit the rescue station (hovered)");
        if (i == 1)
            link->DispatchMessage(qim::WMSG_POINTER_ENTERED, 0, 0);
    }
    ExpectGolden("links");
}

} // namespace
