// The beacon: its blink from the tag's timings, the default timing written
// back into an empty tag, and a named beacon lit by its power for two
// seconds after the last one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/buildings/beacon.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;

class BeaconTest : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeStrip("beacon", 3, 16.0f, 32.0f);
        MakeStrip("beacon_glow", 3, 96.0f, 96.0f);
    }
    cBeacon* MakeBeacon(const std::string& tag, const std::string& name = "", int data = 0) {
        return MakeObject<cBeacon>(vec2{100.0f, 100.0f}, "beacon", tag, name, data);
    }
    // '#' for a tick it shines, '.' for one it does not.
    static std::string Blink(cBeacon* beacon, int ticks) {
        std::string pattern;
        for (int i = 0; i < ticks; ++i) {
            beacon->Update();
            pattern += beacon->IsShining() ? '#' : '.';
        }
        return pattern;
    }
};

TEST_F(BeaconTest, BlinksByItsTagsTimings) {
    const struct {
        const char* tag;
        const char* pattern; // of the first 18 ticks
    } rows[] = {
        // About 0.1 s on, 0.2 s off (times off the tick grid).
        {"0.09;0.19", "##......###......#"},
        // A delay of about 0.2 s first.
        {"0.09;0.09;0.19", ".....###...###...#"},
        // No off time: dark for one tick between two lit spells.
        {"0.09", "##.###.###.###.###"},
    };
    for (const auto& row : rows) {
        cBeacon* beacon = MakeBeacon(row.tag);
        EXPECT_EQ(BEACON_LIT, beacon->GetState()) << row.tag;
        EXPECT_EQ(std::string(row.pattern), Blink(beacon, 18)) << row.tag;
    }
}

TEST_F(BeaconTest, AnEmptyTagShinesSteadilyAndReadsTheDefaultAfterwards) {
    cBeacon* beacon = MakeBeacon("", "", 2);
    EXPECT_EQ("1.0;0.5;0", beacon->GetTag());
    EXPECT_EQ(2, beacon->GetFrame());
    EXPECT_FLOAT_EQ(0.0f, beacon->GetOnTime());
    EXPECT_EQ(std::string(40, '#'), Blink(beacon, 40));
    // Loaded again with the tag it was saved with, it blinks.
    cBeacon* again = MakeBeacon(beacon->GetTag());
    EXPECT_FLOAT_EQ(1.0f, again->GetOnTime());
    EXPECT_FLOAT_EQ(0.5f, again->GetOffTime());
}

TEST_F(BeaconTest, ANamedBeaconGoesOutTwoSecondsAfterItsLastPower) {
    cBeacon* named = MakeBeacon("0.1", "runway");
    cBeacon* plain = MakeBeacon("0.1");
    EXPECT_EQ(BEACON_OFF, named->GetState());
    EXPECT_EQ(std::string(5, '.'), Blink(named, 5));
    EXPECT_EQ(WORK_STARTED, named->Work(0.0f));
    EXPECT_EQ(WORK_RUNNING, named->Work(0.0f));
    EXPECT_EQ(BEACON_LIT, named->GetState());
    int ticks = 0;
    while (named->GetState() == BEACON_LIT && ticks < 200) {
        named->Update();
        plain->Update();
        ++ticks;
    }
    EXPECT_NEAR(60, ticks, 1);
    EXPECT_FLOAT_EQ(0.0f, named->GetOnTimer());
    EXPECT_EQ(BEACON_LIT, plain->GetState());
    // Never clicked, never ordered.
    EXPECT_EQ(0, plain->HitTest(vec2{100.0f, 100.0f}));
    EXPECT_EQ(-1, plain->GetActionStatus());
    EXPECT_EQ(plain == FindFirstBeacon(&Level()) || named == FindFirstBeacon(&Level()), true);
}

// A light at night: the lit beacon and its halo are drawn untinted while the
// level is tinted the night's blue, the halo round the lamp above the post;
// an unlit one draws nothing.
TEST_F(BeaconTest, ALitBeaconGlowsUntintedThroughTheNight) {
    Level().SetColor(0xFF6060C0u);
    cBeacon* lit = MakeBeacon("", "", 1);
    cBeacon* dark = MakeBeacon("0.1", "runway");
    qim::cRenderBatch* batch = Level().GetSpriteBatch();
    batch->Clear();
    dark->Draw();
    EXPECT_EQ(batch->GetVertexCount(), 0);
    lit->Draw();
    ASSERT_EQ(batch->GetVertexCount(), 12) << "the post and its halo";
    const qim::cVertex* v = batch->GetVertices();
    float glowBottom = 1e9f, glowTop = -1e9f;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(v[i].color, 0xFFFFFFFFu) << i;
        if (i >= 6) {
            glowBottom = std::min(glowBottom, v[i].y);
            glowTop = std::max(glowTop, v[i].y);
        }
    }
    EXPECT_FLOAT_EQ((glowBottom + glowTop) / 2.0f, 100.0f + 22.0f) << "centred on the lamp";
}

} // namespace
