#pragma once

// Vehicles on the unit fixture's level: their sprites made in code, a home
// of the vehicle's base type with the vehicle parked in it, the vehicle
// speed bought from the shop, and the level's timed bonuses.

#include <lauxlib.h>
#include <lua.h>

#include <string>

#include "app/format_string.h"
#include "engine/script.h"
#include "tests/objects/level_object_fixture.h"

namespace units_test {

class cVehicleFixture : public cLevelObjectFixture {
protected:
    using cLevelObjectFixture::cLevelObjectFixture;

    void MakeVehicleSprites() {
        MakeObjectSprites();
        for (int d = 0; d < 24; ++d)
            MakeStrip(FormatString("boat%i", d), 2, 48.0f, 28.0f, 24.0f);
        for (int d = 0; d < 16; ++d) {
            MakeStrip(FormatString("offroad%i", d), 2, 44.0f, 28.0f, 22.0f);
            MakeStrip(FormatString("crane%i", d), 2, 48.0f, 40.0f, 24.0f);
        }
        for (const char* look : {"left", "right", "vert", "left2", "right2", "vert2"})
            MakeStrip(FormatString("crane_build_%s", look), 4, 48.0f, 48.0f, 24.0f);
        for (const char* set : {"rescuedog_run", "rescuedog_swim", "rescuedog_lay"})
            for (int d = 0; d < 8; ++d)
                MakeStrip(FormatString("%s%i", set, d), 4, 28.0f, 20.0f, 14.0f);
        for (const char* name : {"rescuedog_ill", "rescuedog_ill_alert", "rescuedog_wait0", "rescuedog_wait1",
                                 "rescuedog_wait2", "rescuedog_sit", "no_people_ico"})
            MakeStrip(name, 4, 24.0f, 24.0f, 12.0f);
    }
    // The vehicle-speed upgrade bought at the factor.
    void BuyVehicleSpeed(float factor) {
        const std::string script = FormatString("bonus_item_coeff6 = %f", factor);
        ASSERT_EQ(luaL_dostring(qim::GetScriptState(), script.c_str()), 0);
        m_Services.m_Profile["btBuyItem6"] = "yes";
    }
    void SetBonus(int32_t kind, bool on) {
        if (on)
            m_Rules.m_Active[kind] = true;
        else
            m_Rules.m_Active.erase(kind);
    }
    // A vehicle of the class parked at home in the home.
    template <class T>
    T* MakeParked(cGameObject* home, const std::string& kind = "vehicle", const std::string& tag = "") {
        T* vehicle = Make<T>(home->GetPosition());
        vehicle->SetTag(tag);
        vehicle->SetKind(kind);
        vehicle->SetHome(home);
        vehicle->SetState(UNIT_AT_HOME);
        return vehicle;
    }
    // A person waiting to be fetched, who goes into the carried state when
    // the work on it is done (its tag says by what).
    cTestMan* MakeWaitingPerson(const qim::vec2& at, const std::string& tag, float work = 1.0f) {
        cTestMan* man = Make<cTestMan>(at);
        man->SetTag(tag);
        man->SetKind("person");
        man->SetWorkTime(work);
        man->SetState(UNIT_WAITING);
        return man;
    }
};

} // namespace units_test
