#pragma once

// The emergency units, the people, the den's raiders and the crowd on the
// unit fixture's level: their sprites made in code (each look a strip of a
// few frames, each directional look in eight directions), the foam's
// particle look, and units made at home in a home of the right type.

#include <string>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "app/particle_info.h"
#include "objects/units/cop.h"
#include "objects/units/crowd.h"
#include "objects/units/firefighter.h"
#include "objects/units/marauder.h"
#include "objects/units/medic.h"
#include "objects/units/person.h"
#include "objects/units/snake.h"
#include "tests/objects/level_object_fixture.h"

namespace units_test {

class cPeopleFixture : public cLevelObjectFixture {
protected:
    using cLevelObjectFixture::cLevelObjectFixture;

    void MakePeopleSprites() {
        MakeObjectSprites();
        for (const char* prefix : {"firefighter", "medic", "cop", "man", "man1", "wman", "wman1"}) {
            for (int d = 0; d < 8; ++d)
                MakeStrip(FormatString("%s_run%i", prefix, d), 4, 24.0f, 40.0f);
            for (int i = 0; i < 3; ++i)
                MakeStrip(FormatString("%s_idle%i", prefix, i), 6, 24.0f, 40.0f);
            for (const char* look : {"_ill", "_ill_alert", "_sink"})
                MakeStrip(std::string(prefix) + look, 4, 24.0f, 40.0f);
        }
        for (const char* look :
             {"firefighter_work", "medic_work", "cop_hit", "maroder_run", "maroder_walk", "snake_run", "snake_walk"})
            for (int d = 0; d < 8; ++d)
                MakeStrip(FormatString("%s%i", look, d), 4, 24.0f, 40.0f);
        for (const char* prefix : {"maroder", "snake"})
            for (int i = 0; i < 3; ++i)
                MakeStrip(FormatString("%s_idle%i", prefix, i), 6, 24.0f, 40.0f);
    }

    // A foam look that flows: 30 particles a second.
    static void MakeFoamLook() {
        ParticleInfo foam;
        foam.m_iCapacity = 40;
        foam.m_fEmitRate = 30.0f;
        GetMiddleServices()->GetParticleInfos().Set("foam", foam);
    }

    // A unit of the class at home in the home.
    template <class T>
    T* MakeAtHome(cGameObject* home, const std::string& kind = "") {
        T* unit = Make<T>(home->GetPosition());
        unit->SetKind(kind);
        unit->SetHome(home);
        unit->SetState(UNIT_AT_HOME);
        return unit;
    }

    int Unlocked(const std::string& id) const {
        int n = 0;
        for (const std::string& got : m_Middle.m_vUnlocked)
            n += got == id ? 1 : 0;
        return n;
    }
    bool Played(const std::vector<std::string>& sounds, const std::string& name) const {
        for (const std::string& sound : sounds)
            if (sound == name)
                return true;
        return false;
    }
};

} // namespace units_test
