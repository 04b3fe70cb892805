#pragma once

// The level objects on the unit fixture's level: their sprites made in code
// (a picture of four frames per look, so that work shows in the frame), a
// worker base with workers at home, objects made with a kind and a tag as a
// level file makes them, and orders carried out tick by tick.

#include <string>

#include "app/format_string.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/service_buildings.h"
#include "objects/units/worker.h"
#include "tests/objects/unit_fixture.h"

namespace units_test {

class cLevelObjectFixture : public cUnitFixture {
protected:
    using cUnitFixture::cUnitFixture;

    void MakeObjectSprites() {
        MakeUnitSprites();
        for (const char* look : {"wood", "pick", "repair", "srepair", "tap", "call", "gather", "pet"})
            for (int d = 0; d < 8; ++d)
                MakeStrip(FormatString("worker_%s%i", look, d), 4, 24.0f, 40.0f, 8.0f);
        for (const char* name : {"bar_tree00", "bar_stone00", "bar_stone_big00", "broken_road0", "barrier_goaf",
                                 "airplane_parts0", "bridge_wood0", "bridge_auto0", "bigbridge0", "barrier_goaf_crane0",
                                 "stone_dynamite", "swarm0", "darkness0"})
            MakeStrip(name, 4, 48.0f, 48.0f);
        for (const char* prefix : {"house", "sawmill", "burger", "gas", "dogfood"})
            for (int d = 0; d < 3; ++d) {
                MakeStrip(FormatString("%s%i", prefix, d), 4, 96.0f, 80.0f);
                MakeStrip(FormatString("%s%i_br", prefix, d), 4, 96.0f, 80.0f);
            }
        for (const char* name :
             {"base0",        "base1",       "base2",         "base3",       "firestation",    "firestation_br",
              "hospital",     "hospital_br", "seaport",       "seaport_br",  "police",         "police_br",
              "finish_base0", "garage0",     "garage0_br",    "lift_base_0", "lift_base_0_br", "kennel0",
              "kennel0_br",   "cranebase0",  "cranebase0_br", "radar0",      "radar0_br",      "airport0",
              "airport0_br",  "build_place"})
            MakeStrip(name, 4, 96.0f, 80.0f);
        for (const char* name : {"icon_repair", "icon_star", "icon_marauder", "icon_head", "icon_firefighter",
                                 "icon_medic", "icon_police", "icon_man", "icon_dog", "base_flag", "dynamite"})
            MakeStrip(name, 2, 16.0f, 16.0f);
    }

    // Made as the level file makes it: the record's fields, then the kind.
    template <class T>
    T* MakeObject(const qim::vec2& at, const std::string& kind, const std::string& tag = "",
                  const std::string& name = "", int data = 0) {
        T* object = Make<T>(at);
        object->SetTag(tag);
        object->SetName(name);
        object->SetData(data);
        object->SetKind(kind);
        return object;
    }

    cWorkerBase* MakeBase(const qim::vec2& at, const std::string& kind = "") {
        return MakeObject<cWorkerBase>(at, kind);
    }
    cWorker* MakeWorkerAt(cGameObject* home) {
        cWorker* worker = Make<cWorker>(home->GetPosition());
        worker->SetKind("worker");
        worker->SetHome(home);
        worker->SetState(UNIT_AT_HOME);
        return worker;
    }
    // Ticks until the test holds (at most limit ticks); the ticks taken, or -1.
    template <class Test>
    int TicksUntil(Test test, int limit = 3000) {
        for (int n = 1; n <= limit; ++n) {
            Tick();
            if (test())
                return n;
        }
        return -1;
    }
    void Stock(int food, int wood, int money, int gas = 0, int bone = 0) {
        ResourceAmounts stock;
        const int32_t amounts[] = {food, wood, money, gas, bone};
        stock.Assign(amounts, 5);
        Level().SetResources(stock);
    }
    int StockOf(int resource) { return Level().GetResources().Get(resource); }
};

} // namespace units_test
