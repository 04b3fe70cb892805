// Every level as the player sees it, on the software device: each level
// opened from its map and looked at over its first seconds of play and
// again after its first scripted orders. Nothing it asks for is missing
// from the data set (no "not found" or "can't load" in the log, no quad
// drawn with a texture that was named and not found), the frame shown is
// the whole picture of the state (a redraw over a poisoned back buffer
// gives the same pixels: no pixel is left from an earlier frame), the
// level's own background shows in it (its tiles loaded, and where they
// show through, the frame equals them drawn alone: a background that is
// not drawn leaves the cleared black there, whether or not the log says
// so), a frame that cannot begin fails, and no object the player must
// click, nor any node of the map, lies under a panel of the heads-up
// display or a talk portrait at any camera position.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/draw2d.h"
#include "engine/draw_texture.h"
#include "engine/dx8.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gfx_values.h"
#include "rules/magic_widget.h"
#include "scene/back.h"
#include "scene/game_object.h"
#include "screens/map_widget.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/level_pictures.h"
#include "tests/rules/screen_covers.h"
#include "tests/support/golden.h"

namespace {

using qim_test::sCampaignLevel;
using qim_test::sPictureLevel;

const int kFrameMs = 34;
// Frames looked at after the opening and after the first orders.
const int kOpeningFrames = 45;
const int kOrderFrames = 75;
// Of the frame's pixels where the level's background shows through, at
// least this share equals its tiles drawn alone: the rest stands under
// objects, decor, the display and the weather.
const int kBackgroundShownPercent = 30;

bool Overlaps(const qim::sRectF& a, const qim::sRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const qim::sRectF& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

using sPanel = qim_test::sScreenCover;

// A named object's rectangle in GUI units at the scene's camera.
qim::sRectF ToVirtual(const cBaseWidget& scene, const qim::sRectF& world) {
    const qim::vec2 a = scene.WorldToVirtual(qim::vec2{world.x, world.y});
    const qim::vec2 b = scene.WorldToVirtual(qim::vec2{world.x + world.width, world.y + world.height});
    return qim::sRectF{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// What lies under a panel at some camera position, a line each; empty
// when nothing does. The camera is put back.
struct sCovered {
    std::string m_sObject;
    qim::sRectF m_Area;
};
std::string UnderPanels(cBaseWidget& scene, const std::vector<sCovered>& things, const std::vector<sPanel>& panels) {
    const qim::vec2 camera = scene.GetCameraPosition();
    std::string found;
    std::set<std::string> named;
    for (const qim::vec2& at : qim_test::ReachableCameraPositions(scene, 64.0f)) {
        scene.SetCameraPosition(at.x, at.y);
        for (const sCovered& thing : things) {
            const qim::sRectF area = ToVirtual(scene, thing.m_Area);
            for (const sPanel& panel : panels)
                if (Overlaps(area, panel.m_Rect) && named.insert(thing.m_sObject + panel.m_sName).second)
                    found += thing.m_sObject + " " + Describe(area) + " under " + panel.m_sName + " " +
                             Describe(panel.m_Rect) + " with the camera at " + std::to_string(static_cast<int>(at.x)) +
                             ", " + std::to_string(static_cast<int>(at.y)) + "\n";
        }
    }
    scene.SetCameraPosition(camera.x, camera.y);
    return found;
}

bool IsMissingLine(const std::string& line) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("not found") != std::string::npos || lower.find("can't load") != std::string::npos;
}

class LevelPictures : public qim_test::cCampaignPlay {
protected:
    // The frame drawn again over a back buffer filled with a colour no
    // level uses must equal the frame drawn over the last one.
    void ExpectWholeFrame(const std::string& when) {
        SCOPED_TRACE(when);
        plat::IDevice* device = qim::g_pRender ? qim::g_pRender->GetDevice() : nullptr;
        ASSERT_NE(device, nullptr);
        std::vector<uint8_t> shown, redrawn;
        int w = 0, h = 0, w2 = 0, h2 = 0;
        ASSERT_NO_FATAL_FAILURE(RedrawAndPresent(false));
        ASSERT_TRUE(qim_test::ReadFrameTopDown(shown, w, h));
        ASSERT_NO_FATAL_FAILURE(RedrawAndPresent(true));
        ASSERT_TRUE(qim_test::ReadFrameTopDown(redrawn, w2, h2));
        ASSERT_EQ(w, w2);
        ASSERT_EQ(h, h2);
        int stale = 0, first = -1;
        for (size_t i = 0; i < shown.size(); i += 3)
            if (shown[i] != redrawn[i] || shown[i + 1] != redrawn[i + 1] || shown[i + 2] != redrawn[i + 2]) {
                if (first < 0)
                    first = static_cast<int>(i / 3);
                ++stale;
            }
        EXPECT_EQ(stale, 0) << "pixels not drawn by the frame, the first at " << (first % std::max(w, 1)) << ", "
                            << (first / std::max(w, 1));
    }

    // One more frame of the same state: drawn and shown, the back buffer
    // first poisoned when asked. A frame that cannot begin fails.
    void RedrawAndPresent(bool poison) {
        plat::IDevice* device = qim::g_pRender->GetDevice();
        ASSERT_TRUE(qim::Begin()) << "the frame cannot begin";
        if (poison)
            device->Clear(0, nullptr, plat::CLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
        qim::g_pGame->Render();
        qim::End();
        qim::SwapBuffers();
    }

    // The level's background tiles as the program loaded them, drawn alone
    // at the scene's camera as a background lays them out (from the
    // origin in their pixel sizes, two a column, the odd one above) in its
    // colour, over black.
    void DrawBackgroundAlone(const cBaseWidget& scene, const std::vector<cObject*>& backs) {
        ASSERT_TRUE(qim::Begin()) << "the frame cannot begin";
        qim::SetOrthoProjection(true, qim::kVirtualWidth, qim::kVirtualHeight);
        qim::ClearScreen(0.0f, 0.0f, 0.0f, 1.0f);
        qim::g_pRender->SetMatrix(scene.GetViewMatrix(), qim::MATRIX_WORLD);
        qim::cRenderBatch* batch = qim::g_pGame->m_pBatch;
        for (cObject* back : backs) {
            qim::SetBlendMode(scene.GetLayerBlendMode(back->GetLayer()), 0.0f);
            batch->Clear();
            float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
            for (int slot = 0; slot < cBack::kTileCount; ++slot) {
                if (const std::shared_ptr<qim::cTexture> tile = cBack::GetTile(slot)) {
                    width = static_cast<float>(tile->GetWidth());
                    height = static_cast<float>(tile->GetHeight());
                    batch->AddQuad(tile, qim::sRectF{0.0f, 0.0f, 1.0f, 1.0f}, qim::sRectF{x, y, width, height},
                                   back->GetColor());
                }
                if (slot % 2 == 0) {
                    y = height;
                } else {
                    y = 0.0f;
                    x += width;
                }
            }
            batch->Flush();
        }
        qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
        qim::End();
        qim::SwapBuffers();
    }

    // The frame shows the level's own background: its tiles are loaded, and
    // where the background shows through (the pixels whose tiles are not
    // black), a good share of the frame equals the tiles drawn alone. A
    // background not drawn, drawn from other pictures or covered whole
    // shows black or something else there.
    void ExpectBackgroundShown(const sPictureLevel& level) {
        cMagicWidget* screen = GetMagicWidget();
        std::vector<cObject*> backs;
        for (int layer = 0; layer < 10; ++layer)
            for (cObject* object : screen->GetLayer(layer))
                if (object->IsKindOf(OBJECT_TYPE_BACK))
                    backs.push_back(object);
        ASSERT_FALSE(backs.empty()) << "the level has no background";
        const std::vector<qim::cPath> files = BackTileFiles(level.m_sName, level.m_sName >= "650");
        int tiles = 0;
        for (size_t slot = 0; slot < files.size(); ++slot) {
            if (files[slot].IsEmpty())
                continue;
            ++tiles;
            EXPECT_NE(cBack::GetTile(static_cast<int>(slot)), nullptr)
                << "the tile " << files[slot].GetFullPath() << " is not loaded";
        }
        ASSERT_GT(tiles, 0) << "the level's background has no picture";

        std::vector<uint8_t> shown, alone;
        int w = 0, h = 0, w2 = 0, h2 = 0;
        ASSERT_NO_FATAL_FAILURE(RedrawAndPresent(false));
        ASSERT_TRUE(qim_test::ReadFrameTopDown(shown, w, h));
        ASSERT_NO_FATAL_FAILURE(DrawBackgroundAlone(*screen, backs));
        ASSERT_TRUE(qim_test::ReadFrameTopDown(alone, w2, h2));
        ASSERT_EQ(w, w2);
        ASSERT_EQ(h, h2);
        // The next frame draws the level again.
        ASSERT_NO_FATAL_FAILURE(RedrawAndPresent(false));
        int lit = 0, same = 0;
        for (size_t i = 0; i + 2 < alone.size(); i += 3) {
            if (alone[i] + alone[i + 1] + alone[i + 2] < 24)
                continue;
            ++lit;
            bool equal = true;
            for (int c = 0; c < 3; ++c)
                equal = equal && std::abs(static_cast<int>(alone[i + c]) - static_cast<int>(shown[i + c])) <= 2;
            same += equal ? 1 : 0;
        }
        ASSERT_GT(lit, w * h / 2) << "the background's tiles leave most of the frame black";
        const int percent = static_cast<int>(100LL * same / lit);
        RecordProperty("background_shown_" + level.m_sName, percent);
        EXPECT_GE(percent, kBackgroundShownPercent)
            << "only " << percent << "% of the frame shows the level's own background";
    }

    // The objects the level's scripts click that stand in the level now,
    // by their click areas.
    std::vector<sCovered> ClickedObjects(const sPictureLevel& level) const {
        std::vector<sCovered> things;
        cMagicWidget* screen = GetMagicWidget();
        std::set<std::string> names;
        for (const qim_test::sScriptedClick& click : level.m_vClicks)
            names.insert(click.m_sObject);
        for (const std::string& name : names) {
            cObject* object = nullptr;
            if (!name.empty() && name[0] == '#') {
                object = screen->FindObjectById(std::atoi(name.c_str() + 1), -1);
            } else {
                const ObjectList found = screen->FindObjectsByName(name, -1);
                object = found.empty() ? nullptr : found.front();
            }
            if (!object || !object->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
                continue;
            things.push_back(sCovered{name, static_cast<cGameObject*>(object)->GetClickRect()});
        }
        return things;
    }

    void ExpectClean(const sPictureLevel& level, const std::string& when, uint64_t firstLine, uint64_t missingDraws) {
        SCOPED_TRACE(when);
        for (const std::string& line : qim::g_pLog->GetConsole()->LinesSince(firstLine))
            EXPECT_FALSE(IsMissingLine(line)) << line;
        EXPECT_EQ(qim::GetMissingTextureDraws(), missingDraws) << "quads drawn with a texture not found";
        ASSERT_NO_FATAL_FAILURE(ExpectWholeFrame(when));
        ASSERT_NO_FATAL_FAILURE(ExpectBackgroundShown(level));
        const std::string covered = UnderPanels(*GetMagicWidget(), ClickedObjects(level), qim_test::LevelCovers());
        EXPECT_TRUE(covered.empty()) << covered;
    }

    // The map's nodes clear of its buttons and panels.
    void ExpectMapNodesClear() {
        const std::vector<sPanel> panels = qim_test::MapCovers();
        ASSERT_FALSE(panels.empty());
        const int types[] = {OBJECT_TYPE_MAP_POINT, 0};
        std::vector<sCovered> nodes;
        for (cObject* point : g_pMapWidget->FindObjectsByTypes(types, -1))
            nodes.push_back(sCovered{"map node " + point->GetName(), point->GetRect(-1)});
        ASSERT_FALSE(nodes.empty());
        const std::string covered = UnderPanels(*g_pMapWidget, nodes, panels);
        EXPECT_TRUE(covered.empty()) << covered;
    }

    // The scripted player's frames, each looked at before it is drawn: a
    // level in play shows its heads-up display, or a talk, or a window
    // that pauses it, and never the map's window.
    void PlayWatched(const qim_test::tClickScript& clicks, int frames) {
        int frame = 0;
        qim_test::cScriptedPlayer player(m_Host, [this, &frame] {
            cMagicWidget* level = GetMagicWidget();
            const bool play = level && FocusedName() == "level" && level->GetMode() == WIDGET_MODE_PLAY;
            // The map's window over the level, or play with neither the
            // display nor a window that the level shows instead.
            if ((FocusedName() == "level" && Shown("map")) ||
                (play && !Shown("level") && !level->IsTalkRunning() && !Shown("talk") && !Shown("finish") &&
                 !Shown("game_over") && !Shown("escape") && !Shown("training"))) {
                if (m_iBareFrames++ == 0)
                    m_iFirstBareFrame = frame;
            }
            ++frame;
            Frame(kFrameMs);
        });
        player.Play(clicks, frames);
    }

    int m_iBareFrames = 0;
    int m_iFirstBareFrame = -1;

    void LookAtLevels(const std::string& from, const std::string& to) {
        std::vector<sPictureLevel> levels;
        for (const sPictureLevel& level : qim_test::PictureLevels())
            if (level.m_sName >= from && level.m_sName <= to)
                levels.push_back(level);
        ASSERT_FALSE(levels.empty());
        ASSERT_NO_FATAL_FAILURE(StartOnMapOf(levels.back().m_sName));
        ASSERT_NO_FATAL_FAILURE(ExpectMapNodesClear());
        for (const sPictureLevel& level : levels) {
            SCOPED_TRACE(level.m_sName);
            const uint64_t firstLine = qim::g_pLog->GetConsole()->GetTotalLines();
            const uint64_t missingDraws = qim::GetMissingTextureDraws();
            ASSERT_NO_FATAL_FAILURE(OpenOnMap(level.m_sName));
            m_iBareFrames = 0;
            PlayWatched({}, kOpeningFrames);
            ASSERT_NO_FATAL_FAILURE(ExpectClean(level, "the opening", firstLine, missingDraws));
            // The first two orders of its winning play.
            qim_test::tClickScript orders(level.m_vClicks.begin(),
                                          level.m_vClicks.begin() + std::min<size_t>(2, level.m_vClicks.size()));
            PlayWatched(orders, kOrderFrames);
            EXPECT_EQ(m_iBareFrames, 0)
                << "frames of the level shown with the map's window or without its display, the first "
                << m_iFirstBareFrame << " frames into the level";
            ASSERT_NO_FATAL_FAILURE(ExpectClean(level, "after the first orders", firstLine, missingDraws));
            Garden().SwitchWidget("map", "level");
            ASSERT_NO_FATAL_FAILURE(WaitForMap());
        }
    }
};

// In shards of ten, which the test runner plays side by side.
TEST_F(LevelPictures, TheLevels600To609LookWhole) { LookAtLevels("600", "609"); }
TEST_F(LevelPictures, TheLevels610To619LookWhole) { LookAtLevels("610", "619"); }
TEST_F(LevelPictures, TheLevels620To629LookWhole) { LookAtLevels("620", "629"); }
TEST_F(LevelPictures, TheLevels630To639LookWhole) { LookAtLevels("630", "639"); }
TEST_F(LevelPictures, TheLevels640To649LookWhole) { LookAtLevels("640", "649"); }
TEST_F(LevelPictures, TheLevels650To659LookWhole) { LookAtLevels("650", "659"); }
TEST_F(LevelPictures, TheLevels660To669LookWhole) { LookAtLevels("660", "669"); }

} // namespace
