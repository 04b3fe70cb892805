#pragma once

// The state of a level's end: the failure, the parade of a won level, and
// the counters the level's results and achievements read; a new level
// starts from the defaults.

#include <cstdint>
#include <string>

struct sLevelEndState {
    std::string m_sFailText;
    bool m_bFailed = false;
    float m_fPersonTimer = 0.0f;
    float m_fWorkerTimer = 0.0f;
    // The first round runs one link: a round of none would send nobody.
    int32_t m_iPersonRound = 1;
    float m_fFireworkTimer = 0.0f;
    int32_t m_iFireworkCount = 0;
    float m_fFinishDelay = 0.0f;
    // From the parade on: the tasks stand as they were won.
    bool m_bWon = false;
};

struct sLevelCounters {
    int32_t m_iPeopleAtRisk = 0;
    int32_t m_iBuiltCount = 0;
    int32_t m_iResourcesReceived = 0;
    int32_t m_iBarriersLeft = 0;
    // Until a bonfire goes out.
    bool m_bBonfireKeptBurning = true;
    int32_t m_iPlanesLanded = 0;
    bool m_bRadarRepaired = false;
    int32_t m_iDirtyWaterCount = 0;
};
