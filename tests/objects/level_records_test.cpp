// The level objects in a level file: each record the compiler writes from a
// description is read by the object's class, which writes it back byte for
// byte; the factory function makes exactly these classes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/level_objects.h"
#include "tests/objects/level_object_fixture.h"
#include "tools/level/level_build.h"

namespace {

// A level whose factory makes this folder's classes.
class cObjectsLevel : public units_test::cUnitLevel {
public:
    cObject* CreateObject(int32_t type, int32_t id) override {
        if (cObject* object = cLevelWidget::CreateObject(type, id))
            return object;
        cObject* object = CreateLevelObject(type, this);
        if (object)
            AddObject(object, id);
        return object;
    }
};

class LevelRecords : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override { MakeObjectSprites(); }
    // The level compiled, loaded with an object of each type and the count
    // of the one type asked, and saved back as it was compiled.
    void RoundTrip(const std::string& text, const std::vector<int32_t>& types, int32_t counted, size_t count) {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(levelc::CompileLevelText(text, bytes, error)) << error;

        cObjectsLevel level;
        qim::cByteStream in;
        in.WriteBytes(bytes.data(), bytes.size());
        level.LoadLevel(in);
        for (int32_t type : types) {
            SCOPED_TRACE(type);
            ASSERT_FALSE(level.FindObjectsByType(type, -1).empty());
        }
        EXPECT_EQ(level.FindObjectsByType(counted, -1).size(), count);
        qim::cByteStream out;
        level.SaveLevel(out, 301);
        EXPECT_EQ(out.GetData(), bytes);
    }
};

TEST_F(LevelRecords, EachObjectReadsItsRecordAndWritesItBackByteForByte) {
    const std::string text = R"(level "601"
scene level
layer 3
highlight id=19
layer 4
road id=1
  points 0,0 40,0 80,0 120,0 160,0 200,0
layer 5
worker_base id=2 at=0,10
barrier id=3 at=80,0 name="tree1" kind="tree00"
barrier id=4 at=120,0 kind="fog_high" tag="color=255;255;255"
build id=5 at=160,60 kind="house" tag="1"
build_place id=6 at=200,60 name="plot"
fire_station id=7 at=40,80 kind="firestation"
hospital id=8 at=80,80 kind="small"
seaport id=9 at=120,80 kind="seaport"
den id=10 at=0,200 data=20
police_station id=11 at=160,80
finish_base id=12 at=200,200
garage id=13 at=240,80 kind="garage"
kennel id=14 at=280,80 kind="kennel"
crane_base id=15 at=320,80 kind="cranebase"
liftbase id=16 at=360,80 kind="liftbase"
airport id=17 at=400,80 kind="radar"
layer 6
worker id=18 at=10,0 angle=0.5 scale=1.5,1
)";
    RoundTrip(text, {101, 102, 104, 110, 114, 117, 122, 124, 126, 146, 149, 154, 155, 159, 162, 167},
              OBJECT_TYPE_BARRIER, 2u);
}

TEST_F(LevelRecords, TheMachinesRailwayLiftZoneRuinsAndSceneryReadAndWriteTheirRecords) {
    const std::string text = R"(level "609"
scene level
layer 1
dirty_water id=2 at=300,300 name="tapwater" kind="mud" data=1100
layer 3
highlight id=14
trigger id=3 at=500,400 data=100
layer 4
road id=1
  points 0,0 40,0 80,0
layer 5
generator id=4 at=40,40 name="hive" kind="generator"
generator id=5 at=80,40 name="dam" kind="pump"
transformator id=6 at=120,40 name="grid" kind="transformator"
lighthouse id=7 at=160,40 name="grid" kind="lighthouse"
batsflock id=8 at=200,40 name="grid" kind="batsflocke"
terminal id=9 at=240,40 kind="railstation" tag="0"
goaf id=10 at=280,40 kind="goaf_8" data=1
train id=11 at=100,500 kind="train" tag="lgg" data=10
layer 6
tap id=12 at=320,40 name="pipe" kind="gas"
lift id=13 at=360,40 kind="lift"
)";
    RoundTrip(text, {151, 152, 144, 164, 165, 166, 118, 157, 119, 128, 161}, OBJECT_TYPE_GENERATOR, 2u);
}

} // namespace
