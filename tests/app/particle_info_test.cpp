/*
 * Runs small Lua scripts that call addParticlesInfo and checks the records this leaves in the
 * particle store of the middle services. A script's table is laid over the default values: a field
 * of the right kind replaces its default, a wrong or absent one leaves it, and counts are held in
 * range. The store outlives a single test, so the fixture empties it before and after each one.
 * Lookup has two forms, one that returns null for an unknown name and one that adds a record for
 * it.
 */
#include <gtest/gtest.h>

#include "app/middle_services.h"
#include "app/particle_info.h"
#include "tests/support/script_fixture.h"

namespace {

class ParticleInfos : public qim_test::cScriptFixture {
protected:
    // The base set-up comes first because it provides the Lua state returned by L(). Without the
    // registration the scripts would call a function that does not exist.
    void SetUp() override {
        cScriptFixture::SetUp();
        ASSERT_TRUE(RegisterParticleScriptFunctions(L()));
        Infos().Clear();
    }
    // The store is emptied while the services are still up, before the base class tears down.
    void TearDown() override {
        Infos().Clear();
        cScriptFixture::TearDown();
    }
    cParticleInfos& Infos() { return GetMiddleServices()->GetParticleInfos(); }
};

// Sets nearly every field to a value other than its default, so a key that is bound to the wrong
// member shows up.
TEST_F(ParticleInfos, ScriptTableOverTheDefaults) {
    Run(R"(
addParticlesInfo("fire", { max = 60, texture = "part_fire", tile_width = 4, tile_height = 2.9,
  type = 3, emmit = "12.5", self_destruct = true, radius = 8, time_start = 0.5, time_end = 1.5,
  size_start = 4, size_end = 6, size_aspect = 3, size_delta = -2,
  speed_start = { x = -5, y = 20 }, speed_end = { x = 5, y = 40, z = 1 }, acceleration = { y = -9 },
  alpha_only = false, color1 = { x = 1, y = 0.5, z = 0, w = 1 }, color3 = { w = 0 },
  angle_start = 0.1, angle_end = 0.2, angle_speed_start = 1, angle_speed_end = 2,
  width = 12, width_grow = 3 })
)");
    const ParticleInfo* fire = Infos().Find("fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->m_iCapacity, 60);
    EXPECT_EQ(fire->m_sTexture, "part_fire");
    EXPECT_EQ(fire->m_iTileColumns, 4);
    EXPECT_EQ(fire->m_iTileRows, 2); // truncated
    EXPECT_EQ(fire->m_iType, 3);
    EXPECT_EQ(fire->m_fEmitRate, 12.5f); // numeric text is a number
    EXPECT_TRUE(fire->m_bSelfDestruct);
    EXPECT_EQ(fire->m_fRadius, 8.0f);
    EXPECT_EQ(fire->m_fLifeMin, 0.5f);
    EXPECT_EQ(fire->m_fLifeMax, 1.5f);
    // The script's names differ from the members': size_aspect goes to m_fAspect and size_delta to
    // m_fGrowth, just as time_start and time_end go to m_fLifeMin and m_fLifeMax.
    EXPECT_EQ(fire->m_fAspect, 3.0f);
    EXPECT_EQ(fire->m_fGrowth, -2.0f);
    EXPECT_EQ(fire->m_VelocityMin.x, -5.0f);
    EXPECT_EQ(fire->m_VelocityMin.z, 0.0f); // a missing component keeps its default
    EXPECT_EQ(fire->m_VelocityMax.z, 1.0f);
    EXPECT_EQ(fire->m_Acceleration.y, -9.0f);
    EXPECT_FALSE(fire->m_bAlphaOnly);
    EXPECT_EQ(fire->m_aColors[0].y, 0.5f);
    EXPECT_EQ(fire->m_aColors[1].x, 1.0f); // color2 absent: white
    // color3 gives only w, so its x stays at the default 1 while w becomes 0. Components are
    // merged one by one.
    EXPECT_EQ(fire->m_aColors[2].x, 1.0f);
    EXPECT_EQ(fire->m_aColors[2].w, 0.0f);
    EXPECT_EQ(fire->m_fAngularSpeedMax, 2.0f);
    EXPECT_EQ(fire->m_fWidth, 12.0f);
    EXPECT_EQ(fire->m_fWidthGrowth, 3.0f);
}

TEST_F(ParticleInfos, WrongKindsKeepDefaultsAndCountsAreHeldInRange) {
    Run(R"(
addParticlesInfo("odd", { max = -5, tile_width = 0, tile_height = -3, texture = {}, emmit = "fast",
  self_destruct = 1, alpha_only = "no", speed_start = 7, color1 = "red" })
addParticlesInfo("huge", { max = 1e9 })
addParticlesInfo("plain", "not a table")
addParticlesInfo("odd2", { max = 2 })
addParticlesInfo("odd2", { max = 3 })
)");
    const ParticleInfo* odd = Infos().Find("odd");
    ASSERT_NE(odd, nullptr);
    // A default-built record is the yardstick here, so the emit rate check stays right if that
    // default changes.
    const ParticleInfo defaults;
    EXPECT_EQ(odd->m_iCapacity, 0);
    // Tile counts of 0 and -3 are both raised to 1, while a capacity of -5 is raised only to 0.
    EXPECT_EQ(odd->m_iTileColumns, 1);
    EXPECT_EQ(odd->m_iTileRows, 1);
    EXPECT_EQ(odd->m_sTexture, "");
    EXPECT_EQ(odd->m_fEmitRate, defaults.m_fEmitRate);
    // Flags take real booleans only. In Lua both 1 and "no" count as true, yet neither changes its
    // flag here.
    EXPECT_FALSE(odd->m_bSelfDestruct);
    EXPECT_TRUE(odd->m_bAlphaOnly);
    EXPECT_EQ(odd->m_VelocityMin.x, 0.0f);
    EXPECT_EQ(odd->m_aColors[0].x, 1.0f);
    // 1e9 is cut down to the largest capacity allowed.
    EXPECT_EQ(Infos().Find("huge")->m_iCapacity, kMaxParticleCapacity);
    // Not a table: the defaults are stored.
    ASSERT_NE(Infos().Find("plain"), nullptr);
    EXPECT_EQ(Infos().Find("plain")->m_iCapacity, 10);
    EXPECT_EQ(Infos().Find("plain")->m_fLifeMax, 2.0f);
    EXPECT_EQ(Infos().Find("odd2")->m_iCapacity, 3); // replaced
    // Five calls leave four records, because the second "odd2" replaces the first.
    EXPECT_EQ(Infos().Size(), 4u);
}

TEST_F(ParticleInfos, LookingUpAnUnknownNameMakesAnEmptyRecord) {
    EXPECT_EQ(Infos().Find("nothing"), nullptr);
    EXPECT_EQ(Infos().Size(), 0u);
    // Unlike Find, Get inserts a record for a name it does not know, so the size goes from 0 to 1.
    // That record is all zeros and differs from the defaults seen above, which have a capacity of
    // 10 and a longest life of 2.
    const ParticleInfo& empty = Infos().Get("nothing");
    EXPECT_EQ(Infos().Size(), 1u);
    EXPECT_EQ(empty.m_iCapacity, 0);
    EXPECT_EQ(empty.m_fEmitRate, 0.0f);
    EXPECT_EQ(empty.m_fLifeMax, 0.0f);
    EXPECT_EQ(empty.m_aColors[1].w, 0.0f);
    EXPECT_EQ(empty.m_sTexture, "");
}

} // namespace
