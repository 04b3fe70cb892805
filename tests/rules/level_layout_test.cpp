// Every level of the built data set as the player first meets it: nothing
// the player can click, nor the hover highlight of what its winning play
// clicks, lies under a panel of the heads-up display or under a talk's portrait (as
// laid out, and as far as the portraits of the level's opening talk are
// drawn) at any camera position the level can reach; once the opening
// talk is over and the display shows, no task is ticked that the player
// has not done (a fire task where nothing burns yet, a way task where the
// way is already open); the evacuations of 621 and 669 mark their alarm.
// One pass over the levels, each loaded as the map loads it. The level
// maps: no point under the map window's panels wherever the camera
// scrolls, nor under decor drawn over it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/dx8.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "objects/effects/level_effects.h"
#include "rules/magic_widget.h"
#include "scene/game_object.h"
#include "scene/map_objects.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/level_pictures.h"
#include "tests/rules/screen_covers.h"
#include "tests/support/golden.h"
#include "tests/support/startup_fixture.h"

namespace {

using qim_test::sScreenCover;

bool Overlap(const qim::sRectF& a, const qim::sRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class LevelLayout : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        // FAIRHAVEN_LEVEL_SHOTS=folder keeps each level's opening frame
        // there, whole size, for a look.
        const char* shots = std::getenv("FAIRHAVEN_LEVEL_SHOTS");
        m_sShots = shots ? shots : "";
        if (m_sShots.empty())
            m_Host.SetScreen(683, 384);
        else
            m_Host.SetScreen(1366, 768);
        StartToMenu();
        StartGameInMode(0);
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(30);
    }

    // The level loaded as the map loads it, in its first frames of play.
    cMagicWidget* Open(int index) {
        Garden().SetCurLevel(index);
        Garden().SwitchWidget("level", "map");
        cMagicWidget* level = GetMagicWidget();
        for (int i = 0; i < 600 && !(level && level->GetMode() == WIDGET_MODE_PLAY); ++i) {
            Frame();
            level = GetMagicWidget();
        }
        if (level && level->GetMode() == WIDGET_MODE_PLAY)
            Frames(3);
        return level && level->GetMode() == WIDGET_MODE_PLAY ? level : nullptr;
    }

    void Shoot(const std::string& name) {
        if (m_sShots.empty())
            return;
        std::vector<uint8_t> rgb;
        int width = 0, height = 0;
        if (qim_test::ReadFrameTopDown(rgb, width, height))
            qim_test::SaveRgbPng(m_sShots + "/" + name + ".png", width, height, rgb);
    }

    std::string m_sShots;

    void Close() {
        Garden().SwitchWidget("map", "level");
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(5);
    }

    // The frame as it stands, drawn again and read back.
    static bool DrawnFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
        if (!qim::Begin())
            return false;
        qim::g_pGame->Render();
        qim::End();
        qim::SwapBuffers();
        return qim_test::ReadFrameTopDown(rgb, width, height);
    }

    // What the talk's shown portraits draw now, in GUI units: the pixels
    // that change when a portrait is hidden, added to m_Drawn by its
    // cover's name. A portrait drawn past its rectangle covers that much
    // more of the level.
    void MeasurePortraits() {
        qim::cWindow* talk = qim::g_pGame->m_pGUI->FindWindow("talk");
        ASSERT_NE(talk, nullptr);
        std::vector<uint8_t> with, without;
        int w = 0, h = 0, w2 = 0, h2 = 0;
        ASSERT_TRUE(DrawnFrame(with, w, h)) << "the frame cannot begin";
        for (const char* name : {"left_face", "right_face"}) {
            qim::cCtrl* face = talk->FindControl(name);
            ASSERT_NE(face, nullptr) << name;
            if (!Shown("talk") || !face->TestFlags(qim::CTRL_VISIBLE))
                continue;
            face->Show(false);
            const bool drawn = DrawnFrame(without, w2, h2);
            face->Show(true);
            ASSERT_TRUE(drawn) << "the frame cannot begin";
            ASSERT_EQ(w, w2);
            ASSERT_EQ(h, h2);
            int left = w, right = -1, top = h, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
                    if (with[i] == without[i] && with[i + 1] == without[i + 1] && with[i + 2] == without[i + 2])
                        continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            if (right < 0)
                continue;
            // Rows from the top in pixels to GUI units, y up.
            const float sx = qim::kVirtualWidth / static_cast<float>(w),
                        sy = qim::kVirtualHeight / static_cast<float>(h);
            const qim::sRectF area{static_cast<float>(left) * sx, static_cast<float>(h - 1 - bottom) * sy,
                                   static_cast<float>(right - left + 1) * sx,
                                   static_cast<float>(bottom - top + 1) * sy};
            const std::string cover = std::string("talk.") + name;
            auto known = m_Drawn.find(cover);
            if (known == m_Drawn.end()) {
                m_Drawn[cover] = area;
            } else {
                qim::sRectF& r = known->second;
                const float x1 = std::max(r.x + r.width, area.x + area.width);
                const float y1 = std::max(r.y + r.height, area.y + area.height);
                r.x = std::min(r.x, area.x);
                r.y = std::min(r.y, area.y);
                r.width = x1 - r.x;
                r.height = y1 - r.y;
            }
        }
    }

    // The covers of the level: the display's panels and the portraits'
    // rectangles, and each portrait as far as it was seen drawn.
    std::vector<sScreenCover> Covers() const {
        std::vector<sScreenCover> covers = qim_test::LevelCovers();
        for (const auto& drawn : m_Drawn)
            covers.push_back(sScreenCover{drawn.first + " as drawn", drawn.second});
        return covers;
    }

    std::map<std::string, qim::sRectF> m_Drawn;

    static std::string Describe(cObject* object) {
        const qim::vec2 at = object->GetPosition();
        std::ostringstream line;
        line << (object->GetName().empty() ? "#" + std::to_string(object->GetId()) : object->GetName()) << " (type "
             << object->GetType() << " " << object->GetKind() << " at " << at.x << "," << at.y << ", frame "
             << object->GetRect(-1).x << "," << object->GetRect(-1).y << " " << object->GetRect(-1).width << "x"
             << object->GetRect(-1).height << ")";
        return line.str();
    }

    // The objects of the level that its winning play clicks, standing
    // now: the ones the player must find, by their highlight.
    static std::vector<cGameObject*> ClickedObjects(cMagicWidget& level) {
        std::vector<cGameObject*> objects;
        for (const qim_test::sPictureLevel& play : qim_test::PictureLevels()) {
            if (play.m_sName != level.GetLevelName())
                continue;
            std::set<std::string> names;
            for (const qim_test::sScriptedClick& click : play.m_vClicks)
                names.insert(click.m_sObject);
            for (const std::string& name : names) {
                cObject* object = nullptr;
                if (!name.empty() && name[0] == '#') {
                    object = level.FindObjectById(std::atoi(name.c_str() + 1), -1);
                } else {
                    const ObjectList found = level.FindObjectsByName(name, -1);
                    object = found.empty() ? nullptr : found.front();
                }
                if (object && object->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
                    objects.push_back(static_cast<cGameObject*>(object));
            }
        }
        return objects;
    }

    // At every camera position the level can reach, every object that
    // takes the pointer somewhere under a cover, and every object the
    // winning play clicks whose hover highlight (its click rectangle)
    // reaches under one: a line per object and cover, once.
    static std::vector<std::string> Covered(cMagicWidget& level, const std::vector<sScreenCover>& covers) {
        const std::vector<cGameObject*> clicked = ClickedObjects(level);
        std::vector<std::string> found;
        std::map<std::string, bool> reported;
        const auto report = [&](cObject* object, const std::string& what, const sScreenCover& cover,
                                const qim::vec2& camera) {
            const std::string key = std::to_string(object->GetId()) + what + cover.m_sName;
            if (reported[key])
                return;
            reported[key] = true;
            std::ostringstream line;
            line << Describe(object) << what << " under " << cover.m_sName << " with the camera at " << camera.x << ","
                 << camera.y;
            found.push_back(line.str());
        };
        const qim::vec2 camera = level.GetCameraPosition();
        for (const qim::vec2& at : qim_test::ReachableCameraPositions(level, 64.0f)) {
            level.SetCameraPosition(at.x, at.y);
            for (const sScreenCover& cover : covers) {
                for (float y = cover.m_Rect.y + 1.0f; y < cover.m_Rect.y + cover.m_Rect.height; y += 4.0f)
                    for (float x = cover.m_Rect.x + 1.0f; x < cover.m_Rect.x + cover.m_Rect.width; x += 4.0f) {
                        const qim::vec2 world = level.VirtualToWorld(qim::vec2{x, y});
                        for (int layer = 0; layer < 10; ++layer)
                            for (cObject* object : level.GetLayer(layer))
                                if (object->HitTest(world))
                                    report(object, "", cover, at);
                    }
                for (cGameObject* object : clicked) {
                    const qim::sRectF r = object->GetClickRect();
                    const qim::vec2 a = level.WorldToVirtual(qim::vec2{r.x, r.y});
                    const qim::vec2 b = level.WorldToVirtual(qim::vec2{r.x + r.width, r.y + r.height});
                    const qim::sRectF seen{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                           std::abs(b.y - a.y)};
                    if (Overlap(seen, cover.m_Rect))
                        report(object, "'s highlight", cover, at);
                }
            }
        }
        level.SetCameraPosition(camera.x, camera.y);
        return found;
    }
};

TEST_F(LevelLayout, NothingToClickIsUnderTheHudOrAPortraitAndNoTaskIsTickedAtTheStart) {
    const std::vector<int> indices = qim_test::SourceLevelIndices();
    ASSERT_FALSE(indices.empty());
    for (int index : indices) {
        cMagicWidget* level = Open(index);
        ASSERT_NE(level, nullptr) << index;
        const std::string name = level->GetLevelName();
        SCOPED_TRACE(name);

        Shoot(name);
        // The opening talk hides the display: the tasks are first seen
        // once it is over. Each of its steps shows what the portraits draw.
        m_Drawn.clear();
        for (int i = 0; i < 100 && level->IsTalkRunning(); ++i) {
            ASSERT_NO_FATAL_FAILURE(MeasurePortraits());
            if (level->IsTalkFinished())
                level->EndTalk();
            else
                level->ShowNextTalkMessage();
            Frames(2);
        }
        ASSERT_FALSE(level->IsTalkRunning()) << name;
        Frames(3);

        const std::vector<sScreenCover> covers = Covers();
        ASSERT_FALSE(covers.empty());
        for (const std::string& line : Covered(*level, covers))
            ADD_FAILURE() << name << ": " << line;
        if (name == "605") {
            // The check sees a ruin laid under the task panel.
            cObject* house = level->FindObjectsByName("house1", -1).front();
            const qim::vec2 at = house->GetPosition();
            house->SetPosition(qim::vec2{1100.0f, 560.0f});
            const std::vector<std::string> lines = Covered(*level, covers);
            EXPECT_FALSE(lines.empty());
            for (const std::string& line : lines)
                EXPECT_EQ(line.rfind("house1 ", 0), 0u) << line;
            house->SetPosition(at);
        }

        // Where a level's evacuation calls its alarm, the alarm's place is
        // marked for the player to see.
        if (name == "621" || name == "669") {
            const ObjectList alarms = level->FindObjectsByName("alarm", -1);
            ASSERT_FALSE(alarms.empty()) << name << " holds no object named \"alarm\"";
            bool marked = false;
            for (const auto& marker : level->GetEffects().m_Highlights.GetMarkers())
                marked = marked || (marker->m_fX == alarms.front()->GetPosition().x &&
                                    marker->m_fY == alarms.front()->GetPosition().y);
            EXPECT_TRUE(marked) << name << ": the alarm is not marked";
        }

        for (int t = 0; t < level->GetTaskCount(); ++t)
            EXPECT_FALSE(level->IsTaskDone(t))
                << name << ": the task \"" << level->GetTasks()[static_cast<size_t>(t)].m_sName
                << "\" is ticked before the player did anything";
        ASSERT_NO_FATAL_FAILURE(Close());
    }
}

// The map's points against the map window's panels at every place the
// camera can scroll to, and against the decor drawn over them.
class MapLayout : public qim_test::cCampaignPlay {
protected:
    void ExpectPointsClear(const char* map) {
        SCOPED_TRACE(map);
        ASSERT_NE(g_pMapWidget, nullptr);
        cMapWidget& widget = *g_pMapWidget;
        std::vector<cObject*> points, over;
        for (int layer = 0; layer < 10; ++layer)
            for (cObject* object : widget.GetLayer(layer)) {
                if (object->IsKindOf(OBJECT_TYPE_MAP_POINT))
                    points.push_back(object);
                else if (!points.empty() && object->IsKindOf(OBJECT_TYPE_DECOR))
                    over.push_back(object);
            }
        ASSERT_FALSE(points.empty());
        for (cObject* point : points)
            for (cObject* decor : over)
                EXPECT_FALSE(Overlap(point->GetRect(-1), decor->GetRect(-1)))
                    << map << ": the point " << point->GetName() << " under decor #" << decor->GetId() << " ("
                    << decor->GetKind() << ")";

        const std::vector<sScreenCover> covers = qim_test::MapCovers();
        ASSERT_FALSE(covers.empty());
        if (const char* shots = std::getenv("FAIRHAVEN_LEVEL_SHOTS"))
            for (float x : {683.0f, 1404.0f, 2125.0f}) {
                widget.SetCameraPosition(x, 384.0f);
                Frames(2);
                std::vector<uint8_t> rgb;
                int width = 0, height = 0;
                if (qim_test::ReadFrameTopDown(rgb, width, height))
                    qim_test::SaveRgbPng(std::string(shots) + "/" + map + "_" + std::to_string(static_cast<int>(x)) +
                                             ".png",
                                         width, height, rgb);
            }
        std::map<std::string, bool> reported;
        for (float x = 0.0f; x <= 2808.0f; x += 8.0f) {
            widget.SetCameraPosition(x, 384.0f);
            for (cObject* point : points) {
                const qim::sRectF r = point->GetRect(-1);
                const qim::vec2 low = widget.WorldToVirtual(qim::vec2{r.x, r.y});
                const qim::sRectF seen{low.x, low.y, r.width, r.height};
                for (const sScreenCover& cover : covers)
                    if (Overlap(seen, cover.m_Rect) && !reported[point->GetName() + cover.m_sName]) {
                        reported[point->GetName() + cover.m_sName] = true;
                        ADD_FAILURE() << map << ": the point " << point->GetName() << " under " << cover.m_sName
                                      << " with the camera at " << x;
                    }
            }
        }
    }
};

TEST_F(MapLayout, NoPointOfTheMainMapIsUnderAPanelOrUnderDecor) {
    ASSERT_NO_FATAL_FAILURE(StartAt("649"));
    ExpectPointsClear("map");
}

TEST_F(MapLayout, NoPointOfTheExtraMapIsUnderAPanelOrUnderDecor) {
    ASSERT_NO_FATAL_FAILURE(StartExtraAt("669"));
    ExpectPointsClear("mapExtra");
}

} // namespace
