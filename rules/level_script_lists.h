#pragma once

// What a level script describes through the game's level functions (the
// tasks, both talks, the tutorial nodes, the alarms at the start, the fire
// spread and the night), kept until the level screen's set-up takes it over.
// The set-up empties it before each level script runs.

#include <vector>

#include "app/level_script_records.h"

struct sLevelScriptLists {
    std::vector<TaskRecord> m_vTasks;
    std::vector<TalkMessage> m_vTalkMessages;
    std::vector<TalkMessage> m_vTalk2Messages;
    std::vector<TrainingNode> m_vTrainingNodes;
    std::vector<AlarmRecord> m_vAlarms;
    FireDiffusionRequest m_FireDiffusion;
    float m_fNightParamA = 0.0f;
    float m_fNightParamB = 0.0f;

    // Every list empty, no fire spread, no night.
    void Clear();
};

// The one set of lists of the program.
sLevelScriptLists& GetLevelScriptLists();
