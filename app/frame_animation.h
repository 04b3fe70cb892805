#pragma once

// The frame counter of a sprite: steps a frame index through time in one of
// the play modes. It knows nothing of textures; the owner fills the frame
// count and timing from its sprite and draws the frame it names.

#include <cstdint>

enum AnimationPlayMode : int32_t {
    ANIMATION_STOPPED = 0,
    ANIMATION_ONCE = 1,          // forward, stops on the last frame
    ANIMATION_ONCE_BACKWARD = 2, // stops on frame 0
    ANIMATION_LOOP = 3,
    ANIMATION_LOOP_BACKWARD = 4,
    ANIMATION_PING_PONG = 5, // forward and back
};

// A plain record, copied by value.
struct cFrameAnimation {
    int32_t m_iMode = ANIMATION_STOPPED;
    int32_t m_iFrame = 0;
    int32_t m_iFrameCount = 0;
    float m_fAccumulator = 0.0f; // seconds gathered towards the next frame
    float m_fFrameTime = 1.0f;   // seconds per frame, 1 / rate
    float m_fRate = 1.0f;        // frames per second, kept for the owner
    int32_t m_iDirection = 1;    // the step of the ping-pong mode

    // Steps by dt seconds; the frames stepped (0 when nothing moved). A
    // play-once mode drops to 0 when it reaches its end.
    int Advance(float dt);
    // Prepares the record for the mode (0 to 5); restart also goes back to
    // the mode's first frame.
    void Reset(bool restart, int mode);
    // Frame 0 of a sprite's frames at its rate, started in the mode (a mode
    // outside 0 to 5 is stored without a reset).
    void Start(int32_t frameCount, float fps, int mode);
    // Frame 0, no frames, frame time 1, rate 1, direction +1, mode 0.
    void Clear() { *this = cFrameAnimation(); }
};
