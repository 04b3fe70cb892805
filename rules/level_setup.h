#pragma once

// What the level script sets up: the building permissions and the ambient
// music and sound; a new level starts from the defaults.

#include <cstdint>
#include <memory>
#include <string>

namespace qim {
class cSound;
}

// Bits of the level's building permissions.
enum GrantedBuilding : uint32_t {
    GRANTED_SAWMILL = 1,
    GRANTED_BURGER = 2,
    GRANTED_MONEY_HOUSE = 4,
    GRANTED_DERRICK = 8,
    GRANTED_DOG_FOOD = 16,
    GRANTED_ALL = 31,
};

struct sLevelSetup {
    uint32_t m_uGranted = GRANTED_ALL;
    int32_t m_iBuildMaxUp = 2;
    bool m_bBuildDestroyEnabled = true;
    std::string m_sAmbientMusic;
    std::string m_sAmbientSoundName;
    // Null when the level has none.
    std::unique_ptr<qim::cSound> m_pAmbientSound;
};
