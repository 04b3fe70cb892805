#pragma once

// The state of a level's earthquake, meteor shower and staged switches; a
// new level starts from the defaults.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween.h"
#include "scene/scene_widget.h"

class cGameObject;

namespace qim {
class cSound;
}

// A group of objects switched on or off one stage at a time: the objects of
// the name whose datum is the stage number.
struct StagedSwitch {
    std::string m_sName;
    int32_t m_iStage = 0;
    qim::FloatTween m_Timer{1.0f};
    bool m_bSwitchOn = false;
};

struct sQuakeState {
    int32_t m_iTrembleDone = 0;
    int32_t m_iTrembleTotal = 0;
    // Held until the worker is home.
    bool m_bTremblePending = false;
    ObjectList m_vShakenObjects;
    // The quake's loop, made by the level's first quake.
    std::unique_ptr<qim::cSound> m_pTrembleSound;
};

struct sMeteorState {
    // The points the shower's meteors aim at.
    ObjectList m_vMeteorNodes;
    bool m_bMeteorWait = false;
    qim::FloatTween m_MeteorWait{1.0f};
};

struct sSwitchState {
    std::vector<StagedSwitch> m_vStagedSwitches;
    // The markers over named objects: id, seconds left.
    std::vector<std::pair<int32_t, float>> m_vTimedHighlights;
    std::vector<cGameObject*> m_vRespawnedItems;
};
