// Things units pick up: each item kind's picture, yield, price and the unit
// it calls for; vehicle cargo that takes its work time and the rest taken at
// once; a respawned pile keeping its size; the bonus pickups starting their
// timed bonus or recording a sticker; the collectible a rescue dog finds;
// and what a taken thing still shows in the editor.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/player.h"
#include "engine/text_dictionary.h"
#include "objects/bonus.h"
#include "objects/collectible.h"
#include "objects/item.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;

// Every sprite the kinds in these tests resolve to, made as a dummy strip in SetUp. A kind added
// to a test needs its sprite here, because Shows() fails for a sprite without frames.
const char* const kItemSprites[] = {"icon_error",   "food",           "food_big",          "wood",
                                    "wood_big",     "money",          "money_big",         "gas",
                                    "gas_big",      "boneres",        "boneres_big",       "dynamite",
                                    "boat_wood",    "boat_fish_idle", "boat_fish_action0", "boat_fish_action1",
                                    "find_key",     "item_spark",     "bonus_fast_people", "bonus_fast_offroader",
                                    "sticker_03",   "part_bonus0",    "part_bonus1",       "part_bonus2",
                                    "collectible_2"};

// Items, bonuses and collectibles share this fixture because all three are gathered the same way:
// Work() is called until it returns WORK_IDLE, and the object is then no longer present.
class Pickups : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        for (const char* name : kItemSprites)
            MakeStrip(name, 2, 40.0f, 30.0f);
        // The folders are made before the player is logged on. The sticker and collectible tests
        // later read back the profile values that a find records.
        m_Middle.CreateFolders();
        m_Middle.LogonPlayer("");
    }
    // The object shows the sprite of that name.
    static bool Shows(const cObject* object, const std::string& sprite) {
        const SpriteInfoEx* set = object->GetAnimationSet();
        // Compares the frame pointers and not their contents. The test for null comes first, since
        // otherwise an object without frames would match a sprite that does not exist.
        return set && set->m_pFrames && set->m_pFrames == GetSpriteInfoEx(sprite, false).m_pFrames;
    }
    static ResourceAmounts One(int kind, int amount) {
        ResourceAmounts amounts;
        amounts.Set(kind, amount);
        return amounts;
    }
    // Works the object at the gathering rate until it reports done; the calls.
    static int WorkUntilDone(cGameObject* object, int limit = 1000) {
        // Counts from 1, so the result is the number of calls including the one that finished. If
        // the limit is reached the result is -1, which fails any check for more than 0.
        for (int n = 1; n <= limit; ++n)
            if (object->Work(cObject::kTickSeconds) == WORK_IDLE)
                return n;
        return -1;
    }
};

TEST_F(Pickups, EachItemKindHasItsPictureYieldPriceAndUnit) {
    const struct {
        const char* kind;
        const char* sprite; // "" none
        // For a kind that yields nothing the resource is only a filler and the amount is 0.
        int resource, amount;
        int gas; // the price
        int unit;
        bool spark;
        vec2 sparkAt;
        bool floating;
    } rows[] = {
        {"food0", "icon_error", RESOURCE_FOOD, 10, 0, OBJECT_TYPE_WORKER, false, {0, 0}, false},
        {"food", "food", RESOURCE_FOOD, 20, 0, OBJECT_TYPE_WORKER, true, {5, 0}, false},
        {"wood1", "wood", RESOURCE_WOOD, 20, 0, OBJECT_TYPE_WORKER, true, {15, 13}, false},
        {"wood2", "wood_big", RESOURCE_WOOD, 40, 0, OBJECT_TYPE_WORKER, true, {0, -4}, false},
        {"money2", "money_big", RESOURCE_MONEY, 40, 0, OBJECT_TYPE_WORKER, true, {-5, 5}, false},
        {"gas", "gas", RESOURCE_GAS, 20, 0, OBJECT_TYPE_WORKER, true, {-3, 8}, false},
        {"bone", "boneres", RESOURCE_BONE, 20, 0, OBJECT_TYPE_WORKER, true, {5, 0}, false},
        {"bone2", "boneres_big", RESOURCE_BONE, 40, 0, OBJECT_TYPE_WORKER, true, {9, -2}, false},
        {"dynamite", "dynamite", RESOURCE_FOOD, 0, 0, OBJECT_TYPE_WORKER, false, {0, 0}, false},
        {"boat_wood", "boat_wood", RESOURCE_WOOD, 80, 80, OBJECT_TYPE_BOAT, false, {0, 0}, true},
        {"boat_food", "boat_fish_idle", RESOURCE_FOOD, 80, 80, OBJECT_TYPE_BOAT, false, {0, 0}, true},
        {"offroad_bone", "boneres_big", RESOURCE_BONE, 40, 80, OBJECT_TYPE_OFFROAD, true, {0, -4}, false},
        {"heli_money", "money_big", RESOURCE_MONEY, 40, 80, OBJECT_TYPE_HELICOPTER, true, {0, -4}, false},
        {"find_key", "find_key", RESOURCE_FOOD, 0, 0, OBJECT_TYPE_WORKER, false, {0, 0}, false},
        {"wood3", "", RESOURCE_FOOD, 0, 0, OBJECT_TYPE_WORKER, false, {0, 0}, false},
    };
    // Two rows hold the odd cases: "food0" yields 10 but shows the error icon, and "wood3" has no
    // picture and no yield at all.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        cItem* item = MakeObject<cItem>(vec2{100.0f, 100.0f}, row.kind);
        // An empty name in the table means that the item must have no animation set, which is
        // stricter than showing some other picture.
        if (*row.sprite)
            EXPECT_TRUE(Shows(item, row.sprite));
        else
            EXPECT_EQ(item->GetAnimationSet(), nullptr);
        EXPECT_EQ(item->GetProfit().Get(row.resource), row.amount);
        // Get() looks at one resource only. This check also catches a yield of some other resource
        // in the rows whose amount is 0.
        EXPECT_EQ(item->GetProfit().IsEmpty(), row.amount == 0);
        EXPECT_EQ(item->GetPrice().Get(RESOURCE_GAS), row.gas);
        EXPECT_EQ(item->GetNeededUnitType(), row.unit);
        EXPECT_EQ(item->HasSpark(), row.spark);
        // The offset is compared only for kinds with a spark. In the other rows it is a filler.
        if (row.spark) {
            EXPECT_FLOAT_EQ(item->GetSparkOffset().x, row.sparkAt.x);
            EXPECT_FLOAT_EQ(item->GetSparkOffset().y, row.sparkAt.y);
        }
        EXPECT_EQ(item->IsFloating(), row.floating);
        // The gas price separates vehicle cargo from the rest: with a price of 80 an item takes 3
        // s and raises its progress bar by 48, and without one both values are 0.
        EXPECT_FLOAT_EQ(item->GetWorkTime(), row.gas ? 3.0f : 0.0f) << "vehicles fetch cargo in 3 s";
        EXPECT_FLOAT_EQ(item->GetProgressBarOffset().y, row.gas ? -48.0f : 0.0f);
    }
}

TEST_F(Pickups, CargoTakesItsWorkTimeAndOtherItemsGoAtOnce) {
    cItem* pile = MakeObject<cItem>(vec2{100.0f, 100.0f}, "wood2");
    EXPECT_EQ(pile->Work(cObject::kTickSeconds), WORK_IDLE) << "picked up at once";
    EXPECT_FALSE(pile->IsPresent());
    EXPECT_TRUE(Level().Posted(SCENE_EVENT_RECOUNT_TASKS).empty()) << "only a search object is a task of its own";

    cItem* search = MakeObject<cItem>(vec2{200.0f, 100.0f}, "find_key");
    EXPECT_EQ(search->Work(cObject::kTickSeconds), WORK_IDLE);
    // The wood pile taken earlier posted nothing, so the list holds just the one recount for the
    // search object.
    EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS), std::vector<intptr_t>{OBJECT_TYPE_ITEM});

    for (const char* kind : {"boat_wood", "offroad_food"}) {
        SCOPED_TRACE(kind);
        cItem* cargo = MakeObject<cItem>(vec2{300.0f, 100.0f}, kind);
        // The first call reports the start and the next 85 report running, which makes 86. About 5
        // more finish the work, near 91 in all.
        EXPECT_EQ(cargo->Work(cObject::kTickSeconds), WORK_STARTED);
        // An ASSERT, so cargo that finishes too early stops the test at that call.
        for (int n = 0; n < 85; ++n)
            ASSERT_EQ(cargo->Work(cObject::kTickSeconds), WORK_RUNNING);
        EXPECT_TRUE(cargo->IsPresent()) << "still loading";
        EXPECT_NEAR(WorkUntilDone(cargo), 5, 1);
        EXPECT_FALSE(cargo->IsPresent());
    }
}

TEST_F(Pickups, ATakenThingIsNeitherHitNorDrawnButTheEditorStillShowsIt) {
    cItem* pile = MakeObject<cItem>(vec2{100.0f, 100.0f}, "food");
    cItem* raft = MakeObject<cItem>(vec2{300.0f, 100.0f}, "boat_wood");
    cBonus* bonus = MakeObject<cBonus>(vec2{500.0f, 100.0f}, "bonus_fast_people");
    cCollectible* piece = MakeObject<cCollectible>(vec2{700.0f, 100.0f}, "collectible_2");
    EXPECT_TRUE(pile->HitTest(vec2{100.0f, 100.0f}));
    // The raft is hit strictly inside its 72 by 48 rectangle.
    EXPECT_TRUE(raft->HitTest(vec2{335.0f, 123.0f}));
    // Half of 72 is 36, so x = 300 + 36 = 336 lies exactly on the edge and is a miss. The point
    // 335, 123 is one unit inside both edges.
    EXPECT_FALSE(raft->HitTest(vec2{336.0f, 100.0f}));
    EXPECT_TRUE(bonus->HitTest(vec2{500.0f, 100.0f}));
    EXPECT_TRUE(piece->HitTest(vec2{700.0f, 100.0f}));

    // The batch is cleared before each use, so the vertex count covers only these four objects and
    // the three results can be compared.
    const auto drawn = [&]() {
        qim::cRenderBatch* batch = Level().GetSpriteBatch();
        batch->Clear();
        for (cObject* object : std::initializer_list<cObject*>{pile, raft, bonus, piece})
            object->Draw();
        return batch->GetVertexCount();
    };
    const int shown = drawn();
    EXPECT_GT(shown, 0);
    // Presence is switched off directly, without any work, so that no bonus or profile entry plays
    // a part in this test.
    pile->SetPresent(false);
    raft->SetPresent(false);
    bonus->SetPresent(false);
    piece->SetPresent(false);
    for (const cObject* object : std::initializer_list<const cObject*>{pile, raft, bonus, piece})
        EXPECT_FALSE(object->HitTest(object->GetPosition()));
    EXPECT_EQ(drawn(), 0);
    Level().EnterEditor();
    // The count has to equal the first one, so every object must be drawn in full again and not
    // just some of them.
    EXPECT_EQ(drawn(), shown) << "the designer still sees what a player took";
}

TEST_F(Pickups, APileRespawnedByASawmillKeepsItsSizeAndItsYield) {
    cBuild* sawmill = MakeObject<cBuild>(vec2{120.0f, 40.0f}, "sawmill", "0");
    // Starts as large food on purpose: the respawn has to change the resource to the sawmill's
    // wood while the size, the 2 in the kind, stays.
    cItem* large = MakeObject<cItem>(vec2{140.0f, 20.0f}, "food2");
    sawmill->AddProducedItem(large);
    large->SetPresent(false);
    ASSERT_GT(TicksUntil([&] { return large->IsPresent(); }, 30), 0);
    EXPECT_EQ(large->GetKind(), "wood2");
    EXPECT_TRUE(Shows(large, "wood_big"));
    EXPECT_EQ(large->GetProfit().Get(RESOURCE_WOOD), 40);
    // The old yield must be replaced. Wood added on top of the food would pass the line before but
    // fail here.
    EXPECT_EQ(large->GetProfit().Get(RESOURCE_FOOD), 0);
}

TEST_F(Pickups, TheHintNamesTheKindThePriceAgainstTheStockAndTheYield) {
    qim::SetLocaleString("offroad_bone", "Bones to fetch");
    qim::SetLocaleString("Price", "Price");
    qim::SetLocaleString("Profit", "Profit");
    Stock(0, 0, 0, 100, 0);
    cItem* cargo = MakeObject<cItem>(vec2{100.0f, 100.0f}, "offroad_bone");
    // The expected price text comes from the same stock as the hint, so the test fixes the order
    // and the labels of the lines but not how an amount is written.
    EXPECT_EQ(cargo->GetHintText(),
              "Bones to fetch\nPrice: " + One(RESOURCE_GAS, 80).ToPriceText(Level().GetResources()) +
                  "\nProfit: " + One(RESOURCE_BONE, 40).ToText(true));
    qim::SetLocaleString("dynamite", "Dynamite");
    // Without a price or a yield both lines are left out, along with their line breaks, and only
    // the name remains.
    EXPECT_EQ(MakeObject<cItem>(vec2{200.0f, 100.0f}, "dynamite")->GetHintText(), "Dynamite");
}

TEST_F(Pickups, ASpeedBonusStartsItsTimedBonusWhenTheGatheringEnds) {
    cBonus* bonus = MakeObject<cBonus>(vec2{100.0f, 100.0f}, "bonus_fast_offroad");
    // The kind ends in "offroad" but its sprite in "offroader", so the picture's name cannot be
    // taken from the kind as it stands.
    EXPECT_TRUE(Shows(bonus, "bonus_fast_offroader"));
    EXPECT_EQ(bonus->GetBonusKind(), 6);
    EXPECT_EQ(bonus->GetNeededUnitType(), OBJECT_TYPE_WORKER);
    EXPECT_FLOAT_EQ(bonus->GetWorkTime(), 0.5f) << "as long as the worker's gathering";
    // Half a second takes 16 calls and the collectible's 3 s take 91. Both fit 30 calls a second
    // plus the one that starts the work: 15 + 1 and 90 + 1.
    EXPECT_NEAR(WorkUntilDone(bonus), 16, 1);
    EXPECT_FALSE(bonus->IsPresent());
    ASSERT_EQ(m_Rules.m_vStartedBonuses.size(), 1u);
    EXPECT_EQ(m_Rules.m_vStartedBonuses[0].first, 6);
    // The pickup hands itself over along with the kind, so the rules know which object started the
    // bonus.
    EXPECT_EQ(m_Rules.m_vStartedBonuses[0].second, bonus);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS), std::vector<intptr_t>{OBJECT_TYPE_BONUS});
}

TEST_F(Pickups, AStickerIsRecordedShownByItsNumberAndStartsNoBonus) {
    // The text ends in a space because the number is appended directly. The popup keeps the digits
    // as written, "03", while the event carries the value 3.
    qim::SetLocaleString("sticker_found", "Sticker ");
    cBonus* sticker = MakeObject<cBonus>(vec2{100.0f, 100.0f}, "sticker_03");
    EXPECT_TRUE(Shows(sticker, "sticker_03"));
    EXPECT_EQ(sticker->GetBonusKind(), kStickerBonusKind);
    ASSERT_GT(WorkUntilDone(sticker), 0);
    EXPECT_TRUE(m_Rules.m_vStartedBonuses.empty());
    EXPECT_EQ(m_Middle.m_vPopups, std::vector<std::string>{"Sticker 03"});
    EXPECT_EQ(Level().Posted(SCENE_EVENT_BONUS), std::vector<intptr_t>{3});
    EXPECT_TRUE(GetProfileValue("sticker_03").AsInt() == 1);

    // Reading starts after the word and one separator and ends at the first character that is not
    // a digit: "sticker-7x" gives 7. Without digits the result is 0. At most nine digits are used,
    // so the value fits a 32-bit int.
    const struct {
        const char* kind;
        int number;
    } numbers[] = {{"sticker_03", 3}, {"sticker_12", 12}, {"sticker-7x", 7},
                   {"sticker", 0},    {"sticker_ab", 0},  {"sticker_1234567890", 123456789}};
    for (const auto& row : numbers)
        EXPECT_EQ(StickerNumber(row.kind), row.number) << row.kind;
}

TEST_F(Pickups, ACollectibleFoundByTheDogIsRecordedAndShown) {
    // The popup's text is looked up under the kind with "_found" added, so each collectible can
    // have its own message.
    qim::SetLocaleString("collectible_2_found", "A piece!");
    cCollectible* piece = MakeObject<cCollectible>(vec2{100.0f, 100.0f}, "collectible_2");
    EXPECT_TRUE(Shows(piece, "collectible_2"));
    EXPECT_EQ(piece->GetNeededUnitType(), OBJECT_TYPE_RESCUE_DOG);
    EXPECT_EQ(piece->GetPrice().Get(RESOURCE_BONE), 40);
    MissingSounds();
    EXPECT_NEAR(WorkUntilDone(piece), 91, 1) << "3 s of searching";
    EXPECT_FALSE(piece->IsPresent());
    EXPECT_TRUE(GetProfileValue("collectible_2").AsInt() == 1);
    EXPECT_EQ(m_Middle.m_vPopups, std::vector<std::string>{"A piece!"});
    EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS), std::vector<intptr_t>{OBJECT_TYPE_COLLECTIBLE});
    const std::vector<std::string> sounds = MissingSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "dog_happily_barking"), sounds.end());

    // A kind that is not a collectible still makes an object, but it costs no bone.
    cCollectible* other = MakeObject<cCollectible>(vec2{200.0f, 100.0f}, "bone");
    EXPECT_TRUE(other->GetPrice().IsEmpty()) << "only collectible kinds";
}

} // namespace
