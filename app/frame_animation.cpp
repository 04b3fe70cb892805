#include "app/frame_animation.h"

#include <cmath>
#include <cstdint>

#include "engine/math2d.h"

namespace {

// Index arithmetic in 64 bits: a long stall can step billions of frames.
int64_t Wrap(int64_t frame, int64_t count) {
    int64_t r = frame % count;
    return r < 0 ? r + count : r;
}

// Back and forth between 0 and count - 1. A frame at an end (or beyond it,
// after the counter was switched over from another mode or set) turns round
// there instead of running on past it.
void StepPingPong(cFrameAnimation& a, int64_t steps) {
    const int64_t last = a.m_iFrameCount - 1;
    int64_t frame = a.m_iFrame < 0 ? 0 : (a.m_iFrame > last ? last : a.m_iFrame);
    int64_t direction = a.m_iDirection < 0 ? -1 : 1;
    if (frame >= last)
        direction = -1;
    else if (frame <= 0)
        direction = 1;
    // From a state inside the range the motion repeats every 2 (count - 1)
    // steps.
    steps %= 2 * last;
    for (int64_t i = 0; i < steps; ++i) {
        frame += direction;
        if (frame >= last || frame <= 0)
            direction = -direction;
    }
    a.m_iFrame = static_cast<int32_t>(frame);
    a.m_iDirection = static_cast<int32_t>(direction);
}

} // namespace

int cFrameAnimation::Advance(float dt) {
    if (m_iMode == ANIMATION_STOPPED)
        return 0;
    if (m_iFrameCount < 2)
        return 0;
    // A frame time that is not positive (a rate of 0 gives infinity, which is
    // fine) would step without end or backwards.
    if (!(m_fFrameTime > 0.0f))
        return 0;
    m_fAccumulator += dt;
    if (!(m_fAccumulator >= m_fFrameTime))
        return 0;
    const int steps = qim::TruncToInt(m_fAccumulator / m_fFrameTime);
    m_fAccumulator -= static_cast<float>(steps) * m_fFrameTime;

    const int64_t count = m_iFrameCount;
    int64_t frame = m_iFrame;
    switch (m_iMode) {
    case ANIMATION_ONCE:
        frame += steps;
        if (frame >= count) {
            frame = count - 1;
            m_iMode = ANIMATION_STOPPED;
            m_fAccumulator = 0.0f;
        }
        m_iFrame = static_cast<int32_t>(frame);
        break;
    case ANIMATION_ONCE_BACKWARD:
        frame -= steps;
        if (frame < 0) {
            frame = 0;
            m_iMode = ANIMATION_STOPPED;
            m_fAccumulator = 0.0f;
        }
        m_iFrame = static_cast<int32_t>(frame);
        break;
    case ANIMATION_LOOP:
        m_iFrame = static_cast<int32_t>(Wrap(frame + steps, count));
        break;
    case ANIMATION_LOOP_BACKWARD:
        m_iFrame = static_cast<int32_t>(Wrap(frame - steps, count));
        break;
    case ANIMATION_PING_PONG:
        StepPingPong(*this, steps);
        break;
    default:
        break;
    }
    return steps;
}

void cFrameAnimation::Start(int32_t frameCount, float fps, int mode) {
    m_iMode = mode;
    m_iFrame = 0;
    m_iFrameCount = frameCount;
    m_fAccumulator = 0.0f;
    m_fRate = fps;
    m_fFrameTime = 1.0f / fps;
    m_iDirection = 1;
    if (mode >= ANIMATION_STOPPED && mode <= ANIMATION_PING_PONG)
        Reset(true, mode);
}

void cFrameAnimation::Reset(bool restart, int mode) {
    switch (mode) {
    case ANIMATION_STOPPED:
        m_fAccumulator = 0.0f;
        if (restart)
            m_iFrame = 0;
        break;
    case ANIMATION_ONCE:
    case ANIMATION_LOOP:
        m_iDirection = 1;
        if (restart) {
            m_fAccumulator = 0.0f;
            m_iFrame = 0;
        }
        break;
    case ANIMATION_ONCE_BACKWARD:
    case ANIMATION_LOOP_BACKWARD:
        m_iDirection = -1;
        if (restart) {
            m_fAccumulator = 0.0f;
            m_iFrame = m_iFrameCount > 0 ? m_iFrameCount - 1 : 0;
        }
        break;
    case ANIMATION_PING_PONG:
        if (restart) {
            m_iDirection = 1;
            m_fAccumulator = 0.0f;
            m_iFrame = 0;
        }
        break;
    default:
        break;
    }
}
