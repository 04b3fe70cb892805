#include "app/flying_sprite.h"

#include <gtest/gtest.h>

TEST(FlyingSprite, IdleWhenNeverStartedOrArrived) {
    const struct {
        float elapsed, duration;
        bool idle;
    } cases[] = {
        {0.0f, 0.0f, true},  // never started
        {0.7f, 0.0f, true},  // no duration: nothing to fly
        {0.0f, 1.5f, false}, // just set off
        {1.4f, 1.5f, false}, // on its way
        {1.5f, 1.5f, true},  // arrived
    };
    for (const auto& c : cases) {
        FlyingSprite sprite;
        sprite.m_fElapsed = c.elapsed;
        sprite.m_fDuration = c.duration;
        EXPECT_EQ(sprite.IsIdle(), c.idle) << c.elapsed << " of " << c.duration;
    }
}
