// The game's windows on a real window with the OpenGL device (a private X
// server of 1366 x 768, through with-xvfb), met by a player's hands: the
// price in the hint of the first level's fallen tree, where the program's
// own screenshot shows the resource's icon from the font as drawn there;
// the options' volume set by a click in its track; the star shop and the
// gold shop opened from the map, each item in its own frame with nothing
// over a button, and their pictures drawn; every control of a table
// answering the pointer over the whole of what it draws (its pixels read
// from the screen, not its rectangle), a volume of 0 silencing the
// soundtrack, and the ways back out of a level's windows and out of a
// talk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/garden.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "engine/ctrl_slider.h"
#include "engine/dx8.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/sound_manager.h"
#include "engine/str_utils.h"
#include "engine/window.h"
#include "platform/host/host.h"
#include "rules/magic_widget.h"
#include "scene/hint_popup.h"
#include "scene/resource_amounts.h"
#include "scene/scene_widget.h"
#include "screens/extra_items.h"
#include "screens/smooth_list_ctrl.h"
#include "tests/screens/display/sdl_hands.h"
#include "tests/screens/play_through.h"
#include "tests/screens/window_layout.h"
#include "tests/support/png_io.h"
#include "tests/support/real_window.h"
#include "tests/support/startup_fixture.h"

namespace {

using play_test::cPlayThrough;
using play_test::cSdlHands;
using qim_test::cClockedSdlHost;

// Where a glyph of a text is drawn: the pen moved over the code points
// before it as the sprite batch moves it (colour codes skipped), its quad
// rounded down to whole units. False when the text lacks the code point.
bool GlyphQuad(const qim::cFont& font, const std::string& text, const qim::vec2& at, uint32_t wanted,
               qim::sRectF& quad) {
    float penX = std::floor(at.x);
    const float penY = std::floor(at.y);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (*p == '^') {
            const char* code = p + 1;
            p = qim::ParseColorCode(nullptr, code, end, 0) ? code : p + 1;
            continue;
        }
        const size_t length = std::min<size_t>(qim::Utf8LeadLength(static_cast<unsigned char>(*p)), end - p);
        const std::vector<uint16_t> unit = qim::Utf8ToUtf16(std::string(p, length));
        p += length;
        const qim::cGlyph& g = font.GetGlyph(unit.empty() ? 0 : unit[0]);
        if (!unit.empty() && unit[0] == wanted) {
            const float left = std::floor(g.bearingX + penX);
            const float bottom = std::floor(g.bearingY + penY - g.height);
            quad = qim::sRectF{left, bottom, std::floor(left + g.width) - left, std::floor(bottom + g.height) - bottom};
            return true;
        }
        penX += g.advanceX + font.GetLetterSpacing();
    }
    return false;
}

// The program started on the real window from a clean {AppPath}; it ends
// before the window's host goes.
class WindowsDisplay : public qim_test::cOwnWindowFixture {
protected:
    // Started, and the first player named: the menu is up.
    void StartNamed(cPlayThrough& play) {
        ASSERT_NO_FATAL_FAILURE(qim_test::StartOnRealWindow(m_Setup, m_Folders.App(), m_Window, m_bStarted));
        ASSERT_TRUE(play.RunUntilFocused("menu", 3000));
        ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
    }
};

const int kScreenHeight = 768;

// The window pixels (y down) just inside the corners of a GUI rectangle
// (y up) as its pixels are drawn, two pixels in, and its middle.
std::vector<std::pair<int, int>> InnerPixels(const qim::sRectF& r) {
    const int left = static_cast<int>(r.x) + 2, right = static_cast<int>(r.x + r.width) - 3;
    const int top = kScreenHeight - static_cast<int>(r.y + r.height) + 2,
              bottom = kScreenHeight - static_cast<int>(r.y) - 3;
    return {{left, top}, {right, top}, {left, bottom}, {right, bottom}, {(left + right) / 2, (top + bottom) / 2}};
}

// Window pixels (y down) of what a control draws, read from the screen:
// the pixels that change when it is hidden. On the row through the
// middle of what it draws, its drawn pixels farthest left and right, on
// the column through the middle the ones farthest up and down, each taken
// two pixels further in (on to the next drawn pixel there: an edge pixel
// is as much the filter's as the picture's), and the drawn pixel nearest
// the middle; none when nothing changes.
std::vector<std::pair<int, int>> DrawnPlaces(const qim_test::cImage& shown, const qim_test::cImage& hidden) {
    const int kChanged = 32;
    const auto isDrawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < shown.m_iWidth && y < shown.m_iHeight &&
               qim_test::ColourDistance(shown.At(x, y), hidden.At(x, y)) >= kChanged;
    };
    int left = shown.m_iWidth, right = -1, top = shown.m_iHeight, bottom = -1;
    for (int y = 0; y < shown.m_iHeight; ++y)
        for (int x = 0; x < shown.m_iWidth; ++x)
            if (isDrawn(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    std::pair<int, int> middle{left, top};
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (isDrawn(x, y) &&
                std::abs(x - cx) + std::abs(y - cy) < std::abs(middle.first - cx) + std::abs(middle.second - cy))
                middle = {x, y};
    std::vector<std::pair<int, int>> places;
    // From the edge at (x, y) inwards by (dx, dy): the first drawn pixel
    // (the middle at the latest), then two further on to the next drawn
    // one before the middle.
    const auto inwards = [&](int x, int y, int dx, int dy) {
        const auto before = [&](int px, int py) {
            return dx != 0 ? (px - middle.first) * dx < 0 : (py - middle.second) * dy < 0;
        };
        while (!isDrawn(x, y))
            x += dx, y += dy;
        int ix = x + 2 * dx, iy = y + 2 * dy;
        while (before(ix, iy) && !isDrawn(ix, iy))
            ix += dx, iy += dy;
        places.push_back(before(ix, iy) ? std::make_pair(ix, iy) : std::make_pair(x, y));
    };
    inwards(left, middle.second, 1, 0);
    inwards(right, middle.second, -1, 0);
    inwards(middle.first, top, 0, 1);
    inwards(middle.first, bottom, 0, -1);
    places.push_back(middle);
    return places;
}

// The screen as the program stands, drawn once more without a tick (so
// nothing moves between two shots) and shot.
qim_test::cImage ShotOfTheState(const std::function<qim_test::cImage()>& shoot) {
    if (!qim::Begin())
        return qim_test::cImage{};
    qim::g_pGame->Render();
    qim::End();
    qim::SwapBuffers();
    return shoot();
}

// The places of the table where the window's hovered control is not the
// control drawn there, each control's places read from the screen (shoot
// takes the program's screenshot), not from the rectangle the window
// tests the pointer against.
std::string MissedPixels(cSdlHands& hands, cPlayThrough& play, const std::function<qim_test::cImage()>& shoot,
                         const std::string& window, const std::vector<std::string>& controls) {
    std::string missed;
    const qim::cWindow* w = qim::g_pGame->m_pGUI->FindWindow(window);
    if (!w)
        return window + " missing";
    for (const std::string& name : controls) {
        qim::cCtrl* ctrl = w->FindControl(name);
        if (!ctrl) {
            missed += window + "/" + name + " missing\n";
            continue;
        }
        // The pointer in a corner, on none of the table's controls, so
        // that each is shot as it stands.
        hands.MovePointer(1, 1);
        play.Frames(2);
        const qim_test::cImage shown = ShotOfTheState(shoot);
        ctrl->Show(false);
        const qim_test::cImage hidden = ShotOfTheState(shoot);
        ctrl->Show(true);
        if (shown.m_vPixels.empty() || shown.m_vPixels.size() != hidden.m_vPixels.size()) {
            missed += window + "/" + name + " not shot\n";
            continue;
        }
        const std::vector<std::pair<int, int>> places = DrawnPlaces(shown, hidden);
        if (places.empty())
            missed += window + "/" + name + " draws nothing\n";
        for (const auto& p : places) {
            hands.MovePointer(p.first, p.second);
            play.Frames(2);
            if (w->m_pHovered != ctrl)
                missed += window + "/" + name + " at " + std::to_string(p.first) + "," + std::to_string(p.second) +
                          " hovers " + (w->m_pHovered ? w->m_pHovered->GetName() : std::string("nothing")) + "\n";
        }
    }
    return missed;
}

TEST_F(WindowsDisplay, ControlsAnswerWhereTheyAreDrawnVolumeZeroIsSilenceAndBackLeadsWhereThePartsSay) {
    cSdlHands hands(m_Window);
    cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(StartNamed(play));
    const auto shoot = [this] { return TakeScreenshot(); };

    // The table of controls: each answers over the whole of what it draws.
    EXPECT_EQ(MissedPixels(hands, play, shoot, "menu",
                           {"btStartPlay", "btOptions", "more_games", "btProfile", "btLeftMode", "btRightMode",
                            "btMode", "btStartNormal", "btStartRelax", "btAchieves", "btExtraConent", "btExit"}),
              "");
    ASSERT_TRUE(play.ClickControl("menu", "btOptions"));
    play.Frames(20);
    EXPECT_EQ(MissedPixels(hands, play, shoot, "options",
                           {"slSound", "slMusic", "cbWindowed", "cbHints", "btCredits", "btBack"}),
              "");

    // The music's slider dragged past its left end: 0, and the pieces of
    // the soundtrack are as silent as the music.
    auto* music = dynamic_cast<qim::cSliderCtrl*>(Gui().FindWindow("options")->FindControl("slMusic"));
    ASSERT_NE(music, nullptr);
    const qim::sRectF track = music->GetTrackRect();
    const int row = kScreenHeight - static_cast<int>(track.y + track.height / 2.0f);
    play.ClickAt(track.x + track.width / 2.0f, track.y + track.height / 2.0f); // the focus
    hands.MovePointer(static_cast<int>(track.x + track.width / 2.0f), row);
    hands.Button(true, static_cast<int>(track.x + track.width / 2.0f), row);
    play.Frames(2);
    hands.MovePointer(static_cast<int>(track.x) - 60, row);
    play.Frames(3);
    hands.Button(false, static_cast<int>(track.x) - 60, row);
    play.Frames(3);
    ASSERT_FLOAT_EQ(qim::GetMusicVolume(), 0.0f);
    ASSERT_TRUE(play.ClickControl("options", "btBack"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("menu"); }, 40));
    play.Frames(10);

    ASSERT_TRUE(play.ClickControl("menu", "btExtraConent"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("extraContent"); }, 40));
    play.Frames(15);
    // The strategy guide scrolls and shows its bar; the soundtrack fits.
    EXPECT_TRUE(cPlayThrough::Visible("extraContent", "slider"));
    ASSERT_TRUE(play.ClickControl("extraContent", "btMusic"));
    play.Frames(10);
    EXPECT_FALSE(cPlayThrough::Visible("extraContent", "slider")) << "nothing to scroll";
    auto* list = dynamic_cast<cSmoothListCtrl*>(Gui().FindWindow("extraContent")->FindControl("list0"));
    ASSERT_NE(list, nullptr);
    auto* first = dynamic_cast<cSoundTrackItemCtrl*>(list->GetItem(0));
    ASSERT_NE(first, nullptr);
    // Each inner corner of the drawn button, play and pause in turn, takes
    // the click: the piece starts and stops four times over.
    for (int round = 0; round < 4; ++round) {
        const bool playing = first->IsPlaying();
        const CustomButton& button =
            first->GetButton(playing ? cSoundTrackItemCtrl::PART_PAUSE : cSoundTrackItemCtrl::PART_PLAY);
        const qim::sRectF drawn =
            button.m_Sprite.GetFrameRect(button.m_Sprite.m_Animation.m_iFrame, qim::vec2{button.m_fX, button.m_fY});
        const auto corner = InnerPixels(drawn)[static_cast<size_t>(round)];
        hands.MovePointer(corner.first, corner.second);
        play.Frames(2);
        EXPECT_EQ(first->GetPointer().m_iHovered, button.m_iId) << "round " << round;
        hands.Button(true, corner.first, corner.second);
        hands.Button(false, corner.first, corner.second);
        play.Frames(3);
        EXPECT_NE(first->IsPlaying(), playing) << "corner " << round << " of the " << (playing ? "pause" : "play");
        if (first->IsPlaying()) {
            ASSERT_NE(GetExtraContentState().m_pPlayingSound, nullptr);
            EXPECT_FLOAT_EQ(GetExtraContentState().m_pPlayingSound->GetVolume(), 0.0f) << "the music is at 0";
        }
    }
    ASSERT_TRUE(play.ClickControl("extraContent", "btBack"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("menu"); }, 40));
    play.Frames(10);

    // A talk: Escape asks, No goes back to the same line, Yes skips the rest.
    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    Garden().SetCurLevel(1);
    Garden().SwitchWidget("level", "map");
    cMagicWidget* level = nullptr;
    ASSERT_TRUE(play.RunUntil(
        [&] { return (level = GetMagicWidget()) && level->IsTalkRunning() && cPlayThrough::Shown("talk"); }, 900));
    play.Frames(20);
    const int line = level->GetTalkIndex();
    hands.Key(27);
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("messagebox"); }, 30));
    play.Frames(20);
    EXPECT_TRUE(level->IsTalkRunning());
    EXPECT_FALSE(cPlayThrough::Shown("escape")) << "no pause menu over the talk";
    hands.Key(27); // No
    ASSERT_TRUE(play.RunUntil([] { return !cPlayThrough::Shown("messagebox"); }, 30));
    play.Frames(10);
    EXPECT_TRUE(level->IsTalkRunning());
    EXPECT_TRUE(cPlayThrough::Shown("talk"));
    EXPECT_EQ(level->GetTalkIndex(), line) << "back at the line it was on";
    hands.Key(27);
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("messagebox"); }, 30));
    play.Frames(20);
    hands.Key(13); // Yes
    ASSERT_TRUE(play.RunUntil([&] { return !level->IsTalkRunning() && cPlayThrough::Shown("level"); }, 120));
    play.Frames(30);
    EXPECT_FALSE(cPlayThrough::Shown("escape"));

    // The display's own controls, then the pause menu's, and the ways back.
    EXPECT_EQ(MissedPixels(hands, play, shoot, "level", {"menu"}), "");
    EXPECT_FALSE(cPlayThrough::Text("level", "time_text").empty()) << "the clock tells its time";
    ASSERT_TRUE(play.ClickControl("level", "menu"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("escape"); }, 40));
    play.Frames(20);
    EXPECT_EQ(MissedPixels(hands, play, shoot, "escape", {"btResume", "btOptions", "btGuide", "btRestart", "btEnd"}),
              "");
    ASSERT_TRUE(play.ClickControl("escape", "btOptions"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("options"); }, 40));
    play.Frames(20);
    // In a level too the focused track takes a click, and its far right
    // end gives the top of the range.
    auto* sound = dynamic_cast<qim::cSliderCtrl*>(Gui().FindWindow("options")->FindControl("slSound"));
    ASSERT_NE(sound, nullptr);
    const qim::sRectF soundTrack = sound->GetTrackRect();
    play.ClickAt(soundTrack.x + soundTrack.width / 4.0f, soundTrack.y + soundTrack.height / 2.0f);
    play.ClickAt(soundTrack.x + soundTrack.width / 4.0f, soundTrack.y + soundTrack.height / 2.0f);
    EXPECT_NEAR(qim::GetSoundVolume(), 0.25f, 0.02f);
    play.ClickAt(soundTrack.x + soundTrack.width - 1.0f, soundTrack.y + soundTrack.height / 2.0f);
    EXPECT_GT(qim::GetSoundVolume(), 0.99f);
    // The options opened from the pause menu go back to it; the level
    // guide opened from it goes back to the level.
    ASSERT_TRUE(play.ClickControl("options", "btBack"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("escape"); }, 40));
    play.Frames(20);
    ASSERT_TRUE(play.ClickControl("escape", "btGuide"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("levelGuide"); }, 40));
    play.Frames(20);
    EXPECT_FALSE(cPlayThrough::Visible("levelGuide", "btPrev"));
    ASSERT_TRUE(play.ClickControl("levelGuide", "btBack"));
    ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("level"); }, 40));
    play.Frames(10);
    EXPECT_EQ(qim::g_pGame->m_iPauseCounter, 0) << "the level plays on";
}

TEST_F(WindowsDisplay, TheFallenTreesPriceShowsItsResourcesIconFromTheFont) {
    cSdlHands hands(m_Window);
    cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(StartNamed(play));
    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    ASSERT_NO_FATAL_FAILURE(play.OpenLevel("600"));
    cMagicWidget* level = play.Level();
    const ObjectList trees = level->FindObjectsByName("tree1", -1);
    ASSERT_EQ(trees.size(), 1u);

    // The pointer rests on the tree until its hint stands fully shown.
    ASSERT_TRUE(play.RestOnObject(trees[0]));
    ASSERT_TRUE(play.RunUntil(
        [&] { return !level->GetHintPopups().empty() && level->GetHintPopups().back().m_fAlpha == 1.0f; }, 120));
    qim::g_pGame->m_iPauseCounter = 1;
    play.Frames(3);
    const HintPopup popup = level->GetHintPopups().back();
    const HintPopupStyle& style = level->GetHintPopupStyle();
    ASSERT_TRUE(style.m_pFont);

    // The price's icon: the line that has one, and where its glyph goes.
    const qim::sRectF box = level->GetHintPopupRect(popup);
    const qim::vec2 origin{box.x + style.m_TextRect.x - style.m_FrameRect.x,
                           box.y + style.m_TextRect.y - style.m_FrameRect.y};
    qim::sRectF quad{0.0f, 0.0f, 0.0f, 0.0f};
    int kind = -1;
    for (size_t i = 0; i < popup.m_vLines.size() && kind < 0; ++i)
        for (int k = RESOURCE_FOOD; k <= RESOURCE_BONE && kind < 0; ++k)
            if (popup.m_vLines[i].find("Price") != std::string::npos &&
                GlyphQuad(*style.m_pFont, popup.m_vLines[i],
                          qim::vec2{origin.x + popup.m_vOffsets[i].x, origin.y + popup.m_vOffsets[i].y},
                          qim::Utf8ToUtf16(GetResourceGlyph(k))[0], quad))
                kind = k;
    ASSERT_GE(kind, 0) << "the hint names a price with a resource's icon";

    // The screen there is the font's picture of that resource, pixel for
    // pixel where the picture is opaque.
    const qim_test::cImage shot = TakeScreenshot();
    ASSERT_EQ(shot.m_iWidth, 1366);
    const qim_test::cImage drawn = play_test::Crop(shot, quad);
    qim_test::cImage atlas;
    ASSERT_TRUE(
        qim_test::ReadPng(qim_test::BuiltDataFolder() + "/font/en/" + style.m_pFont->GetName() + ".png", atlas));
    const qim::cGlyph& glyph = style.m_pFont->GetGlyph(qim::Utf8ToUtf16(GetResourceGlyph(kind))[0]);
    const int x0 = static_cast<int>(std::lround(glyph.u * atlas.m_iWidth));
    const int y0 = atlas.m_iHeight - static_cast<int>(std::lround((glyph.v + glyph.dv) * atlas.m_iHeight));
    int opaque = 0, alike = 0, coloured = 0;
    for (int y = 0; y < drawn.m_iHeight; ++y)
        for (int x = 0; x < drawn.m_iWidth; ++x) {
            const uint32_t texel = atlas.At(x0 + x, y0 + y);
            if ((texel >> 24) != 0xFF)
                continue;
            ++opaque;
            alike += qim_test::ColourDistance(drawn.At(x, y), texel) <= 24 ? 1 : 0;
            // Not the grey of a letter: the icon's own colours.
            const int r = (drawn.At(x, y) >> 16) & 0xFF, g = (drawn.At(x, y) >> 8) & 0xFF, b = drawn.At(x, y) & 0xFF;
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 48 ? 1 : 0;
        }
    ASSERT_GT(opaque, drawn.m_iWidth * drawn.m_iHeight / 4) << "an icon, not a letter";
    EXPECT_GE(alike, opaque * 9 / 10) << alike << " of " << opaque << " pixels are the icon's, resource " << kind;
    EXPECT_GE(coloured, opaque / 2) << coloured << " of " << opaque << " pixels in colour, resource " << kind;
    if (alike < opaque * 9 / 10)
        qim_test::WritePng(DumpPrefix("price_hint") + ".png", shot);
    qim::g_pGame->m_iPauseCounter = 0;
}

TEST_F(WindowsDisplay, AVolumeTakesAClickInItsFocusedTrackAndTheShopsStandInTheirFrames) {
    cSdlHands hands(m_Window);
    cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(StartNamed(play));

    // The first press on the sound's track gives it the focus and leaves the
    // value; a press on the focused track puts the thumb there at once.
    ASSERT_TRUE(play.ClickControl("menu", "btOptions"));
    play.Frames(20);
    auto* sound = dynamic_cast<qim::cSliderCtrl*>(Gui().FindWindow("options")->FindControl("slSound"));
    ASSERT_NE(sound, nullptr);
    const qim::sRectF track = sound->GetTrackRect();
    const float before = qim::GetSoundVolume();
    play.ClickAt(track.x + track.width / 4.0f, track.y + track.height / 2.0f);
    EXPECT_FLOAT_EQ(qim::GetSoundVolume(), before);
    play.ClickAt(track.x + track.width / 4.0f, track.y + track.height / 2.0f);
    EXPECT_NEAR(qim::GetSoundVolume(), 0.25f, 0.02f);
    ASSERT_TRUE(play.ClickControl("options", "btBack"));
    play.Frames(20);

    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    struct sShop {
        const char* m_pButton;
        const char* m_pWindow;
        const char* m_pFrame;
        std::vector<std::string> m_vParts;
        const char* m_pPicture;
        int m_iFirst, m_iCount;
    };
    const sShop shops[] = {
        {"shop0",
         "shop0",
         "item",
         {"item_name", "item_picture", "item_text", "item_star", "price_stars", "btBuyItem"},
         "item_picture",
         0,
         3},
        {"goldshop0",
         "goldshop",
         "goldShopHintArea",
         {"goldShopItem", "goldshop_name", "goldshop_coin", "price_gold", "btBuyGoldshopItem"},
         "goldShopItem",
         0,
         9},
    };
    for (const sShop& shop : shops) {
        SCOPED_TRACE(shop.m_pWindow);
        ASSERT_TRUE(play.ClickControl("map", shop.m_pButton));
        ASSERT_TRUE(play.RunUntil([&] { return cPlayThrough::Shown(shop.m_pWindow); }, 30));
        play.Frames(25);
        const qim::cWindow& window = *Gui().FindWindow(shop.m_pWindow);
        for (int i = shop.m_iFirst; i < shop.m_iFirst + shop.m_iCount; ++i)
            EXPECT_TRUE(layout_test::ItemPartsOutsideTheFrame(window, shop.m_pFrame, shop.m_vParts, i).empty())
                << layout_test::Lines(layout_test::ItemPartsOutsideTheFrame(window, shop.m_pFrame, shop.m_vParts, i));
        EXPECT_TRUE(layout_test::Overlaps(window).empty()) << layout_test::Lines(layout_test::Overlaps(window));
        EXPECT_TRUE(layout_test::TextsOutsideTheirRoom(window).empty())
            << layout_test::Lines(layout_test::TextsOutsideTheirRoom(window));
        // Each item's picture is on the screen: many colours, not a blank box.
        const qim_test::cImage shot = TakeScreenshot();
        for (int i = shop.m_iFirst; i < shop.m_iFirst + shop.m_iCount; ++i) {
            const qim::sRectF at = window.FindControl(shop.m_pPicture + std::to_string(i))->GetRect();
            const qim_test::cImage picture = play_test::Crop(shot, at);
            EXPECT_GT(qim_test::DrawnPixels(picture), picture.m_vPixels.size() / 10) << "item " << i;
        }
        ASSERT_TRUE(play.ClickControl(shop.m_pWindow, "btResume"));
        ASSERT_TRUE(play.RunUntil([] { return cPlayThrough::Shown("map"); }, 40));
        play.Frames(20);
    }
}

} // namespace
