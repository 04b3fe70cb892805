/*
 * Checks the tweens that move a float or an integer toward a target at a given speed. SetTarget
 * and SetSpeed start a leg from the current value and derive its duration as distance over speed;
 * Update advances the time and reports running, then finished once, then idle. Times and values
 * are mostly exact binary fractions, so they can be compared for equality.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween.h"

namespace {

using qim::FloatTween;
using qim::IntTween;

TEST(FloatTween, RunsAtItsSpeedAndReportsTheEndOnce) {
    FloatTween tween;
    tween.Reset(0.0f);
    tween.SetSpeed(2.0f);
    tween.SetTarget(1.0f);
    EXPECT_EQ(tween.m_fDuration, 0.5f);
    EXPECT_EQ(tween.Update(0.25f), qim::TWEEN_RUNNING);
    EXPECT_EQ(tween.m_Value, 0.5f);
    // 0.25 + 0.375 passes the duration of 0.5, so both value and elapsed time stop at the end.
    EXPECT_EQ(tween.Update(0.375f), qim::TWEEN_FINISHED);
    EXPECT_EQ(tween.m_Value, 1.0f);
    EXPECT_EQ(tween.m_fElapsed, 0.5f);
    EXPECT_EQ(tween.Update(0.25f), qim::TWEEN_IDLE);
    EXPECT_EQ(tween.m_Value, 1.0f);
}

TEST(FloatTween, TinyOrNoDistanceFinishesAtOnce) {
    FloatTween tween(1.0f);
    tween.Reset(3.0f);
    tween.SetTarget(3.0f);
    EXPECT_EQ(tween.m_fDuration, 0.0f);
    EXPECT_EQ(tween.Update(0.1f), qim::TWEEN_IDLE);

    // A distance of about 0.00005 is too small to run: SetTarget puts the value on the target
    // itself, and Update never reports a finish.
    tween.SetTarget(3.00005f);
    EXPECT_EQ(tween.m_fDuration, 0.0f);
    EXPECT_EQ(tween.m_Value, 3.00005f);
    EXPECT_EQ(tween.Update(0.1f), qim::TWEEN_IDLE);

    // An infinite distance gives no NaN run that never ends.
    tween.Reset(std::numeric_limits<float>::infinity());
    // Infinity minus infinity is NaN, which has to be treated as no distance.
    tween.SetTarget(std::numeric_limits<float>::infinity());
    EXPECT_EQ(tween.m_fDuration, 0.0f);
    EXPECT_EQ(tween.Update(0.1f), qim::TWEEN_IDLE);
}

TEST(FloatTween, RetargetAndSpeedChangeStartFromTheCurrentValue) {
    FloatTween tween;
    tween.Reset(0.0f);
    tween.SetTarget(10.0f);
    EXPECT_EQ(tween.m_fDuration, 10.0f);
    tween.Update(4.0f);
    EXPECT_EQ(tween.m_Value, 4.0f);

    // Changing the speed mid-run starts a new leg at 4, with 6 left to go.
    tween.SetSpeed(0.0f); // taken as 1
    EXPECT_EQ(tween.m_fSpeed, 1.0f);
    EXPECT_EQ(tween.m_From, 4.0f);
    EXPECT_EQ(tween.m_fDuration, 6.0f);
    EXPECT_EQ(tween.m_fElapsed, 0.0f);

    tween.SetSpeed(3.0f);
    EXPECT_EQ(tween.m_fDuration, 2.0f);
    // One of two seconds, so halfway from 4 to 10.
    tween.Update(1.0f);
    EXPECT_EQ(tween.m_Value, 7.0f);

    // Reset keeps the speed.
    tween.Reset(1.0f);
    EXPECT_EQ(tween.m_fSpeed, 3.0f);
    EXPECT_EQ(tween.m_To, 1.0f);
    EXPECT_EQ(tween.Update(1.0f), qim::TWEEN_IDLE);

    // Restart runs the same leg again.
    tween.m_From = 0.0f;
    tween.m_To = 6.0f;
    // Works out the duration from the fields set by hand: 6 / 3 = 2.
    tween.Restart();
    EXPECT_EQ(tween.m_Value, 0.0f);
    EXPECT_EQ(tween.m_fDuration, 2.0f);
}

TEST(IntTween, TruncatesTheRunningValue) {
    IntTween tween(5.0f);
    tween.Reset(0);
    tween.SetTarget(-10);
    EXPECT_EQ(tween.m_fDuration, 2.0f);
    EXPECT_EQ(tween.Update(0.3f), qim::TWEEN_RUNNING);
    EXPECT_EQ(tween.m_Value, -1); // -1.5 toward zero
    // 1.3 s at 5 a second is 6.5 from the start.
    EXPECT_EQ(tween.Update(1.0f), qim::TWEEN_RUNNING);
    EXPECT_EQ(tween.m_Value, -6); // -6.5
    EXPECT_EQ(tween.Update(1.0f), qim::TWEEN_FINISHED);
    EXPECT_EQ(tween.m_Value, -10);
    EXPECT_EQ(tween.Update(1.0f), qim::TWEEN_IDLE);

    tween.SetTarget(-10);
    EXPECT_EQ(tween.Update(1.0f), qim::TWEEN_IDLE);
}

TEST(IntTween, FullRangeDoesNotOverflow) {
    IntTween tween(1e9f);
    tween.Reset(std::numeric_limits<int32_t>::min());
    // The distance, 4294967295, does not fit in 32 bits.
    tween.SetTarget(std::numeric_limits<int32_t>::max());
    EXPECT_GT(tween.m_fDuration, 4.0f);
    EXPECT_EQ(tween.Update(tween.m_fDuration * 0.5f), qim::TWEEN_RUNNING);
    // The exact middle is -0.5; the margin leaves room for float rounding.
    EXPECT_GE(tween.m_Value, -1000);
    EXPECT_LE(tween.m_Value, 1000);
    EXPECT_EQ(tween.Update(tween.m_fDuration), qim::TWEEN_FINISHED);
    // A float cannot hold this maximum, so the end value has to be the stored target, not a
    // computed one.
    EXPECT_EQ(tween.m_Value, std::numeric_limits<int32_t>::max());
}

} // namespace
