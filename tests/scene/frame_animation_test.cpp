/*
 * Drives the frame counter of an animation without sprites or textures, by setting its fields
 * directly and comparing them after a call. One table gives the state after a single advance of a
 * chosen length, including long stalls and odd frame times. A second follows the frames one step
 * at a time, and the last test covers resetting and clearing. The tables work on copies or freshly
 * built counters, so no state passes from row to row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "scene/frame_animation.h"

namespace {

// The rate is derived as the reciprocal of the frame time, so an infinite frame time gives a rate
// of 0 and a negative one a negative rate. The frame is not checked against the count, which lets
// a case start beyond the end.
cFrameAnimation Counter(int mode, int count, int frame, float frameTime, int direction = 1, float acc = 0.0f) {
    cFrameAnimation a;
    a.m_iMode = mode;
    a.m_iFrameCount = count;
    a.m_iFrame = frame;
    a.m_fFrameTime = frameTime;
    a.m_fRate = 1.0f / frameTime;
    a.m_iDirection = direction;
    a.m_fAccumulator = acc;
    return a;
}

TEST(FrameAnimation, AdvanceByMode) {
    // A negative frame or accumulator is not an expected value: it tells the loop below to check
    // the range of the frame, or nothing, where the exact result of a huge step is not pinned
    // down.
    struct sCase {
        const char* what;
        cFrameAnimation start;
        float dt;
        int steps, frame, mode;
        float acc;
        int direction;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The loop row in numbers: 0.25 s holds two steps of 0.1 s, frame 2 goes to 3 and wraps to 0,
    // and 0.05 s stays. The stalled ping-pong takes 1000 steps in a cycle of four (1, 2, 1, 0), so
    // it ends on frame 0 again. The stalled loop would need about 4e9 steps, more than an int
    // holds, and expects the count held at the largest int.
    const sCase cases[] = {
        {"stopped", Counter(0, 4, 2, 0.1f), 1.0f, 0, 2, 0, 0.0f, 1},
        {"one frame never moves", Counter(3, 1, 0, 0.1f), 1.0f, 0, 0, 3, 0.0f, 1},
        {"below one frame time", Counter(3, 4, 2, 0.1f), 0.05f, 0, 2, 3, 0.05f, 1},
        {"loop wraps with the remainder kept", Counter(3, 4, 2, 0.1f), 0.25f, 2, 0, 3, 0.05f, 1},
        {"once stops on the last frame", Counter(1, 4, 2, 0.1f), 0.35f, 3, 3, 0, 0.0f, 1},
        {"once short of the end", Counter(1, 4, 0, 0.1f), 0.2f, 2, 2, 1, 0.0f, 1},
        {"once backward stops on 0", Counter(2, 4, 1, 0.1f, -1), 0.3f, 3, 0, 0, 0.0f, -1},
        {"loop backward, five steps", Counter(4, 4, 1, 0.1f, -1), 0.5f, 5, 0, 4, 0.0f, -1},
        {"loop backward, three steps", Counter(4, 4, 1, 0.1f, -1), 0.3f, 3, 2, 4, 0.0f, -1},
        {"ping-pong turns at the end", Counter(5, 3, 1, 0.1f), 0.1f, 1, 2, 5, 0.0f, -1},
        {"ping-pong turns at 0", Counter(5, 3, 1, 0.1f, -1), 0.1f, 1, 0, 5, 0.0f, 1},
        // Started at an end with the direction pointing out (after a play-once
        // forward, a backward loop, or a switch to fewer frames): it turns round.
        {"ping-pong from the last frame going out", Counter(5, 4, 3, 0.1f, 1), 0.1f, 1, 2, 5, 0.0f, -1},
        {"ping-pong from frame 0 going out", Counter(5, 4, 0, 0.1f, -1), 0.1f, 1, 1, 5, 0.0f, 1},
        {"ping-pong from beyond the end", Counter(5, 4, 9, 0.1f, 1), 0.2f, 2, 1, 5, 0.0f, -1},
        {"ping-pong over a long stall", Counter(5, 3, 0, 0.1f), 100.05f, 1000, 0, 5, 0.05f, 1},
        {"loop over a long stall", Counter(3, 7, 6, 0.001f), 4000000.0f, std::numeric_limits<int>::max(), -1, 3, -1.0f,
         1},
        {"a rate of 0 never steps", Counter(3, 4, 1, inf), 100.0f, 0, 1, 3, 100.0f, 1},
        {"a negative frame time never steps", Counter(1, 4, 1, -0.1f), 1.0f, 0, 1, 1, 0.0f, 1},
        {"an unknown mode keeps its frame", Counter(9, 4, 1, 0.1f), 0.3f, 3, 1, 9, 0.0f, 1},
    };
    for (const sCase& c : cases) {
        cFrameAnimation a = c.start;
        const int steps = a.Advance(c.dt);
        EXPECT_EQ(steps, c.steps) << c.what;
        if (c.frame >= 0) {
            EXPECT_EQ(a.m_iFrame, c.frame) << c.what;
        } else {
            EXPECT_TRUE(a.m_iFrame >= 0 && a.m_iFrame < a.m_iFrameCount) << c.what << ": " << a.m_iFrame;
        }
        EXPECT_EQ(a.m_iMode, c.mode) << c.what;
        if (c.acc >= 0.0f) {
            EXPECT_NEAR(a.m_fAccumulator, c.acc, 1e-4f) << c.what;
        }
        EXPECT_EQ(a.m_iDirection, c.direction) << c.what;
    }
}

// Single steps, frame by frame, for each mode that moves.
TEST(FrameAnimation, FrameSequences) {
    struct sCase {
        const char* what;
        cFrameAnimation start;
        std::vector<int> frames;
    };
    // Half a second is exact in binary and equals the frame time, so one call is one step with no
    // remainder to drift.
    const sCase cases[] = {
        {"once", Counter(1, 3, 0, 0.5f), {1, 2, 2, 2}},
        {"once backward", Counter(2, 3, 2, 0.5f, -1), {1, 0, 0, 0}},
        {"loop", Counter(3, 3, 0, 0.5f), {1, 2, 0, 1}},
        {"loop backward", Counter(4, 3, 2, 0.5f, -1), {1, 0, 2, 1}},
        {"ping-pong", Counter(5, 3, 0, 0.5f), {1, 2, 1, 0, 1}},
        {"ping-pong of two frames", Counter(5, 2, 0, 0.5f), {1, 0, 1, 0}},
    };
    for (const sCase& c : cases) {
        cFrameAnimation a = c.start;
        std::vector<int> seen;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            a.Advance(0.5f);
            seen.push_back(a.m_iFrame);
        }
        EXPECT_EQ(seen, c.frames) << c.what;
    }
}

TEST(FrameAnimation, ResetFollowsTheModeAndTheRestartFlag) {
    struct sCase {
        int mode;
        bool restart;
        int frame, direction;
        float acc;
    };
    // From frame 3 of 6, direction -1 (or +1 for the backward modes), 0.04 s gathered.
    const sCase cases[] = {
        {0, false, 3, -1, 0.0f}, {0, true, 0, -1, 0.0f},   {1, false, 3, 1, 0.04f},  {1, true, 0, 1, 0.0f},
        {3, false, 3, 1, 0.04f}, {3, true, 0, 1, 0.0f},    {2, false, 3, -1, 0.04f}, {2, true, 5, -1, 0.0f},
        {4, true, 5, -1, 0.0f},  {5, false, 3, -1, 0.04f}, {5, true, 0, 1, 0.0f},    {7, true, 3, -1, 0.04f},
    };
    for (const sCase& c : cases) {
        // The starting direction is the opposite of the mode's own, so a reset that leaves it
        // alone shows up.
        const bool backward = c.mode == 2 || c.mode == 4;
        cFrameAnimation a = Counter(c.mode, 6, 3, 0.1f, backward ? 1 : -1, 0.04f);
        a.Reset(c.restart, c.mode);
        EXPECT_EQ(a.m_iFrame, c.frame) << c.mode << " " << c.restart;
        EXPECT_EQ(a.m_iDirection, c.direction) << c.mode << " " << c.restart;
        EXPECT_FLOAT_EQ(a.m_fAccumulator, c.acc) << c.mode << " " << c.restart;
    }
    // With no frames, the last frame would be -1 for a backward restart; 0 is expected instead.
    cFrameAnimation empty = Counter(2, 0, 3, 0.1f);
    empty.Reset(true, 2);
    EXPECT_EQ(empty.m_iFrame, 0);

    // A cleared counter keeps a frame time and rate of 1 rather than 0, so neither is left as a
    // zero divisor.
    cFrameAnimation cleared = Counter(5, 6, 3, 0.1f, -1, 0.04f);
    cleared.Clear();
    EXPECT_EQ(cleared.m_iMode, 0);
    EXPECT_EQ(cleared.m_iFrameCount, 0);
    EXPECT_EQ(cleared.m_fFrameTime, 1.0f);
    EXPECT_EQ(cleared.m_fRate, 1.0f);
    EXPECT_EQ(cleared.m_iDirection, 1);
}

} // namespace
