/*
 * Exercises the text form of a level: reading it into objects, printing it back, and checking a
 * parsed scene for broken ids and types. Tests that need a good level go through Parse, which
 * reports a refused text as a failure of its own, while the fault tests call the parser directly
 * and compare the whole message. Round trips print a level, parse the result and hand both to
 * ExpectSameObjects, so the reader and the printer are held to each other. Floats are compared by
 * bit pattern there, because == would fail a NaN against itself and pass 0 against -0. The tests
 * share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tools/level/level_text.h"

namespace {

using levelc::sLevelObject;
using levelc::sLevelText;

// Copies the four bytes with memcpy, since reading a float through an integer pointer is undefined
// behaviour in C++. 1.0f gives 0x3f800000, and -0.0f gives 0x80000000 where 0.0f gives 0.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The inverse of Bits. It makes values that no decimal literal can spell, such as a NaN with a
// chosen sign and payload.
float FromBits(uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A refused text is recorded with EXPECT rather than ASSERT, because a fatal assertion can only be
// used in a function that returns void. The caller therefore goes on with whatever the parser had
// filled in, and must assert a size before it indexes vObjects.
sLevelText Parse(const std::string& text) {
    sLevelText level;
    std::string error;
    EXPECT_TRUE(levelc::ParseLevelText(text, level, error)) << error;
    return level;
}

// Field by field, floats by their bits (the line is where it was written,
// which a printed copy does not keep).
void ExpectSameObjects(const sLevelText& a, const sLevelText& b) {
    EXPECT_EQ(a.sName, b.sName);
    EXPECT_EQ(a.iVersion, b.iVersion);
    EXPECT_EQ(a.bLastIdSet, b.bLastIdSet);
    EXPECT_EQ(a.iLastId, b.iLastId);
    EXPECT_EQ(a.Scene, b.Scene);
    // Fatal, because the loop indexes both lists by a's size. It leaves only this helper; the
    // calling test runs on.
    ASSERT_EQ(a.vObjects.size(), b.vObjects.size());
    for (size_t i = 0; i < a.vObjects.size(); ++i) {
        const sLevelObject& x = a.vObjects[i];
        const sLevelObject& y = b.vObjects[i];
        // Adds the object's index to a failure message below, which otherwise would show only the
        // field and its two values.
        SCOPED_TRACE("object " + std::to_string(i));
        EXPECT_EQ(x.iType, y.iType);
        EXPECT_EQ(x.iId, y.iId);
        EXPECT_EQ(x.iLayer, y.iLayer);
        EXPECT_EQ(x.sName, y.sName);
        EXPECT_EQ(x.sKind, y.sKind);
        EXPECT_EQ(x.sTag, y.sTag);
        EXPECT_EQ(x.iData, y.iData);
        EXPECT_EQ(Bits(x.Pos.fX), Bits(y.Pos.fX));
        EXPECT_EQ(Bits(x.Pos.fY), Bits(y.Pos.fY));
        EXPECT_EQ(Bits(x.fAngle), Bits(y.fAngle));
        EXPECT_EQ(Bits(x.Scale.fX), Bits(y.Scale.fX));
        EXPECT_EQ(Bits(x.Scale.fY), Bits(y.Scale.fY));
        EXPECT_EQ(Bits(x.Anchor.fX), Bits(y.Anchor.fX));
        EXPECT_EQ(Bits(x.Anchor.fY), Bits(y.Anchor.fY));
        // Also fatal, to keep the point loop inside both lists; the objects after this one are
        // then not compared.
        ASSERT_EQ(x.vPoints.size(), y.vPoints.size());
        for (size_t k = 0; k < x.vPoints.size(); ++k) {
            EXPECT_EQ(Bits(x.vPoints[k].fX), Bits(y.vPoints[k].fX));
            EXPECT_EQ(Bits(x.vPoints[k].fY), Bits(y.vPoints[k].fY));
        }
    }
}

// One text that mixes the forms the reader takes: comments on their own line and after a
// statement, a version before the level name, keys in differing order, and a road whose points
// follow on lines of their own. A layer statement holds for the objects after it until the next
// one, so the first three objects are in layer 3 and the last two in layer 4.
TEST(LevelText, ParsesHeaderLayersObjectsAndRoadPoints) {
    const sLevelText level = Parse(R"(# a test scene
version 300
level "600"   # the name
last_id 9
scene level

layer 3
decor id=2 at=100,200.5 kind="simple=tree00" angle=0.25 scale=2
fly_decor id=3 at=10,20 kind="bird00_idle;bird00_fly;none;40"
fly_decor at=-5,6 anchor=7,8 scale=1.5,0.5 name="flyer #2" tag="0;5;40" data=-7

layer 4
road id=5
  points 0,0 48,0
  points 96,-1.5
102 id=9 at=1,2 kind="tree00"
)");
    EXPECT_EQ(level.sName, "600");
    EXPECT_EQ(level.iVersion, 300);
    EXPECT_TRUE(level.bLastIdSet);
    EXPECT_EQ(level.iLastId, 9);
    EXPECT_EQ(level.Scene, levelc::eScene::Level);
    ASSERT_EQ(level.vObjects.size(), 5u);

    const sLevelObject& decor = level.vObjects[0];
    EXPECT_EQ(decor.iType, 2);
    EXPECT_EQ(decor.iId, 2);
    EXPECT_EQ(decor.iLayer, 3);
    EXPECT_EQ(decor.sKind, "simple=tree00");
    EXPECT_EQ(decor.Pos.fX, 100.0f);
    EXPECT_EQ(decor.Pos.fY, 200.5f);
    EXPECT_EQ(decor.fAngle, 0.25f);
    // A single number sets both axes: scale=2 reads as 2,2. The flyer below gives the two
    // separately.
    EXPECT_EQ(decor.Scale.fX, 2.0f);
    EXPECT_EQ(decor.Scale.fY, 2.0f);
    EXPECT_EQ(decor.iLine, 8);

    // Without an anchor a flyer is anchored where it stands.
    const sLevelObject& bird = level.vObjects[1];
    EXPECT_EQ(bird.Anchor.fX, 10.0f);
    EXPECT_EQ(bird.Anchor.fY, 20.0f);
    EXPECT_EQ(bird.Scale.fX, 1.0f);

    const sLevelObject& flyer = level.vObjects[2];
    // An object written without an id gets 0, which stands for "no id" and is not a number handed
    // out by the reader.
    EXPECT_EQ(flyer.iId, 0);
    EXPECT_EQ(flyer.Anchor.fX, 7.0f);
    EXPECT_EQ(flyer.Anchor.fY, 8.0f);
    EXPECT_EQ(flyer.Scale.fX, 1.5f);
    EXPECT_EQ(flyer.Scale.fY, 0.5f);
    // A # inside quotes belongs to the string; outside them it starts a comment, as after the
    // level's name above.
    EXPECT_EQ(flyer.sName, "flyer #2");
    EXPECT_EQ(flyer.sTag, "0;5;40");
    EXPECT_EQ(flyer.iData, -7);

    const sLevelObject& road = level.vObjects[3];
    EXPECT_EQ(road.iType, 18);
    EXPECT_EQ(road.iLayer, 4);
    // Successive points lines add to the same road: two points from the first line and one from
    // the second. Index 1 thus checks the end of the first line and index 2 the start of the
    // second.
    ASSERT_EQ(road.vPoints.size(), 3u);
    EXPECT_EQ(road.vPoints[1].fX, 48.0f);
    EXPECT_EQ(road.vPoints[2].fY, -1.5f);

    // A type id stands for its class.
    EXPECT_EQ(level.vObjects[4].iType, 102);
    EXPECT_EQ(level.vObjects[4].iLayer, 4);
}

TEST(LevelText, DefaultsWhenOnlyTheNameIsGiven) {
    const sLevelText level = Parse("level \"menu\"\nlayer 9\nnode\n");
    EXPECT_EQ(level.iVersion, 301);
    // A missing last_id is kept apart from a written one by this flag, so that the printer can
    // leave the line out and the checker has no bound to apply.
    EXPECT_FALSE(level.bLastIdSet);
    EXPECT_EQ(level.Scene, levelc::eScene::Any);
    ASSERT_EQ(level.vObjects.size(), 1u);
    const sLevelObject& node = level.vObjects[0];
    EXPECT_EQ(node.iId, 0);
    EXPECT_EQ(node.sName, "");
    EXPECT_EQ(node.iData, 0);
    EXPECT_EQ(node.Pos.fX, 0.0f);
    EXPECT_EQ(node.fAngle, 0.0f);
    EXPECT_EQ(node.Scale.fX, 1.0f);
    EXPECT_EQ(node.Scale.fY, 1.0f);
}

TEST(LevelText, FaultsOfFormNameTheirLine) {
    struct sCase {
        const char* pText;
        const char* pError;
    };
    const sCase cases[] = {
        {"layer 1\n", "line 1: the level statement must come first"},
        {"version 301\n", "no level statement"},
        {"level 600\n", "line 1: expected a string in double quotes: 600"},
        {"level \"600\nlayer 1\n", "line 1: unterminated string"},
        {"level \"6\"\"00\"\n", "line 1: stray quote in \"6\"\"00\""},
        {"level \"a\\qb\"\n", "line 1: unknown escape \\q in \"a\\qb\""},
        {"level \"a\\x4\"\n", "line 1: \\x needs two hexadecimal digits in \"a\\x4\""},
        {"level \"600\"\nlevel \"601\"\n", "line 2: level given twice"},
        {"level \"600\"\nversion 3.5\n", "line 2: version must be an integer: 3.5"},
        {"level \"600\"\nlast_id 99999999999\n", "line 2: last_id must be an integer: 99999999999"},
        {"level \"600\"\nscene menu\n", "line 2: scene must be level, map or base: menu"},
        {"level \"600\"\nlayer 10\n", "line 2: layer takes a number from 0 to 9"},
        {"level \"600\"\nlayer 2\nversion 300\n", "line 3: version must come before the first layer"},
        {"level \"600\"\ndecor\n", "line 2: an object needs a layer statement before it"},
        {"level \"600\"\nlayer 2\ntree at=1,2\n", "line 3: unknown object type: tree"},
        {"level \"600\"\nlayer 2\n99 at=1,2\n", "line 3: unknown object type: 99"},
        {"level \"600\"\nlayer 2\ndecor at=1\n", "line 3: at takes X,Y: 1"},
        {"level \"600\"\nlayer 2\ndecor at=1,2,3\n", "line 3: at takes X,Y: 1,2,3"},
        {"level \"600\"\nlayer 2\ndecor at=1;2\n", "line 3: at takes X,Y: 1;2"},
        {"level \"600\"\nlayer 2\ndecor angle=1,5\n", "line 3: angle must be a number: 1,5"},
        {"level \"600\"\nlayer 2\ndecor scale=x\n", "line 3: scale takes S or SX,SY: x"},
        {"level \"600\"\nlayer 2\ndecor id=1.5\n", "line 3: id must be an integer: 1.5"},
        {"level \"600\"\nlayer 2\ndecor data=\n", "line 3: data must be an integer: "},
        {"level \"600\"\nlayer 2\ndecor at=1,2 at=3,4\n", "line 3: at given twice"},
        {"level \"600\"\nlayer 2\ndecor colour=1\n", "line 3: unknown key: colour"},
        {"level \"600\"\nlayer 2\ndecor kind\n", "line 3: expected key=value: kind"},
        {"level \"600\"\nlayer 2\ndecor kind=tree\n", "line 3: kind: expected a string in double quotes: tree"},
        {"level \"600\"\nlayer 2\ndecor anchor=1,2\n", "line 3: only a fly_decor has an anchor"},
        {"level \"600\"\nlayer 4\nroad at=1,2\n", "line 3: a road takes only id; its points follow on points lines"},
        {"level \"600\"\nlayer 4\npoints 1,2\n", "line 3: points must follow a road"},
        {"level \"600\"\nlayer 4\nroad\nnode\npoints 1,2\n", "line 5: points must follow a road"},
        {"level \"600\"\nlayer 4\nroad\n points 1,2 3\n", "line 4: a point is X,Y: 3"},
        {"level \"600\"\nlayer 4\ndecor at=bits:7fc0000\n", "line 3: at takes X,Y: bits:7fc0000"},
    };
    for (const sCase& c : cases) {
        // Made anew for each case, so that a message left by the case before cannot satisfy this
        // one.
        sLevelText level;
        std::string error;
        EXPECT_FALSE(levelc::ParseLevelText(c.pText, level, error)) << c.pText;
        EXPECT_EQ(error, c.pError) << c.pText;
    }
}

TEST(LevelText, StringsKeepEveryByte) {
    // Printed and read back: quotes, backslashes, control characters, valid
    // UTF-8 (kept as it is), and bytes that are no UTF-8 (escaped).
    struct sCase {
        // A std::string with an explicit length, because one case holds a zero byte: the four
        // bytes 01, 7f, 00 and z would end after two if read as a C string. The printed form
        // escapes that byte, so a plain pointer is enough for it.
        std::string sBytes;
        const char* pPrinted;
    };
    const sCase cases[] = {
        {"", "\"\""},
        {"simple=tree00", "\"simple=tree00\""},
        {"say \"hi\" \\ #1", "\"say \\\"hi\\\" \\\\ #1\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {std::string("\x01\x7f\0z", 4), "\"\\x01\\x7f\\x00z\""},
        {"\xc2\xbd food \xe2\x80\xb0", "\"\xc2\xbd food \xe2\x80\xb0\""},
        {"\xff\xc2", "\"\\xff\\xc2\""},                   // stray lead byte, cut sequence
        {"\xc0\xaf", "\"\\xc0\\xaf\""},                   // overlong slash
        {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},          // a surrogate
        {"\xf4\x90\x80\x80", "\"\\xf4\\x90\\x80\\x80\""}, // past U+10FFFF
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(levelc::QuoteString(c.sBytes), c.pPrinted);
        // The quoted form is read back through a level statement, the shortest text that carries a
        // string.
        sLevelText level = Parse("level " + levelc::QuoteString(c.sBytes) + "\n");
        EXPECT_EQ(level.sName, c.sBytes) << c.pPrinted;
    }

    sLevelText level;
    std::string error;
    // One byte over the limit, 32768 letters. Dropping one of them below gives 32767, the longest
    // string that is still taken; the quotes are not counted.
    const std::string tooLong(levelc::kMaxStringBytes + 1, 'a');
    EXPECT_FALSE(levelc::ParseLevelText("level \"" + tooLong + "\"\n", level, error));
    EXPECT_EQ(error, "line 1: string longer than 32767 bytes");
    Parse("level \"" + tooLong.substr(1) + "\"\n");
}

TEST(LevelText, FloatsReadBackBitForBit) {
    const float values[] = {
        0.0f,
        -0.0f,
        1.0f,
        0.1f,
        -683.25f,
        1366.0f / 3.0f,
        3.14159265f,
        1e-45f, // the smallest subnormal
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        FromBits(0x7fc00000u),
        FromBits(0xffc00001u), // a NaN with a sign and a payload
    };
    for (float value : values) {
        const std::string text = levelc::FormatFloat(value);
        // A start value that is not in the list, so a parser that reported success without storing
        // a result would fail the comparison.
        float back = 12345.0f;
        ASSERT_TRUE(levelc::ParseFloat(text, back)) << text;
        EXPECT_EQ(Bits(back), Bits(value)) << text;
    }
    // Finite values print in a short decimal form that still reads back to the same bits: 0.1, not
    // 0.100000001. Infinities have no such form and are written as their eight hexadecimal digits
    // after "bits:".
    EXPECT_EQ(levelc::FormatFloat(100.0f), "100");
    EXPECT_EQ(levelc::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(levelc::FormatFloat(-0.0f), "-0");
    EXPECT_EQ(levelc::FormatFloat(FromBits(0x7f800000u)), "bits:7f800000");

    float value = 0.0f;
    // The whole text has to be a number in the accepted form: blanks at either end, a leading
    // plus, a decimal comma and a hexadecimal prefix are refused. "bits:7fc0000g" has the right
    // length but a last character that is no hexadecimal digit.
    for (const char* bad : {"", "1,5", "0x10", "+1", " 1", "1 ", "bits:7fc0000g", "bits:", "one"})
        EXPECT_FALSE(levelc::ParseFloat(bad, value)) << bad;
}

TEST(LevelText, PrintLeavesOutDefaultsAndGroupsLayers) {
    sLevelText level;
    level.sName = "600";
    level.bLastIdSet = true;
    level.iLastId = 4;
    sLevelObject back;
    back.iType = 4;
    back.iId = 1;
    back.iLayer = 2;
    back.sKind = "600";
    sLevelObject decor;
    decor.iType = 2;
    decor.iId = 2;
    decor.iLayer = 3;
    decor.Pos = {100.0f, 200.0f};
    decor.fAngle = 0.5f;
    decor.Scale = {2.0f, 2.0f};
    decor.sKind = "simple=bush";
    sLevelObject bird;
    bird.iType = 6;
    bird.iId = 3;
    bird.iLayer = 3;
    bird.Pos = {5.0f, 6.0f};
    // Differs from the position in x only, which is enough for the anchor to be printed. The scale
    // likewise differs from 1 in one axis and is printed as the pair 1,-1, where the decor's equal
    // 2,2 shrinks to a single 2.
    bird.Anchor = {7.0f, 6.0f};
    bird.Scale = {1.0f, -1.0f};
    bird.sTag = "0;5;40";
    bird.iData = 2;
    sLevelObject road;
    road.iType = 18;
    road.iId = 4;
    road.iLayer = 4;
    // Seven points, one more than the printer puts on a line: x from 0 to 240 fills the first
    // points line and 288 goes to a second.
    for (int i = 0; i < 7; ++i)
        road.vPoints.push_back({48.0f * i, 10.0f});
    // Keeps the road's type and layer but has neither id nor points, so its line is the bare word
    // "road" with no points line after it.
    sLevelObject empty = road;
    empty.iId = 0;
    empty.vPoints.clear();
    level.vObjects = {back, decor, bird, road, empty};

    EXPECT_EQ(levelc::PrintLevelText(level), "level \"600\"\n"
                                             "version 301\n"
                                             "last_id 4\n"
                                             "\n"
                                             "layer 2\n"
                                             "back id=1 at=0,0 kind=\"600\"\n"
                                             "\n"
                                             "layer 3\n"
                                             "decor id=2 at=100,200 angle=0.5 scale=2 kind=\"simple=bush\"\n"
                                             "fly_decor id=3 at=5,6 scale=1,-1 anchor=7,6 tag=\"0;5;40\" data=2\n"
                                             "\n"
                                             "layer 4\n"
                                             "road id=4\n"
                                             "  points 0,10 48,10 96,10 144,10 192,10 240,10\n"
                                             "  points 288,10\n"
                                             "road\n");
    ExpectSameObjects(Parse(levelc::PrintLevelText(level)), level);
}

TEST(LevelText, PrintedTextParsesToTheSameScene) {
    // The layers run 0, 6, 1 on purpose of order: a printer that sorted objects by layer would
    // move the fly_decor to second place and fail the comparison by index. The values sit at the
    // edges of their types: a NaN with a payload, -0, the smallest subnormal, the largest int, a
    // negative version and a byte that is no UTF-8.
    const sLevelText level = Parse("level \"x\\x01\"\nversion -3\nscene map\nlayer 0\n"
                                   "object id=7 at=bits:ffc00001,-0 angle=1e-45 scale=0.1,3e38 name=\"\\xff\"\n"
                                   "layer 6\nmap_point at=1,2 kind=\"\" tag=\"601\" data=2147483647\n"
                                   "layer 1\nfly_decor at=1,2 anchor=bits:7f800000,2\n");
    ExpectSameObjects(Parse(levelc::PrintLevelText(level)), level);
}

TEST(LevelText, CheckFindsBrokenIdsAndTypesTheSceneCannotMake) {
    struct sCase {
        const char* pText;
        std::vector<std::string> vFaults;
    };
    // These texts all parse; the faults are in what they say. Objects without an id are not
    // duplicates of each other, and ids have no upper bound unless last_id is given. The range of
    // level names applies only under "scene level": "002" is refused there and accepted with no
    // scene. "0600" is refused although its number is in range, so the name is held to its exact
    // spelling.
    const sCase cases[] = {
        {"level \"600\"\nlayer 5\nworker id=1\nworker id=2\nworker\n", {}},
        {"level \"600\"\nlast_id 1\nlayer 5\nworker id=1\nworker id=1\nworker id=2\n",
         {"line 5: object id 1 given twice", "line 6: object id 2 is above last_id 1"}},
        {"level \"600\"\nlayer 5\nworker id=-4\n", {"line 3: object id -4 is negative"}},
        {"level \"600\"\nlayer 5\ngame_object\n103\n",
         {"line 3: no scene creates a game_object", "line 4: no scene creates a man"}},
        {"level \"menu\"\nscene base\nlayer 5\ndecor\nroad\nworker\nmap_point\n",
         {"line 5: a base scene cannot create a road", "line 6: a base scene cannot create a worker",
          "line 7: a base scene cannot create a map_point"}},
        {"level \"map\"\nscene map\nlayer 5\nmap_point\nhighlight\nnode\n",
         {"line 5: a map scene cannot create a highlight"}},
        {"level \"600\"\nscene level\nlayer 5\nmap_water\nhighlight\nairport\ncomics_text\n",
         {"line 4: a level scene cannot create a map_water"}},
        {"level \"669\"\nscene level\n", {}},
        {"level \"670\"\nscene level\n", {"a level is named \"600\" to \"669\", not \"670\""}},
        {"level \"002\"\nscene level\n", {"a level is named \"600\" to \"669\", not \"002\""}},
        {"level \"0600\"\nscene level\n", {"a level is named \"600\" to \"669\", not \"0600\""}},
        {"level \"002\"\n", {}},
    };
    // Compares whole lists, so an extra fault, a missing one or a different order fails as well.
    for (const sCase& c : cases)
        EXPECT_EQ(levelc::CheckLevelText(Parse(c.pText)), c.vFaults) << c.pText;
}

} // namespace
