// The machines, the railway, the lift, the trigger zone, the ruins and the
// scenery in a level file: each record the compiler writes is read by its
// class and written back byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/level_objects.h"
#include "tests/objects/level_object_fixture.h"
#include "tools/level/level_build.h"

namespace {

// Compiles a level from text, loads the bytes into a level widget, saves it again and demands the
// same bytes, so a field that a class drops, reorders or rounds shows up as a difference. The
// level class supplies the object types that the base widget's own factory leaves out, and the
// fixture makes the sprites before any object is built.
class cPlacesLevel : public units_test::cUnitLevel {
public:
    cObject* CreateObject(int32_t type, int32_t id) override {
        if (cObject* object = cLevelWidget::CreateObject(type, id))
            return object;
        // Reached only when the base factory returned null. The object is registered here with the
        // id of its record, and a type that neither factory knows stays null.
        cObject* object = CreateLevelObject(type, this);
        if (object)
            AddObject(object, id);
        return object;
    }
};

class PlaceRecords : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override { MakeObjectSprites(); }
};

TEST_F(PlaceRecords, EachObjectReadsItsRecordAndWritesItBackByteForByte) {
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
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(levelc::CompileLevelText(text, bytes, error)) << error;

    cPlacesLevel level;
    qim::cByteStream in;
    in.WriteBytes(bytes.data(), bytes.size());
    level.LoadLevel(in);
    for (int32_t type : {151, 152, 144, 164, 165, 166, 118, 157, 119, 128, 161}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(level.FindObjectsByType(type, -1).empty());
    }
    // The two generator records differ in kind, "generator" and "pump", yet both must load as the
    // same type.
    EXPECT_EQ(level.FindObjectsByType(OBJECT_TYPE_GENERATOR, -1).size(), 2u);
    qim::cByteStream out;
    level.SaveLevel(out, 301);
    EXPECT_EQ(out.GetData(), bytes);
}

} // namespace
