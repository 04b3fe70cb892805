// Level files: the bytes the scene writes, reading them back, and how damaged
// files stop. The scene with a record of every base class is compared with
// tests/fixtures/scene/level_every_class.lvl; to write it again after an
// intended change:
//   FAIRHAVEN_REGEN_GOLDENS=1 <build>/tests/scene/scene_tests --gtest_filter='LevelFile.EveryBaseClass*'

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scene/decor.h"
#include "scene/highlight.h"
#include "scene/level_file.h"
#include "scene/level_widget.h"
#include "scene/node.h"
#include "scene/road.h"
#include "tests/support/golden.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim::cByteStream;
using qim::vec2;

// Reads tokens parted by blanks, each a byte in base 16, and drops a bar that stands alone. A bar
// stuck to the front of a byte, as in "|08", would not be dropped: strtoul stops at it and gives
// 0. Adjacent string literals join with nothing between them, so a continued constant ending in a
// bar needs the blank that opens its next piece.
std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> bytes;
    std::istringstream in(text);
    std::string token;
    while (in >> token)
        if (token != "|")
            bytes.push_back(static_cast<uint8_t>(std::strtoul(token.c_str(), nullptr, 16)));
    return bytes;
}

// The inverse of Hex, without the bars. Each byte leaves a blank behind it, the last one too, so
// an expected text is put through ToHex(Hex(...)) before it is compared instead of being compared
// as typed. Text also lets a failed EXPECT_EQ print the differing bytes legibly.
std::string ToHex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char buffer[4];
    for (uint8_t b : bytes) {
        // Two digits, the blank and the closing zero fill the four chars of the buffer exactly.
        std::snprintf(buffer, sizeof buffer, "%02x ", b);
        out += buffer;
    }
    return out;
}

// Copies the bytes into a new stream, so a test can read the same vector again from its start
// through a second stream.
cByteStream Stream(const std::vector<uint8_t>& bytes) {
    cByteStream stream;
    stream.GetData() = bytes;
    return stream;
}

std::string FixturePath(const std::string& name) { return qim_test::FixturesDir() + "/scene/" + name; }

// Numbers are little-endian and a string has a 16-bit length before it: 2d 01 00 00 is 0x12d,
// version 301; 03 00 is the length of "600"; then last id 2 and two entries.
const char* const kHeader600 = "2d 01 00 00 | 03 00 36 30 30 | 02 00 00 00 | 02 00 00 00";
// Type 2, id 1, layer 3, kind "simple=x", at (100, 200), angle 0, scale 1, 1.
const char* const kDecorEntry = "02 00 00 00 01 00 00 00 | 03 00 00 00 | 00 00 | 08 00 73 69 6d 70 6c 65 3d 78 |"
                                " 00 00 | 00 00 00 00 | 00 00 c8 42 | 00 00 48 43 | 00 00 00 00 | 00 00 80 3f |"
                                " 00 00 80 3f";
// Type 18, id 2, points (0, 0) and (48, 0), layer 4.
const char* const kRoadEntry = "12 00 00 00 02 00 00 00 | 02 00 00 00 | 00 00 00 00 00 00 00 00 |"
                               " 00 00 40 42 00 00 00 00 | 04 00 00 00";
// Type 3, id 3, layer 7, name "n", data 1, at (5, 6).
const char* const kNodeEntry = "03 00 00 00 03 00 00 00 | 07 00 00 00 | 01 00 6e | 00 00 | 00 00 | 01 00 00 00 |"
                               " 00 00 a0 40 | 00 00 c0 40 | 00 00 00 00 | 00 00 80 3f | 00 00 80 3f";

// A header for the entries that follow: version, "600", last id, count.
std::string Header(int version, int lastId, int count) {
    std::vector<uint8_t> bytes;
    cByteStream stream;
    LevelFileHeader header;
    header.m_iVersion = version;
    header.m_sLevelName = "600";
    header.m_iLastObjectId = lastId;
    // A count of -1 becomes 4294967295 here, which gives a header that promises far more entries
    // than a file can hold.
    header.m_uObjectCount = static_cast<uint32_t>(count);
    WriteLevelFileHeader(stream, header);
    // Returned as text, so that a test can string a header and entries together and turn the whole
    // into bytes with one Hex call.
    return ToHex(stream.GetData());
}

// Shares one plain level scene, reached through Scene(), and a log that Logged() searches. Tests
// that need a second reader or a fresh state make their own scene beside it.
class LevelFile : public qim_test::cSceneFixture<qim_test::cPlainLevel> {
protected:
    // A record of every class the base and level factories make; two decors
    // share a layer.
    void BuildEveryClass(cBaseWidget& scene) {
        scene.InitLevel("600");
        // Id 0 asks for the next id after the scene's last one; a test that needs a certain id
        // passes it instead.
        cObject* plain = scene.CreateObject(OBJECT_TYPE_OBJECT, 0);
        plain->SetName("plain");
        plain->SetKind("k");
        plain->SetTag("t");
        plain->SetData(-7);
        // Fractions and negative numbers, which a float holds exactly, so a field cut to a whole
        // number or stripped of its sign would change the bytes.
        plain->SetPosition(1.5f, -2.25f);
        plain->SetAngle(0.5f);
        plain->SetScale(2.0f, 0.5f);
        scene.SetObjectLayer(plain, 8);
        cObject* decor = scene.CreateObject(OBJECT_TYPE_DECOR, 0);
        decor->SetKind("simple=x");
        decor->SetPosition(100.0f, 200.0f);
        scene.SetObjectLayer(decor, 3);
        cObject* butterfly = scene.CreateObject(OBJECT_TYPE_DECOR, 0);
        butterfly->SetKind("anim=butterfly;random");
        butterfly->SetPosition(120.0f, 210.0f);
        scene.SetObjectLayer(butterfly, 3);
        cObject* node = scene.CreateObject(OBJECT_TYPE_NODE, 0);
        node->SetTag("crowd_bound");
        // The parent is stored as an id in the node's data; the link itself is made by
        // PrepareLevel, not here.
        node->SetData(decor->GetId());
        node->SetPosition(90.0f, 190.0f);
        scene.CreateObject(OBJECT_TYPE_BACK, 0)->SetKind("600");
        cObject* particles = scene.CreateObject(OBJECT_TYPE_PARTICLES_DECOR, 0);
        particles->SetKind("fire");
        particles->SetTag("radius=4");
        particles->SetPosition(300.0f, 100.0f);
        cFlyDecor* fly = static_cast<cFlyDecor*>(scene.CreateObject(OBJECT_TYPE_FLY_DECOR, 0));
        fly->SetKind("bird00_idle;bird00_action;none;128");
        fly->SetTag("0;5;40");
        fly->SetPosition(400.0f, 500.0f);
        // The anchor is a field of its own beside the position, with different numbers, so that
        // swapping the two in the record would show.
        fly->SetAnchor(vec2{410.0f, 520.0f});
        scene.CreateObject(OBJECT_TYPE_HIGHLIGHT, 0);
        scene.CreateObject(OBJECT_TYPE_COMICS_FRAME, 0)->SetName("frame");
        scene.CreateObject(OBJECT_TYPE_COMICS_TEXT, 0)->SetTag("255;0;0");
        cRoad* road = static_cast<cRoad*>(scene.CreateObject(OBJECT_TYPE_ROAD, 0));
        road->AddPoint(vec2{0.0f, 0.0f});
        road->AddPoint(vec2{48.0f, 0.0f});
        road->AddPoint(vec2{96.5f, -0.25f});
        // Set by hand, so the loaded scene's 20 has to come from the header and not from counting
        // the objects read. It also fixes those four bytes of the golden file.
        scene.SetLastObjectId(20);
    }

    // Returns the bytes of one save into a stream of its own, so repeated saves never run
    // together.
    std::vector<uint8_t> Save(cBaseWidget& scene, int version = kLevelFileVersion) {
        cByteStream stream;
        scene.SaveLevel(stream, version);
        return stream.GetData();
    }
};

TEST_F(LevelFile, AnEmptySceneIsItsHeader) {
    Scene().InitLevel("600");
    Scene().SetLastObjectId(5);
    // Seventeen bytes: version 4, name length 2, name 3, last id 4, count 4.
    EXPECT_EQ(ToHex(Save(Scene())), ToHex(Hex("2d 01 00 00 03 00 36 30 30 05 00 00 00 00 00 00 00")));

    // No version is set here, so the comparison below also holds the header's default version to
    // the one SaveLevel writes.
    LevelFileContents contents;
    contents.m_Header.m_sLevelName = "600";
    contents.m_Header.m_iLastObjectId = 5;
    cByteStream plain;
    WriteLevelFile(plain, contents);
    EXPECT_EQ(ToHex(plain.GetData()), ToHex(Save(Scene())));
}

TEST_F(LevelFile, EntriesFollowInLayerOrderWithTheirRecords) {
    Scene().InitLevel("600");
    // Made first, with id 2, and left in its own layer 4. The decor is made second but goes to
    // layer 3 and so is written first: the layer decides, not the order of creation.
    cRoad* road = static_cast<cRoad*>(Scene().CreateObject(OBJECT_TYPE_ROAD, 2));
    road->AddPoint(vec2{0.0f, 0.0f});
    road->AddPoint(vec2{48.0f, 0.0f});
    cObject* decor = Scene().CreateObject(OBJECT_TYPE_DECOR, 1);
    decor->SetKind("simple=x");
    decor->SetPosition(100.0f, 200.0f);
    Scene().SetObjectLayer(decor, 3);
    // Matches the last id in kHeader600, whatever ids given explicitly do to the scene's counter.
    Scene().SetLastObjectId(2);
    const std::string want = std::string(kHeader600) + " " + kDecorEntry + " " + kRoadEntry;
    EXPECT_EQ(ToHex(Save(Scene())), ToHex(Hex(want)));
}

TEST_F(LevelFile, EveryBaseClassWritesItsRecordAndReadsBackByteForByte) {
    BuildEveryClass(Scene());
    const std::vector<uint8_t> bytes = Save(Scene());
    const std::string path = FixturePath("level_every_class.lvl");
    // A regenerating run writes the file and leaves before any comparison, so it proves nothing by
    // itself; run again without the variable to test the new file.
    if (qim_test::RegenerateGoldens()) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " (write it with FAIRHAVEN_REGEN_GOLDENS=1)";
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named golden.
    const std::vector<uint8_t> golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ToHex(bytes), ToHex(golden));

    // Through the scene: nothing added (the file has its highlight and road),
    // the same bytes back.
    cByteStream stream = Stream(golden);
    // A new scene, so whatever it holds after loading came from the file or was added by the
    // loading itself.
    qim_test::cPlainLevel loaded;
    EXPECT_EQ(loaded.LoadLevel(stream), kLevelFileVersion);
    EXPECT_EQ(loaded.GetObjectCount(), Scene().GetObjectCount());
    EXPECT_EQ(loaded.GetLastObjectId(), 20);
    EXPECT_EQ(loaded.GetLevelName(), "600");
    EXPECT_EQ(ToHex(Save(loaded)), ToHex(golden));
    // Objects of one layer keep their order through the file. The highlight was given no layer
    // above and still lands in 3, behind the two decors.
    const ObjectList layer3 = loaded.GetLayer(3);
    ASSERT_EQ(layer3.size(), 3u);
    EXPECT_EQ(layer3[0]->GetKind(), "simple=x");
    EXPECT_EQ(layer3[1]->GetKind(), "anim=butterfly;random");
    EXPECT_EQ(layer3[2]->GetType(), OBJECT_TYPE_HIGHLIGHT);

    // As plain data: the same entries, the same bytes.
    LevelFileContents contents;
    ASSERT_EQ(ReadLevelFile(stream, contents), LEVEL_FILE_COMPLETE);
    ASSERT_EQ(contents.m_vEntries.size(), Scene().GetObjectCount());
    // Layers 2, 3 (three), 4, 7, 8, 9 (four): the flyer is the ninth.
    const LevelFileEntry& fly = contents.m_vEntries[8];
    EXPECT_EQ(fly.m_iType, OBJECT_TYPE_FLY_DECOR);
    EXPECT_EQ(fly.m_Record.m_sTag, "0;5;40");
    EXPECT_EQ(fly.m_Anchor.x, 410.0f);
    EXPECT_EQ(fly.m_Anchor.y, 520.0f);
    // Index 4: one entry in layer 2 and three in layer 3 come before it.
    const LevelFileEntry& road = contents.m_vEntries[4];
    EXPECT_EQ(road.m_iType, OBJECT_TYPE_ROAD);
    ASSERT_EQ(road.m_vRoadPoints.size(), 3u);
    EXPECT_EQ(road.m_vRoadPoints[2].x, 96.5f);
    EXPECT_EQ(road.m_iRoadLayer, 4);
    // Writing what was just read must give the golden bytes again, so a field that the plain
    // reader or writer forgets shows up here.
    cByteStream plain;
    WriteLevelFile(plain, contents);
    EXPECT_EQ(ToHex(plain.GetData()), ToHex(golden));
}

TEST_F(LevelFile, ALevelSceneAddsItsHighlightAndRoadAfterTheFilesLastId) {
    // The header says last id 40 and has no entries. The highlight is added first and takes 41,
    // then the road takes 42, so neither can clash with an id from the file.
    cByteStream stream = Stream(Hex(Header(kLevelFileVersion, 40, 0)));
    EXPECT_EQ(Scene().LoadLevel(stream), kLevelFileVersion);
    EXPECT_EQ(Scene().GetLevelName(), "600");
    ASSERT_NE(Scene().GetHighlight(), nullptr);
    ASSERT_NE(Scene().GetRoad(), nullptr);
    EXPECT_EQ(Scene().GetHighlight()->GetId(), 41);
    EXPECT_EQ(Scene().GetRoad()->GetId(), 42);
    EXPECT_EQ(Scene().GetObjectCount(), 2u);
    EXPECT_EQ(Scene().CreateObject(OBJECT_TYPE_DECOR, 0)->GetId(), 43);

    // A scene that is no level adds nothing; its next object follows the file.
    stream.SetReadPos(0);
    cBaseWidget menu("menu");
    menu.LoadLevel(stream);
    EXPECT_EQ(menu.GetObjectCount(), 0u);
    EXPECT_EQ(menu.CreateObject(OBJECT_TYPE_DECOR, 0)->GetId(), 41);
}

TEST_F(LevelFile, FilesOfVersion300AndOlderAreMovedRightInLevelScenesOnly) {
    const struct {
        // Versions 300 and 301 lie on the two sides of the limit. In a level scene the decor's x
        // goes from 100 to 271 for 300 and stays 100 for 301; a base scene leaves it at 100 for
        // both.
        bool level;
        int version;
        float shift;
    } rows[] = {{true, 300, 171.0f}, {true, 299, 171.0f}, {true, 301, 0.0f}, {false, 300, 0.0f}, {false, 301, 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << (row.level ? "level " : "base ") << row.version);
        // The road comes last: a base scene stops at it.
        cByteStream stream =
            Stream(Hex(Header(row.version, 3, 3) + " " + kDecorEntry + " " + kNodeEntry + " " + kRoadEntry));
        std::unique_ptr<cBaseWidget> scene(row.level ? new qim_test::cPlainLevel() : new cBaseWidget("menu"));
        EXPECT_EQ(scene->LoadLevel(stream), row.version);
        // With -1 for the layer the object is found whichever layer it is in: the decor is in 3,
        // the node in 7.
        cObject* decor = scene->FindObjectById(1, -1);
        cObject* node = scene->FindObjectById(3, -1);
        ASSERT_NE(decor, nullptr);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(decor->GetPosition().x, 100.0f + row.shift);
        EXPECT_EQ(decor->GetPosition().y, 200.0f);
        EXPECT_EQ(node->GetPosition().x, 5.0f + row.shift);
        if (row.level) {
            // Valid only for rows with level set, where the scene made above is a cPlainLevel.
            cLevelWidget* level = static_cast<cLevelWidget*>(scene.get());
            EXPECT_EQ(level->GetRoad()->GetPoint(0).x, row.shift);
            EXPECT_EQ(level->GetRoad()->GetPoint(1).x, 48.0f + row.shift);
            // Added, and moved too; it answers the origin, as it has no place
            // of its own.
            ASSERT_NE(level->GetHighlight(), nullptr);
            EXPECT_EQ(level->GetHighlight()->GetPosition().x, 0.0f);
        }
    }
}

TEST_F(LevelFile, AnUnknownTypeStopsTheLoadingAndKeepsWhatCameBefore) {
    // Type 0x4d is 77. An entry carries no length of its own, so a reader that does not know the
    // type cannot tell where the next entry starts and has to stop.
    const std::string unknown = "4d 00 00 00 09 00 00 00 | 00 00 00 00";
    cByteStream stream = Stream(Hex(Header(301, 9, 3) + " " + kDecorEntry + " " + unknown + " " + kNodeEntry));
    cBaseWidget scene("menu");
    // The version comes back even though the loading stopped early, so the return value alone does
    // not tell a whole level from a partial one.
    EXPECT_EQ(scene.LoadLevel(stream), 301);
    // Only the decor: the node behind the unknown entry is never reached.
    EXPECT_EQ(scene.GetObjectCount(), 1u);
    EXPECT_NE(scene.FindObjectById(1, 3), nullptr);
    EXPECT_TRUE(Logged("cBaseWidget::LoadLevel: Invalid object type: 77"));
}

TEST_F(LevelFile, ATruncatedFileStopsAtTheMissingEntry) {
    // The header promises three entries and two follow, both whole, so the fault lies between
    // records and not inside one.
    cByteStream stream = Stream(Hex(Header(301, 3, 3) + " " + kDecorEntry + " " + kNodeEntry));
    EXPECT_EQ(Scene().LoadLevel(stream), 301);
    // A level that is not whole, naming the record the file lacks.
    EXPECT_EQ(Scene().GetLoadFault(), "the file ends before object record 3 of 3");
    EXPECT_NE(Scene().FindObjectById(1, -1), nullptr);
    EXPECT_NE(Scene().FindObjectById(3, -1), nullptr);
    // The level scene still ends with its highlight and road.
    EXPECT_EQ(Scene().GetObjectCount(), 4u);
    EXPECT_NE(Scene().GetRoad(), nullptr);
}

TEST_F(LevelFile, AFileCutInsideItsLastRecordIsNotWhole) {
    const std::vector<uint8_t> whole = Hex(Header(301, 3, 2) + " " + kDecorEntry + " " + kNodeEntry);
    // Where the node's record starts: 17 bytes of header and 50 of decor make 67 of 110. Each cut
    // below leaves the four bytes of the type whole, which is why the message can name type 3.
    const size_t last = whole.size() - Hex(kNodeEntry).size();
    // Inside its id, just past it, in its name, among its floats, one byte short.
    for (const size_t cut : {last + 6, last + 8, last + 14, last + 30, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        cByteStream stream = Stream(bytes);
        qim_test::cPlainLevel scene;
        scene.LoadLevel(stream);
        EXPECT_EQ(scene.GetLoadFault(), "the file ends inside object record 2 of 2 (type 3)");
        LevelFileContents contents;
        int32_t stop = 0;
        cByteStream plain = Stream(bytes);
        EXPECT_EQ(ReadLevelFile(plain, contents, &stop), LEVEL_FILE_DAMAGED_RECORD);
        // The stop value is the type of the entry that failed, 3 for the node, not its index.
        EXPECT_EQ(stop, 3);
        // The half-read node is not kept among the entries; the decor before it is.
        EXPECT_EQ(contents.m_vEntries.size(), 1u);
    }
    // The whole file is whole.
    cByteStream stream = Stream(whole);
    qim_test::cPlainLevel scene;
    scene.LoadLevel(stream);
    EXPECT_EQ(scene.GetLoadFault(), "");
    LevelFileContents contents;
    cByteStream plain = Stream(whole);
    EXPECT_EQ(ReadLevelFile(plain, contents), LEVEL_FILE_COMPLETE);
}

TEST_F(LevelFile, ARoadWithMorePointsThanBytesStopsTheLoading) {
    // The last: eight points, where the bytes left hold fewer.
    const char* const counts[] = {"ff ff ff 7f", "ff ff ff ff", "08 00 00 00"};
    for (const char* count : counts) {
        SCOPED_TRACE(count);
        // One point's bytes, then a decor that must not be read.
        const std::string road = std::string("12 00 00 00 02 00 00 00 | ") + count + " | 00 00 00 00 00 00 00 00";
        // Behind the count lie 8 bytes of point and 50 of decor, 58 in all. Eight points need 64,
        // while seven would fit in 56, so 8 is the smallest count that must be refused. A check
        // against the size of the whole file would let it through.
        cByteStream stream = Stream(Hex(Header(301, 3, 3) + " " + kNodeEntry + " " + road + " " + kDecorEntry));
        qim_test::cPlainLevel scene;
        EXPECT_EQ(scene.LoadLevel(stream), 301);
        EXPECT_TRUE(Logged("cBaseWidget::LoadLevel: Can't load object. Object type: 18, version: 301"));
        EXPECT_NE(scene.FindObjectById(3, -1), nullptr);
        EXPECT_EQ(scene.FindObjectById(1, -1), nullptr);
        // The road stays, empty; no second one is added.
        ASSERT_NE(scene.GetRoad(), nullptr);
        EXPECT_EQ(scene.GetRoad()->GetId(), 2);
        EXPECT_EQ(scene.GetRoad()->GetPointCount(), 0);
        EXPECT_EQ(scene.FindObjectsByType(OBJECT_TYPE_ROAD, -1).size(), 1u);
        // Without this the message logged for the first count would satisfy Logged() for the later
        // ones.
        m_vLog.clear();
    }
}

// SetData only stores the id. PrepareLevel looks it up and sets both sides of the link, the node's
// parent and the target's list of children. Id 99 belongs to no object, so that node stays loose.
TEST_F(LevelFile, PrepareLevelAttachesNodesToTheObjectTheirDataNames) {
    cObject* target = Scene().CreateObject(OBJECT_TYPE_OBJECT, 7);
    cNode* attached = static_cast<cNode*>(Scene().CreateObject(OBJECT_TYPE_NODE, 0));
    attached->SetData(7);
    cNode* free = static_cast<cNode*>(Scene().CreateObject(OBJECT_TYPE_NODE, 0));
    free->SetData(99);
    Scene().PrepareLevel();
    EXPECT_EQ(attached->GetParent(), target);
    EXPECT_EQ(target->GetChildren(), (std::vector<cNode*>{attached}));
    EXPECT_EQ(free->GetParent(), nullptr);
}

TEST_F(LevelFile, NodesThatNameThemselvesOrTheirChildrenStayFreeOfTheLoop) {
    // Node 1 names itself; nodes 2 and 3 name each other.
    cNode* self = static_cast<cNode*>(Scene().CreateObject(OBJECT_TYPE_NODE, 1));
    self->SetData(1);
    cNode* lower = static_cast<cNode*>(Scene().CreateObject(OBJECT_TYPE_NODE, 2));
    lower->SetData(3);
    cNode* upper = static_cast<cNode*>(Scene().CreateObject(OBJECT_TYPE_NODE, 3));
    upper->SetData(2);
    // Of the two nodes that name each other only one link is made: 2 hangs under 3, and 3 stays
    // without a parent because hanging it under 2 would close the ring.
    Scene().PrepareLevel();
    EXPECT_EQ(self->GetParent(), nullptr);
    EXPECT_TRUE(self->GetChildren().empty());
    EXPECT_EQ(lower->GetParent(), upper);
    EXPECT_EQ(upper->GetParent(), nullptr);
    EXPECT_TRUE(lower->GetChildren().empty());

    // Dragging in the editor moves each node once.
    Scene().SetMode(WIDGET_MODE_EDITOR);
    // A child moves along with its parent: the lower node goes from 0 to 10. Moved twice it would
    // stand at 20, and a node that was its own child would be moved again by its own step.
    upper->SetPosition(10.0f, 0.0f);
    self->SetPosition(5.0f, 5.0f);
    EXPECT_EQ(lower->GetPosition().x, 10.0f);
    EXPECT_EQ(self->GetPosition().x, 5.0f);
}

TEST_F(LevelFile, InitLevelWarnsOfASecondBackground) {
    Scene().CreateObject(OBJECT_TYPE_BACK, 0);
    // One background is allowed, so no warning yet. InitLevel keeps the objects already there,
    // which is why a single further background is enough for the second call to warn.
    Scene().InitLevel("600");
    EXPECT_FALSE(Logged("cBaseWidget: More than one backgrounds found on the level: 600"));
    Scene().CreateObject(OBJECT_TYPE_BACK, 0);
    Scene().InitLevel("601");
    EXPECT_TRUE(Logged("cBaseWidget: More than one backgrounds found on the level: 601"));
    // The warning does not stop InitLevel: the new name is taken all the same.
    EXPECT_EQ(Scene().GetLevelName(), "601");
}

TEST(LevelFileData, ThePlainReaderStopsWhereTheSceneWould) {
    // No entry in the table has type -1, so a value still at -1 shows that the reader never
    // reported a stop.
    int32_t stop = -1;
    LevelFileContents contents;
    const struct {
        std::string bytes;
        LevelFileReadResult result;
        size_t entries;
        int32_t stopType;
    } rows[] = {
        {Header(301, 3, 2) + " " + kDecorEntry + " " + kRoadEntry, LEVEL_FILE_COMPLETE, 2, -1},
        {Header(301, 3, 3) + " " + kDecorEntry + " 4d 00 00 00 01 00 00 00", LEVEL_FILE_UNKNOWN_TYPE, 1, 77},
        // A count far beyond the data: the reader ends with the bytes.
        {Header(301, 3, -1) + " " + kDecorEntry, LEVEL_FILE_UNKNOWN_TYPE, 1, 0},
        {Header(301, 3, 2) + " " + kDecorEntry + " 12 00 00 00 02 00 00 00 ff ff ff ff", LEVEL_FILE_DAMAGED_RECORD, 1,
         18},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bytes);
        // Set again for each row, since a complete read leaves it untouched and would otherwise
        // show the type from an earlier row.
        stop = -1;
        cByteStream stream = Stream(Hex(row.bytes));
        // The same contents object serves every row, so the entry counts hold only if each read
        // starts by emptying it. In the row with count -1 the type read past the end comes out as
        // 0, which no class has, and that ends the loop long before the promised count.
        EXPECT_EQ(ReadLevelFile(stream, contents, &stop), row.result);
        EXPECT_EQ(contents.m_vEntries.size(), row.entries);
        EXPECT_EQ(stop, row.stopType);
        // The header is filled in even when the entries behind it are damaged.
        EXPECT_EQ(contents.m_Header.m_sLevelName, "600");
    }
}

TEST(LevelFileData, LevelNamesAre600PlusTheIndex) {
    // Index 0 tells a sum from digits strung behind a 6, which would give "60" here.
    EXPECT_EQ(MakeLevelName(0), "600");
    EXPECT_EQ(MakeLevelName(49), "649");
    EXPECT_EQ(MakeLevelName(69), "669");
}

} // namespace
