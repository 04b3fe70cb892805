// How a unit looks at work and at rest: the work action the object picks,
// the strike sound that repeats by work done and fades, the idle animations
// chosen by weight on a fixed seed with their random start frame, and the
// after-images of the fast-units bonus.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/format_string.h"
#include "app/random.h"
#include "engine/sound_manager.h"
#include "platform/audio/audio.h"
#include "tests/objects/unit_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestMan;
using units_test::cTestTarget;

class ManLooks : public units_test::cUnitFixture {
protected:
    void SetUp() override {
        MakeUnitSprites();
        for (const char* set : {"chop", "never", "hammer", "pick"})
            for (int i = 0; i < 8; ++i)
                MakeStrip(FormatString("%s%i", set, i), 4, 24.0f, 40.0f);
        MakeRoad(Line(4));
        Prepare();
        m_pUnit = Make<cTestMan>(vec2{40.0f, 0.0f});
        m_pUnit->SetKind("worker");
    }
    static WorkAction Action(int type, const std::string& kind, const std::string& animation, const std::string& sound,
                             float delay, float period, int mode = ANIMATION_LOOP) {
        WorkAction action;
        action.m_iTargetType = type;
        action.m_sTargetKind = kind;
        action.m_sAnimation = animation;
        action.m_iPlayMode = mode;
        action.m_sSound = sound;
        action.m_fSoundDelay = delay;
        action.m_fSoundPeriod = period;
        return action;
    }
    // The unit ordered to a target right next to it: working after a tick.
    cTestTarget* WorkOn(int type, const std::string& kind, float work = 30.0f) {
        cTestTarget* target = MakeTarget(vec2{80.0f, 0.0f}, type, kind, work);
        Level().AttachToRoad(target);
        Level().QueueJob(target, 0, OBJECT_TYPE_WORKER);
        m_pUnit->SendTo(PointList(1, m_pUnit->GetPosition()), Level().GetJobs().back());
        Tick();
        EXPECT_EQ(m_pUnit->GetState(), UNIT_WORKING);
        return target;
    }

    cTestMan* m_pUnit = nullptr;
};

TEST_F(ManLooks, TheFirstMatchingWorkActionPicksTheAnimationAndTheSound) {
    m_pUnit->AddWorkAction(Action(OBJECT_TYPE_BARRIER, "tree", "chop", "bar_tree", 0.2f, 0.9f));
    m_pUnit->AddWorkAction(Action(0, "tree_big", "never", "bar_road", 0.2f, 1.0f));
    m_pUnit->AddWorkAction(Action(OBJECT_TYPE_BUILD, "", "hammer", "build", 0.13f, 0.74f));
    m_pUnit->AddWorkAction(Action(0, "stone", "pick", "take", 0.0f, 0.0f, ANIMATION_ONCE));
    const struct {
        int type;
        const char* kind;
        const char* animation; // "" keeps the walking picture
        int mode;
        std::vector<std::string> sounds;
        bool repeats;
    } rows[] = {
        {OBJECT_TYPE_BARRIER, "tree00", "chop", ANIMATION_LOOP, {"bar_tree"}, true},
        // The first match beats a longer prefix further down.
        {OBJECT_TYPE_BARRIER, "tree_big", "chop", ANIMATION_LOOP, {"bar_tree"}, true},
        // Type 0 takes any type; a period of 0 strikes once, at the start.
        {OBJECT_TYPE_ITEM, "stone1", "pick", ANIMATION_ONCE, {"take"}, false},
        // "build" also knocks "build1" once.
        {OBJECT_TYPE_BUILD, "house", "hammer", ANIMATION_LOOP, {"build", "build1"}, true},
        // No match: the picture and the silence stay.
        {OBJECT_TYPE_BARRIER, "bridge", "", ANIMATION_LOOP, {}, false},
        {OBJECT_TYPE_ITEM, "tre", "", ANIMATION_LOOP, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        m_pUnit->SetPosition(vec2{40.0f, 0.0f});
        m_pUnit->SetState(UNIT_WAITING);
        m_pUnit->PlayAnimation("run", ANIMATION_LOOP);
        MissingSounds();
        WorkOn(row.type, row.kind);
        // Facing the object, to the right.
        EXPECT_EQ(m_pUnit->GetAnimationName(), *row.animation ? std::string(row.animation) + "0" : "run0");
        EXPECT_EQ(m_pUnit->GetPlayMode(), row.mode);
        EXPECT_EQ(MissingSounds(), row.sounds);
        EXPECT_EQ(m_pUnit->GetWorkSound() != nullptr, row.repeats);
        Level().RemoveJob(*Level().GetJobs().front());
    }
}

TEST_F(ManLooks, AWorkSoundStrikesByWorkDoneEachStrikeQuieter) {
    LoadSound("bar_tree");
    m_pUnit->AddWorkAction(Action(OBJECT_TYPE_BARRIER, "tree", "chop", "bar_tree", 0.2f, 0.9f));
    const struct {
        bool bonus;
        int first;  // ticks of work before the first strike
        int period; // ticks between strikes
    } rows[] = {
        {false, 6, 27}, // rate 1: 0.2 s, then every 0.9 s
        {true, 4, 17},  // rate 1.6: the countdown runs on work done, so faster
    };
    const float volumes[] = {1.0f, 0.9f, 0.72f, 0.504f};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bonus ? "fast" : "normal");
        m_Rules.m_Active.clear();
        if (row.bonus)
            m_Rules.m_Active[LEVEL_BONUS_FAST_UNITS] = true;
        m_pUnit->SetPosition(vec2{40.0f, 0.0f});
        m_pUnit->SetState(UNIT_WAITING);
        WorkOn(OBJECT_TYPE_BARRIER, "tree00");
        qim::cSound* sound = m_pUnit->GetWorkSound();
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->GetChannel(), 0u);
        std::vector<int> strikes;
        std::vector<float> heard;
        for (int tick = 1; tick <= row.first + 3 * row.period + 2; ++tick) {
            Tick();
            const plat::AudioHandle channel = sound->GetChannel();
            if (plat::AudioChannelIsActive(channel) == plat::AUDIO_PLAYING &&
                plat::AudioChannelGetPosition(channel, plat::AUDIO_POS_BYTE) == 0) {
                strikes.push_back(tick);
                heard.push_back(sound->GetVolume());
            }
            // The sound plays on for a tick's time.
            plat::NullAudioAdvanceFrames(plat::kAudioRate / 30);
        }
        ASSERT_EQ(strikes.size(), 4u);
        EXPECT_NEAR(strikes[0], row.first, 1);
        for (size_t i = 1; i < strikes.size(); ++i) {
            EXPECT_NEAR(strikes[i] - strikes[i - 1], row.period, 1);
            EXPECT_NEAR(heard[i], volumes[i], 1e-4f);
        }
        EXPECT_NEAR(heard[0], volumes[0], 1e-4f);
        Level().RemoveJob(*Level().GetJobs().front());
    }
}

TEST_F(ManLooks, FromTheEleventhStrikeOnTheVolumeStaysWhereItIs) {
    LoadSound("bar_tree");
    m_pUnit->AddWorkAction(Action(OBJECT_TYPE_BARRIER, "tree", "chop", "bar_tree", 0.0f, 1.0f));
    WorkOn(OBJECT_TYPE_BARRIER, "tree00", 1000.0f);
    qim::cSound* sound = m_pUnit->GetWorkSound();
    ASSERT_NE(sound, nullptr);
    std::vector<float> heard;
    float expected = 1.0f;
    for (int strike = 0; strike < 13; ++strike) {
        m_pUnit->StepWorkSound(1.0f);
        heard.push_back(sound->GetVolume());
        if (strike >= 1 && strike <= 9)
            expected *= 1.0f - 0.1f * static_cast<float>(strike);
        EXPECT_NEAR(heard.back(), expected, expected * 1e-3f) << "strike " << strike + 1;
    }
    EXPECT_EQ(heard[10], heard[9]);
    EXPECT_EQ(heard[12], heard[9]);
}

TEST_F(ManLooks, IdleAnimationsArePickedByWeightOnTheSharedSeed) {
    m_pUnit->AddStateAnimation(UNIT_WAITING, "worker_wait0", 0.5f);
    m_pUnit->AddStateAnimation(UNIT_WAITING, "worker_wait1", 0.25f);
    m_pUnit->AddStateAnimation(UNIT_WAITING, "worker_wait2", 0.25f);

    // Entering the state starts the first at a random frame, played once.
    cRandomGenerator next(m_Services.m_Generator.GetSeed());
    const int start = std::min(next.Random(0, 32767) % 7, 5);
    m_pUnit->SetState(UNIT_WAITING);
    EXPECT_EQ(m_pUnit->GetAnimationName(), "worker_wait0");
    EXPECT_EQ(m_pUnit->GetFrame(), start);
    EXPECT_EQ(m_pUnit->GetPlayMode(), ANIMATION_ONCE);

    // When one ends, each entry in turn draws until one's weight covers it.
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i) {
        int chosen = 0;
        const float weights[] = {0.5f, 0.25f, 0.25f};
        for (int e = 0; e < 3; ++e)
            if (weights[e] >= static_cast<float>(next.Random(0, 32767)) / 32768.0f) {
                chosen = e;
                break;
            }
        expected.push_back("worker_wait" + std::to_string(chosen));
    }
    // The first one plays to its end in the fixed step, and the pick
    // follows at once, played from its start.
    int guard = 0;
    const int draws = m_Services.m_iDraws;
    while (m_Services.m_iDraws == draws && ++guard < 100)
        m_pUnit->cGameObject::Update();
    ASSERT_LT(guard, 100);
    std::vector<std::string> picked(1, m_pUnit->GetAnimationName());
    EXPECT_EQ(m_pUnit->GetFrame(), 0);
    EXPECT_EQ(m_pUnit->GetPlayMode(), ANIMATION_ONCE);
    for (int i = 1; i < 8; ++i) {
        m_pUnit->OnMessage(OBJECT_MSG_ANIMATION_ENDED, ANIMATION_ONCE);
        picked.push_back(m_pUnit->GetAnimationName());
    }
    EXPECT_EQ(picked, expected);

    // Over many picks the shares come out as the weights give them.
    std::map<std::string, int> counts;
    const int n = 6400;
    for (int i = 0; i < n; ++i) {
        m_pUnit->OnMessage(OBJECT_MSG_ANIMATION_ENDED, ANIMATION_ONCE);
        ++counts[m_pUnit->GetAnimationName()];
    }
    EXPECT_NEAR(counts["worker_wait0"] / static_cast<double>(n), 0.78125, 0.02);
    EXPECT_NEAR(counts["worker_wait1"] / static_cast<double>(n), 0.125, 0.02);
    EXPECT_NEAR(counts["worker_wait2"] / static_cast<double>(n), 0.09375, 0.02);
}

TEST_F(ManLooks, ASingleIdleLookAlwaysPlaysAndAStateWithoutOneKeepsThePicture) {
    m_pUnit->AddStateAnimation(UNIT_ILL, "worker_ill", 1.0f);
    m_pUnit->SetState(UNIT_ILL);
    for (int i = 0; i < 20; ++i) {
        m_pUnit->OnMessage(OBJECT_MSG_ANIMATION_ENDED, ANIMATION_ONCE);
        EXPECT_EQ(m_pUnit->GetAnimationName(), "worker_ill");
    }
    m_pUnit->PlayAnimation("run", ANIMATION_LOOP);
    m_pUnit->SetState(UNIT_KNOTTED);
    EXPECT_EQ(m_pUnit->GetAnimationName(), "run0");
    const int draws = m_Services.m_iDraws;
    m_pUnit->OnMessage(OBJECT_MSG_ANIMATION_ENDED, ANIMATION_ONCE);
    EXPECT_EQ(m_pUnit->GetAnimationName(), "run0");
    EXPECT_EQ(m_Services.m_iDraws, draws) << "nothing to choose, nothing drawn";
}

TEST_F(ManLooks, AfterimagesTrailAFastUnitAndFadeInSevenTenthsOfASecond) {
    m_pUnit->SetColor(0xFF336699u, 0xFFFFFFFFu);
    m_pUnit->SendTo(Line(12), LevelJobHandle());
    m_pUnit->SetAfterimages(true);
    // One every second tick, each living 0.7 s (21 ticks).
    std::vector<size_t> counts;
    for (int tick = 1; tick <= 40; ++tick) {
        Tick();
        counts.push_back(m_pUnit->GetAfterimages().size());
    }
    EXPECT_EQ(counts[1], 1u);
    EXPECT_EQ(counts[19], 10u);
    EXPECT_GE(counts[39], 10u);
    EXPECT_LE(counts[39], 11u);
    const AfterimageRecord& newest = m_pUnit->GetAfterimages().back();
    EXPECT_FLOAT_EQ(newest.m_fLife, cMan::kAfterimageLife);

    // Drawn oldest first, before the unit: two triangles each, in the unit's
    // colour with the alpha of their life.
    Batch().Clear();
    m_pUnit->Draw();
    const size_t n = m_pUnit->GetAfterimages().size();
    ASSERT_EQ(Batch().GetVertexCount(), static_cast<int>(6 + 6 * n + 6));
    const qim::cVertex* v = Batch().GetVertices() + 6 + 6 * (n - 1);
    EXPECT_EQ(v[0].color, 0xB2336699u) << "alpha 178 at 0.7 s";
    const int corners[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].x, newest.m_aCorners[corners[i]].x);
        EXPECT_EQ(v[i].y, newest.m_aCorners[corners[i]].y);
        EXPECT_EQ(v[i].u, newest.m_aTexCorners[corners[i]].x);
        EXPECT_EQ(v[i].v, newest.m_aTexCorners[corners[i]].y);
    }
    const uint32_t oldestAlpha = Batch().GetVertices()[6].color >> 24;
    EXPECT_LT(oldestAlpha, 30u);

    // Switched off: none left, none made, and the unit is drawn alone.
    m_pUnit->SetAfterimages(false);
    Tick();
    Tick();
    EXPECT_TRUE(m_pUnit->GetAfterimages().empty());
    Batch().Clear();
    m_pUnit->Draw();
    EXPECT_EQ(Batch().GetVertexCount(), 12);
}

} // namespace
