#pragma once

// A flock of bats hanging about until its transformator sets it off: then
// it flies straight to the level's node "bats_exit" and is gone. The level's
// bat task counts the flocks.

#include "scene/game_object.h"
#include "scene/typed_object.h"

enum BatsState : int32_t {
    BATS_GONE = -1,
    BATS_FLYING = 0,
    BATS_WAITING = 1,
};

class cBatsflock : public tTyped<OBJECT_TYPE_BATSFLOCK, cGameObject> {
public:
    // Units per second on the way out.
    static constexpr float kSpeed = 100.0f;

    // Layer 5.
    explicit cBatsflock(cBaseWidget* owner);

    // Flies on while flying; the frames run.
    void Update() override;
    // Waiting after it.
    void SetKind(const std::string& kind) override;
    bool IsAvailable() const override;
    // Flying: from where it is now to the exit.
    int OnStateChanged(int oldState, int newState) override;
    int GetActionStatus() override;

    float GetFlown() const { return m_fFlown; }
    const qim::vec2& GetExit() const { return m_Exit; }
    float GetPathLength() const { return m_fLength; }

private:
    float m_fFlown;
    qim::vec2 m_Start;
    qim::vec2 m_Exit;
    float m_fLength;
    float m_fSpeed;
};
