#pragma once

// The level map and its window without the program's start-up: an engine
// core with its GUI on the fake host, an application object with a fresh
// player and its level buffers, the game's script functions, the map
// window from the data set's script with its own window function, and a
// map scene. A map of a few points is written into the map buffer the way
// the editor would save it.

#include <gtest/gtest.h>

#include <json/json.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/middle.h"
#include "app/player.h"
#include "app/script_game_functions.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "scene/map_objects.h"
#include "scene/object.h"
#include "screens/map_wf.h"
#include "screens/map_widget.h"
#include "tests/support/golden.h"
#include "tests/support/gui_fixture.h"

namespace map_test {

// The application object of these tests: screen switches are recorded as
// "from>to" instead of moving the focus.
class cMapMiddle : public cMiddle {
public:
    int Init() override {
        CreateFolders();
        CreateLevelBuffers();
        return 0;
    }
    int GetLevelCount() override { return 70; }
    void SwitchWidget(const std::string& name, const std::string& current) override {
        m_vSwitches.push_back(current + ">" + name);
    }

    std::vector<std::string> m_vSwitches;
};

// One map point: name, tag, position.
struct sPoint {
    const char* m_pName;
    const char* m_pTag;
    float m_fX;
    float m_fY;
};

inline std::string DataFile(const std::string& relative) { return qim_test::FixturesDir() + "/../../data/" + relative; }

class cMapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_pCore.reset(new qim_test::cGuiCore(false, m_iWidth, m_iHeight));
        m_pMiddle.reset(new cMapMiddle());
        m_pMiddle->Init();
        m_pMiddle->LogonPlayer("");
        ASSERT_TRUE(RegisterGameScriptFunctions());
        m_pFunction = new cMapWF();
        ASSERT_NE(m_pMiddle->LoadWindow("map", DataFile("gui/map.lua"), m_pFunction), nullptr);
        m_pMap = new cMapWidget(); // the engine core owns it
    }
    void TearDown() override {
        m_pMiddle.reset();
        m_pCore.reset();
    }

    // Points in layer 6, destroyed places (tag only) in layer 4 and one
    // path in layer 5, saved into the main or the extra map's buffer.
    void WriteMap(const std::vector<sPoint>& points, const std::vector<const char*>& places = {}, bool extra = false) {
        for (const sPoint& p : points) {
            cObject* point = m_pMap->CreateObject(OBJECT_TYPE_MAP_POINT, 0);
            m_pMap->SetObjectLayer(point, 6);
            point->SetName(p.m_pName);
            point->SetTag(p.m_pTag);
            point->SetPosition(p.m_fX, p.m_fY);
        }
        for (const char* tag : places) {
            cObject* place = m_pMap->CreateObject(OBJECT_TYPE_MAP_DESTR, 0);
            m_pMap->SetObjectLayer(place, 4);
            place->SetTag(tag);
        }
        m_pMap->SetObjectLayer(m_pMap->CreateObject(OBJECT_TYPE_MAP_PATH, 0), 5);
        m_pMiddle->m_bExtraLevels = extra;
        m_pMiddle->ChooseCurrentMapBuffer();
        m_pMap->SaveLevel(*m_pMiddle->GetCurrentMapBuffer(), 301);
        m_pMap->ClearLevel();
    }
    // Five levels from "600" to "604", 400 units apart.
    void WriteChain(const char* first = "600", bool extra = false) {
        const int base = std::atoi(first);
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i)
            names.push_back(std::to_string(base + i));
        m_Names = names;
        std::vector<sPoint> points;
        for (int i = 0; i < 5; ++i)
            points.push_back(
                sPoint{m_Names[i].c_str(), i == 0 ? "" : m_Names[i - 1].c_str(), 200.0f + 400.0f * i, 300.0f});
        WriteMap(points, {}, extra);
    }

    Json::Value& Data() { return m_pMiddle->GetPlayer()->GetData(); }
    cMapPoint* Point(const std::string& name) { return dynamic_cast<cMapPoint*>(m_pMap->FindPoint(name)); }
    qim::cWindow* Window() { return m_pCore->Gui().FindWindow("map"); }
    qim::cCtrl* Ctrl(const std::string& name) { return Window() ? Window()->FindControl(name) : nullptr; }
    bool Visible(const std::string& name) {
        qim::cCtrl* ctrl = Ctrl(name);
        return ctrl && ctrl->TestFlags(qim::CTRL_VISIBLE);
    }
    // What a label shows now.
    std::string Text(const std::string& name) {
        const qim::cLabelCtrl* label = dynamic_cast<const qim::cLabelCtrl*>(Ctrl(name));
        return label ? label->GetShownText() : std::string();
    }
    // Runs the GUI's posted messages (a click, a tick).
    void UpdateGui() { m_pCore->Gui().Update(1.0f / 30.0f); }

    int m_iWidth = 1366;
    int m_iHeight = 768;
    std::unique_ptr<qim_test::cGuiCore> m_pCore;
    std::unique_ptr<cMapMiddle> m_pMiddle;
    cMapWF* m_pFunction = nullptr;
    cMapWidget* m_pMap = nullptr;
    std::vector<std::string> m_Names;
};

} // namespace map_test
