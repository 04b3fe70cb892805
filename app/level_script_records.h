#pragma once

// The records that a level script fills through the game's script functions
// (AddTask, AddTalkMessage, TrainingNodeName, ...). The application object
// keeps them until the level screen's set-up takes them over; the set-up
// empties them before each level script runs.

#include <cstdint>
#include <string>

struct TrainingNode {
    enum Kind : int32_t { KIND_NAME = 0, KIND_CONTROL = 1, KIND_OBJECT = 2 };

    int32_t m_iKind = KIND_NAME;
    std::string m_sWindow; // only for a control node
    std::string m_sTarget; // an object name, or a control of the window
    std::string m_sShowCondition;
    std::string m_sDoneCondition;
    std::string m_sTextKey;
    std::string m_sWindowAlign; // letters such as "B", "T", "BL"
    std::string m_sArrowAlign;
    bool m_bClickToContinue = false;
    float m_fDelay = 0.0f; // seconds
};

struct TalkMessage {
    int32_t m_iSide = 0; // 0 left, 1 right, 2 left with the narrator's frame
    std::string m_sCharacter;
    std::string m_sTextKey;
};

struct TaskRecord {
    std::string m_sName;
    int32_t m_iCount = 0;
};

struct AlarmRecord {
    std::string m_sName;
    int32_t m_iFlag = 1;
};

struct FireDiffusionRequest {
    bool m_bPending = false;
    float m_fPeriod = 0.0f;
    bool m_bIncludeBuildings = false;
    bool m_bCheckVictims = false;
};
