#pragma once

// What the level script sets up: the building permissions and the ambient
// music and sound; a new level starts from the defaults.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// A task name of the level scripts and the task it adds: its kind and the
// sub-type of the objects it counts.
struct sTaskName {
    const char* m_pName;
    int32_t m_iKind;
    const char* m_pSubType;
};

// Task names in the order they are matched.
const std::vector<sTaskName>& TaskNames();

// The entry a script's task name matches; "TaskFindItem" matches every name
// it begins, the rest of the name adding to the sub-type. Null for none.
const sTaskName* FindTaskName(const std::string& scriptName);
