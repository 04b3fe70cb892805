// The lost animals: wandering the road at their own pace and looking
// about at the end of each walk, stopping for a unit that is sent, the
// rescue by a worker or a helicopter, and the one voice the level's cats
// and dogs share.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/format_string.h"
#include "engine/text_dictionary.h"
#include "objects/units/animal.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;

// Fixture for the animal tests. SetUp makes the strips for cats and dogs, a road, and a fresh
// voice timer; the timer is reached through a free function and not held by an animal, so without
// the reset one test's elapsed time would carry over into the next.
class Animal : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        for (const char* species : {"cat", "dog"})
            for (int look = 0; look < 3; ++look) {
                // The names run from cat0_idle0 to dog2_look7. Each species and look gets 3 idle
                // strips and 3 acts times 8 numbered strips, so 2 x 3 x 27 = 162 strips in all.
                for (int k = 0; k < 3; ++k)
                    MakeStrip(FormatString("%s%i_idle%i", species, look, k), 4, 24.0f, 18.0f, 8.0f);
                for (const char* act : {"walk", "run", "look"})
                    for (int d = 0; d < 8; ++d)
                        MakeStrip(FormatString("%s%i_%s%i", species, look, act, d), 4, 26.0f, 16.0f, 8.0f);
            }
        MakeRoad(Line(12));
        ResetAnimalVoiceTimer();
    }
    // Prepare runs after the animal is placed, and again on each call, so a test with two animals
    // prepares the level twice.
    cAnimal* MakeAnimal(const std::string& kind, const std::string& tag = "", const vec2& at = vec2{0.0f, 0.0f}) {
        cAnimal* animal = MakeObject<cAnimal>(at, kind, tag);
        Prepare();
        return animal;
    }
    // A level tick as the level screen runs it: the voice armed once.
    void LevelTick() {
        // The tick comes first: the animals step the timer as the previous arming left it, and
        // only then is it armed for the next tick.
        Tick();
        ArmAnimalVoiceTimer();
    }
    static bool Has(const std::vector<std::string>& sounds, const std::string& name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
};

TEST_F(Animal, WandersTheRoadAtItsPaceAndLooksAboutAtTheEnd) {
    cAnimal* cat = MakeAnimal("cat");
    EXPECT_EQ(cat->GetState(), ANIMAL_IDLE);
    // Four letters are compared, so a numbered variant of the waiting animation passes as well.
    EXPECT_EQ(cat->GetAnimationName().substr(0, 4), "wait");
    cat->Wander();
    ASSERT_EQ(cat->GetState(), ANIMAL_WALKING);
    EXPECT_EQ(cat->GetAnimationBase(), "walk");
    EXPECT_TRUE(cat->IsLooping());
    // This is a reference to the cat's own path, which is emptied when the walk ends. Goal and
    // length therefore have to be read before the ticks below.
    const curve<vec2>& path = cat->GetPath();
    ASSERT_GE(path.KeyCount(), 2);
    // A time far past the last key yields the end point of the walk.
    const vec2 goal = path.Evaluate(1e9f);
    // Distance along x alone equals the walked length only because the road is straight and level.
    const float length = std::abs(goal.x - cat->GetPosition().x);
    EXPECT_GE(length, 80.0f) << "at least two links away";
    const int ticks = TicksUntil([&] { return cat->GetState() != ANIMAL_WALKING; });
    // Length over speed gives seconds, and 30 ticks make a second; two ticks either way are
    // allowed.
    EXPECT_NEAR(ticks, length / cAnimal::kSpeed * 30.0f, 2.0f);
    EXPECT_EQ(cat->GetState(), ANIMAL_SEARCHING);
    EXPECT_EQ(cat->GetAnimationBase(), "find");
    EXPECT_EQ(cat->GetPath().KeyCount(), 0) << "the walk is over";
    // Done looking about, it is off again.
    EXPECT_GT(TicksUntil([&] { return cat->GetState() == ANIMAL_WALKING; }, 200), 0);
}

TEST_F(Animal, StopsForTheWorkerAndIsRescuedHomeJoyfully) {
    // The achievement checked further down, achieve_632a, carries this level's name.
    Level().SetName("632");
    cAnimal* dog = MakeAnimal("dog");
    EXPECT_EQ(dog->GetNeededUnitType(), OBJECT_TYPE_WORKER);
    EXPECT_EQ(dog->GetPrice().Get(RESOURCE_FOOD), 20);
    // The dog has to be in mid-walk when the order comes, or the idle state afterwards would prove
    // nothing.
    dog->Wander();
    for (int i = 0; i < 10; ++i)
        LevelTick();
    ASSERT_EQ(dog->GetState(), ANIMAL_WALKING);
    const vec2 where = dog->GetPosition();
    EXPECT_TRUE(dog->HitTest(where));

    Level().QueueJob(dog, 0, OBJECT_TYPE_WORKER);
    EXPECT_EQ(dog->GetState(), ANIMAL_IDLE) << "it waits for the worker";
    EXPECT_FALSE(dog->HitTest(where)) << "not clicked twice";
    // Ten seconds of ticks, long enough for an animal that was not held to set off again.
    for (int i = 0; i < 300; ++i)
        LevelTick();
    EXPECT_EQ(dog->GetState(), ANIMAL_IDLE) << "it does not wander off meanwhile";
    EXPECT_FLOAT_EQ(dog->GetPosition().x, where.x);

    dog->OnMessage(OBJECT_MSG_UNIT_ARRIVED, 0);
    // Reading the list empties it, so the sounds checked below come from the rescue alone.
    MissingSounds();
    int calls = 0;
    // Work is stepped until it reports idle; the cap of 100 calls keeps a rescue that never ends
    // from hanging the test.
    while (dog->Work(cObject::kTickSeconds) != WORK_IDLE && ++calls < 100) {}
    EXPECT_EQ(dog->GetState(), ANIMAL_RESCUED);
    // The whole list is compared, so a second recount for the same rescue would fail here.
    EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS), std::vector<intptr_t>{OBJECT_TYPE_ANIMAL});
    const std::vector<std::string> sounds = MissingSounds();
    EXPECT_TRUE(Has(sounds, "dog_joy0") || Has(sounds, "dog_joy1") || Has(sounds, "dog_joy2"));
    EXPECT_EQ(m_Middle.m_vUnlocked, std::vector<std::string>{"achieve_632a"});

    // Gone: not drawn, not moved, not hit.
    dog->SetPosition(where);
    // Clearing the batch first makes the vertex count the dog's own.
    qim::cRenderBatch* batch = Level().GetSpriteBatch();
    batch->Clear();
    dog->Draw();
    EXPECT_EQ(batch->GetVertexCount(), 0);
    for (int i = 0; i < 30; ++i)
        LevelTick();
    EXPECT_FLOAT_EQ(dog->GetPosition().x, where.x);
    EXPECT_FALSE(dog->HitTest(where));
}

TEST_F(Animal, AWithdrawnOrderSendsItSearchingAgain) {
    cAnimal* cat = MakeAnimal("cat");
    Level().QueueJob(cat, 0, OBJECT_TYPE_WORKER);
    // The order has put the cat into its wait. Without a reaction to the cancelling it would stand
    // there for good, since a waiting animal does not wander.
    cat->OnMessage(OBJECT_MSG_JOB_CANCELLED, 0);
    EXPECT_EQ(cat->GetState(), ANIMAL_SEARCHING);
    EXPECT_EQ(cat->GetAnimationBase(), "find");
}

TEST_F(Animal, AnAnimalOnlyAHelicopterReachesCostsGasAndIsLifted) {
    qim::SetLocaleString("AnimalForHelicopter", "By air only");
    qim::SetLocaleString("Price", "Price");
    Stock(0, 0, 0, 50);
    cAnimal* cat = MakeAnimal("cat", "heli");
    EXPECT_TRUE(cat->NeedsHelicopter());
    EXPECT_EQ(cat->GetNeededUnitType(), OBJECT_TYPE_HELICOPTER);
    ResourceAmounts gas;
    gas.Set(RESOURCE_GAS, 80);
    EXPECT_EQ(cat->GetPrice().Get(RESOURCE_GAS), 80);
    EXPECT_EQ(cat->GetPrice().Get(RESOURCE_FOOD), 0);
    // The price text depends on the level's resources, so the expected text is built from the same
    // ones.
    EXPECT_EQ(cat->GetHintText(), "By air only\nPrice: " + gas.ToPriceText(Level().GetResources()));
    // The message stands in for the finished work, with no Work calls needed. It leads to the
    // lifted state here, where an animal without the heli tag would be rescued at once.
    cat->OnMessage(OBJECT_MSG_WORK_DONE, 0);
    EXPECT_EQ(cat->GetState(), ANIMAL_LIFTED);
    EXPECT_TRUE(Level().Posted(SCENE_EVENT_RECOUNT_TASKS).empty()) << "the helicopter brings it in";
}

TEST_F(Animal, ALiftedAnimalSetDownAtTheHeliportIsHomeAndCounted) {
    Stock(0, 0, 0, 80);
    cAnimal* dog = MakeAnimal("dog", "heli");
    cAnimal* cat = MakeAnimal("cat");
    dog->OnMessage(OBJECT_MSG_WORK_DONE, 0);
    ASSERT_EQ(dog->GetState(), ANIMAL_LIFTED);
    // The helicopter's unloading: let go at the heliport.
    dog->Release();
    EXPECT_EQ(dog->GetState(), ANIMAL_RESCUED);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS), std::vector<intptr_t>{OBJECT_TYPE_ANIMAL});
    // Only a lifted animal is set down.
    const int before = cat->GetState();
    // The cat was never lifted, so letting it go must leave its state alone.
    cat->Release();
    EXPECT_EQ(cat->GetState(), before);
}

TEST_F(Animal, AnAnimalOfAnotherKindHasNoPicturesButWandersAndIsRescued) {
    cAnimal* hamster = MakeAnimal("hamster");
    // SetUp makes no strips for this kind. The walk, the search and the rescue must get by with a
    // null animation set.
    EXPECT_EQ(hamster->GetAnimationSet(), nullptr);
    hamster->Wander();
    EXPECT_EQ(hamster->GetState(), ANIMAL_WALKING);
    EXPECT_GT(TicksUntil([&] { return hamster->GetState() == ANIMAL_SEARCHING; }), 0);
    hamster->OnMessage(OBJECT_MSG_WORK_DONE, 0);
    EXPECT_EQ(hamster->GetState(), ANIMAL_RESCUED);
}

TEST_F(Animal, TheLevelsAnimalsShareOneVoiceEveryTwentySeconds) {
    // Four animals share the timer. If each advanced it by a full tick, the 20 seconds would be
    // over after about 150 ticks instead of 600.
    for (int i = 0; i < 3; ++i)
        MakeObject<cAnimal>(vec2{40.0f * i, 0.0f}, "cat");
    MakeObject<cAnimal>(vec2{200.0f, 0.0f}, "dog");
    MissingSounds();
    // 20 s and one tick, however many animals step the timer.
    int ticks = 0;
    while (GetAnimalVoiceTimer().m_fElapsed != GetAnimalVoiceTimer().m_fDuration && ticks < 1000) {
        LevelTick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 600, 1);
    // Voices are named with a number, such as cat1, so a digit in a missing sound's name would
    // mean that a voice came too early.
    for (const std::string& sound : MissingSounds())
        EXPECT_EQ(sound.find_first_of("0123456789"), std::string::npos) << sound << ": no voice yet";
    // The draws of the voice: the number, then cat or dog by the second.
    cRandomGenerator next = m_Services.m_Generator;
    // The draws are made on a copy of the generator, which leaves the game's own sequence
    // untouched, and in the game's order. First 10000 and then 1500, for example, give 10000 % 3 =
    // 1 and 1500 % 1001 = 499, hence dog1.
    const int n = next.Random(0, 32767) % 3;
    const bool dog = next.Random(0, 32767) % 1001 <= 500;
    LevelTick();
    const std::vector<std::string> sounds = MissingSounds();
    EXPECT_TRUE(Has(sounds, FormatString("%s%i", dog ? "dog" : "cat", n))) << "the voice of the draws";
    EXPECT_FLOAT_EQ(GetAnimalVoiceTimer().m_fElapsed, 0.0f) << "and it starts over";
}

} // namespace
