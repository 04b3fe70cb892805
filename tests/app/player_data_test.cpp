// A player's data per game mode: the file's layers (checksum, zlib, JSON
// text with one NUL), the results of a load, the values other parts read and
// write, and the copy a damaged file leaves before it is saved over.

#include <gtest/gtest.h>

#include <json/json.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/player.h"
#include "engine/binary_file.h"
#include "engine/compression.h"
#include "engine/console.h"
#include "engine/log.h"
#include "players_fixture.h"

namespace {

using qim_test::cPlayersFixture;

// Writes the low byte first whatever the machine's own byte order is: 0x01020304 becomes 04 03 02
// 01. Each cast keeps just the lowest eight bits.
std::string Le32(uint32_t u) {
    return std::string{static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                       static_cast<char>(u >> 24)};
}

// Puts a matching checksum in front, so a payload made bad on purpose passes the first layer and
// fails in the layer under test.
std::string WithCrc(const std::string& payload) { return Le32(qim::Crc32(payload.data(), payload.size())) + payload; }

// Makes the zlib layer alone. Tests wrap it in WithCrc to get a whole file, and add the closing
// NUL themselves because this adds none.
std::string Deflate(const std::string& bytes) {
    const qim::cByteStream packed = qim::Compress(bytes.data(), bytes.size());
    return std::string(packed.GetData().begin(), packed.GetData().end());
}

// The inflated payload of a data file; empty when a layer fails.
std::string Inflate(const std::string& file) {
    // The size test must come first: with fewer than four bytes, size() - 4 would wrap round to a
    // huge length. Five bytes are the checksum and at least one byte of payload.
    if (file.size() < 5 || Le32(qim::Crc32(file.data() + 4, file.size() - 4)) != file.substr(0, 4))
        return std::string();
    int result = 0;
    const qim::cByteStream plain = qim::Uncompress(file.data() + 4, file.size() - 4, &result);
    // Zero is zlib's success code. A failure gives an empty text, so callers have to check for
    // that before they use the result.
    return result == 0 ? std::string(plain.GetData().begin(), plain.GetData().end()) : std::string();
}

// Works on player plr000 and on that player's files, either through the game's own calls or by
// writing raw bytes under them.
class PlayerDataTest : public cPlayersFixture {
protected:
    void SetUp() override {
        cPlayersFixture::SetUp();
        Middle().LogonPlayer("");
        // The helpers below build paths with plr000 in them, so any other id would make them look
        // at the wrong folder.
        ASSERT_EQ(Middle().GetPlayer()->GetId(), "plr000");
    }
    std::string DataFile(int mode) const { return AppFile("profile/plr000/middle" + std::to_string(mode) + ".dat"); }
    // The path starts at the test's root folder and so includes "app/", while DataFile() gets that
    // part from AppFile().
    void WriteData(int mode, const std::string& bytes) {
        m_Folders.WriteFile("app/profile/plr000/middle" + std::to_string(mode) + ".dat", bytes);
    }
};

TEST_F(PlayerDataTest, SaveThenLoadGivesAnEqualDocument) {
    // This refers to the live document of the active player, so what is set here is what Save()
    // writes.
    Json::Value& doc = Data();
    doc["show_train"] = true;
    // Too large for a signed 32-bit number, so it survives only if the unsigned value is kept
    // through the text and back.
    doc["gold"] = Json::UInt(4000000000u);
    doc["levels"]["612"]["best_time"] = 83.25;
    doc["levels"]["612"]["stars"] = 3;
    doc["cur_level"] = "612";
    doc["achieves"]["achieve_632a"] = 1;
    doc["finish"] = Json::Value();
    // The name holds a two-byte UTF-8 letter, quotes and a line break. The last two have to be
    // escaped in the JSON text and restored when it is read.
    doc["name"] = "Zo\xc3\xab \"quoted\"\n";
    doc["big"] = Json::Int64(-9000000000LL);
    doc["list"].append(1);
    doc["list"].append("two");
    // A copy, so the comparisons below do not depend on what happens to the live document later.
    const Json::Value saved = doc;
    ASSERT_TRUE(Middle().GetPlayer()->Save());

    const std::string plain = Inflate(Read(DataFile(0)));
    ASSERT_FALSE(plain.empty());
    // The styled text, then exactly one NUL.
    EXPECT_EQ(plain.back(), '\0');
    // The first NUL found is the last byte, which proves there is no other.
    EXPECT_EQ(plain.find('\0'), plain.size() - 1);
    EXPECT_EQ(plain.substr(0, plain.size() - 1), Json::StyledWriter().write(saved));

    // A second object with the same id has nothing in memory, so what it returns must have come
    // from the file.
    cPlayer again("plr000");
    ASSERT_EQ(again.Load(0), 0);
    // Equal as JSON: the text does not keep jsoncpp's signed and unsigned kinds apart.
    EXPECT_EQ(Json::StyledWriter().write(again.GetData()), Json::StyledWriter().write(saved));
    EXPECT_EQ(again.GetData()["gold"].asUInt(), 4000000000u);
    EXPECT_EQ(again.GetData()["big"].asInt64(), -9000000000LL);
    EXPECT_TRUE(Logged("cMiddle: Profile: '{"));
}

// Each case breaks one layer and leaves the layers above it intact, so the result tells which
// layer refused the file: 6 for the checksum, a negative code for zlib and 3 for an empty file or
// a bad document.
TEST_F(PlayerDataTest, EachDamageHasItsLoadResult) {
    Data()["gold"] = 7;
    ASSERT_TRUE(Middle().GetPlayer()->Save());
    const std::string good = Read(DataFile(0));
    // 300 open brackets are more than the 256 levels that are accepted, as the nesting test below
    // shows.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "[";
    struct sCase {
        const char* what;
        std::string bytes;
        int result; // 1: any negative zlib code
        bool parseWarning;
    };
    // The lengths given with the texts count the NUL that ends each literal: "gold = 7" has eight
    // characters and is passed as nine bytes. The stream that is cut short leaves off the last six
    // bytes of the payload and gets a new checksum, so zlib is the layer that notices.
    const sCase cases[] = {
        {"empty", "", 3, false},
        {"shorter than its checksum", good.substr(0, 4), 3, false},
        {"one byte cut off", good.substr(0, good.size() - 1), 6, false},
        {"one bit flipped", good.substr(0, 10) + char(good[10] ^ 1) + good.substr(11), 6, false},
        {"not a zlib stream", WithCrc("this is no zlib stream"), 1, false},
        {"a zlib stream cut short", WithCrc(good.substr(4, good.size() - 10)), 1, false},
        {"not JSON", WithCrc(Deflate(std::string("gold = 7", 9))), 3, true},
        {"nested too deep", WithCrc(Deflate(deep + std::string(1, '\0'))), 3, true},
        {"an array, not an object", WithCrc(Deflate(std::string("[1, 2]\n", 8))), 3, true},
        {"a number, not an object", WithCrc(Deflate(std::string("12\n", 4))), 3, true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteData(0, c.bytes);
        // Only lines after this count are searched, so the warning of an earlier case is not taken
        // for this one's.
        const size_t before = qim::g_pLog->GetConsole()->GetLines().size();
        cPlayer player("plr000");
        const int result = player.Load(0);
        // 1 is a marker in the table and not a result to compare with. It stands for any negative
        // code, so the test does not depend on which zlib error is given.
        if (c.result == 1)
            EXPECT_LT(result, 0);
        else
            EXPECT_EQ(result, c.result);
        // The document starts empty, naming its mode.
        Json::Value expected(Json::objectValue);
        expected["game_mode"] = "single";
        // Whatever could be read of a broken file must not leak into the document. It holds the
        // mode and nothing else.
        EXPECT_EQ(player.GetData(), expected);
        const std::vector<std::string>& lines = qim::g_pLog->GetConsole()->GetLines();
        bool warned = false;
        for (size_t i = before; i < lines.size(); ++i)
            warned = warned || lines[i].find("^7cPlayer::Load^6: ^5") != std::string::npos;
        // Only files that reach the JSON step give this warning. Checksum and zlib failures are
        // told by their result alone.
        EXPECT_EQ(warned, c.parseWarning);
    }
}

TEST_F(PlayerDataTest, NestingIsBoundedWithoutMisreadingStrings) {
    // The object around the arrays counts as a level too, so nested(255) is 256 levels deep and is
    // the deepest text accepted, while nested(256) is refused.
    auto nested = [](int arrays) { return "{\"a\" : " + std::string(arrays, '[') + std::string(arrays, ']') + "}"; };
    // More brackets than the limit. If those inside texts or comments were counted, the harmless
    // cases below would be refused.
    const std::string brackets(300, '[');
    struct sCase {
        const char* what;
        std::string text;
        int result;
    };
    const sCase cases[] = {
        {"256 levels", nested(255), 0},
        {"257 levels", nested(256), 3},
        {"brackets inside a text", "{\"name\" : \"" + brackets + "\"}", 0},
        {"brackets after an escaped quote", "{\"name\" : \"\\\"" + brackets + "\\\\\"}", 0},
        {"brackets in a comment", "/* " + brackets + " */ {\"a\" : 1} // " + brackets, 0},
        {"257 levels beside an escape", "{\"b\" : \"\\n\", " + nested(256).substr(1), 3},
        {"257 levels after a comment", "// x\n" + nested(256), 3},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteData(0, WithCrc(Deflate(c.text + std::string(1, '\0'))));
        cPlayer player("plr000");
        EXPECT_EQ(player.Load(0), c.result);
    }
}

TEST_F(PlayerDataTest, EachModeHasItsOwnFile) {
    Data()["gold"] = 10;
    ASSERT_TRUE(Middle().GetPlayer()->Save());
    cPlayer& player = *Middle().GetPlayer();
    // Result 2 means that this mode has no file yet. The document is still replaced by an empty
    // one for the new mode, so the gold of mode 0 is gone from memory, though not from its file.
    EXPECT_EQ(player.Load(1), 2);
    EXPECT_EQ(Data()["game_mode"].asString(), "multi");
    EXPECT_FALSE(Data().isMember("gold"));
    EXPECT_TRUE(Middle().m_bProfileLoaded);
    Data()["gold"] = 20;
    // Save() takes no mode: it writes the file of the mode loaded last, here middle1.dat.
    ASSERT_TRUE(player.Save());
    EXPECT_TRUE(Exists(DataFile(1)));

    ASSERT_EQ(player.Load(0), 0);
    // Still 10, so saving mode 1 did not touch the file of mode 0.
    EXPECT_EQ(Data()["gold"].asInt(), 10);
    EXPECT_EQ(Data()["game_mode"].asString(), "single");
    ASSERT_EQ(player.Load(1), 0);
    EXPECT_EQ(Data()["gold"].asInt(), 20);
    EXPECT_EQ(player.Load(2), 2);
    EXPECT_EQ(Data()["game_mode"].asString(), "relax");
}

TEST_F(PlayerDataTest, ValuesOfEveryKindThroughOneTwoAndThreeKeys) {
    struct sCase {
        const char* what;
        // The handle is passed by value, yet what is set through it is seen by later lookups, so a
        // copy writes to the same place in the document.
        void (*set)(cProfileValue);
        int asInt;
        uint32_t asUInt;
        std::string asString;
        bool empty;
    };
    // A number that does not fit the type asked for reads as 0; it is neither cut nor held at the
    // limit. So -42 is 0 as unsigned, and 4000000000 is 0 as int. Reals lose their fraction, 2.75
    // giving 2, and the text "612" is not turned into a number. A null text is stored as an empty
    // text, which does not count as empty; only null does.
    const sCase cases[] = {
        {"bool true", [](cProfileValue v) { v.SetBool(true); }, 1, 1, "true", false},
        {"bool false", [](cProfileValue v) { v.SetBool(false); }, 0, 0, "false", false},
        {"int", [](cProfileValue v) { v.SetInt(-42); }, -42, 0, "-42", false},
        {"64-bit int", [](cProfileValue v) { v.SetInt(5000000000LL); }, 0, 0, "5000000000", false},
        {"uint", [](cProfileValue v) { v.SetUInt(4000000000u); }, 0, 4000000000u, "4000000000", false},
        {"small uint", [](cProfileValue v) { v.SetUInt(12); }, 12, 12, "12", false},
        {"real", [](cProfileValue v) { v.SetReal(2.75); }, 2, 2, "2.75", false},
        {"text", [](cProfileValue v) { v.SetString("612"); }, 0, 0, "612", false},
        {"null text", [](cProfileValue v) { v.SetString(static_cast<const char*>(nullptr)); }, 0, 0, "", false},
        {"null", [](cProfileValue v) { v.SetNull(); }, 0, 0, "", true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The three depths use separate top keys, so no write replaces the parent of another.
        c.set(GetProfileValue("a"));
        c.set(GetProfileValue("b", "c"));
        c.set(GetProfileValue("d", "e", "f"));
        for (const cProfileValue& v :
             {GetProfileValue("a"), GetProfileValue("b", "c"), GetProfileValue("d", "e", "f")}) {
            EXPECT_EQ(v.AsInt(), c.asInt);
            EXPECT_EQ(v.AsUInt(), c.asUInt);
            EXPECT_EQ(v.AsString(), c.asString);
            EXPECT_EQ(v.IsEmpty(), c.empty);
        }
    }
    // The stored JSON kinds.
    GetProfileValue("k", "int").SetInt(3);
    GetProfileValue("k", "uint").SetUInt(3);
    // Signed and unsigned values keep their own JSON kinds in memory, even for a small number like
    // 3 that would fit both.
    EXPECT_TRUE(Data()["k"]["int"].isInt64());
    EXPECT_EQ(Data()["k"]["int"].type(), Json::intValue);
    EXPECT_EQ(Data()["k"]["uint"].type(), Json::uintValue);

    // Missing members on the way become objects; absent values read empty.
    Data() = Json::Value();
    // Looking a value up is not a pure read: it makes the objects "x" and "y" and a null "z" in
    // the document. That is why "x" is no longer empty below.
    const cProfileValue deep = GetProfileValue("x", "y", "z");
    EXPECT_TRUE(deep.IsEmpty());
    EXPECT_EQ(deep.AsInt(), 0);
    EXPECT_EQ(deep.AsString(), "");
    EXPECT_TRUE(Data()["x"].isObject());
    EXPECT_TRUE(Data()["x"]["y"].isObject());
    EXPECT_TRUE(Data()["x"]["y"]["z"].isNull());
    EXPECT_FALSE(GetProfileValue("x").IsEmpty());
    EXPECT_TRUE(GetProfileValue("never_set").IsEmpty());
}

TEST_F(PlayerDataTest, ValuesOfUnexpectedKindsReadLikeAbsentOnes) {
    Json::Value& doc = Data();
    doc["text"] = "seven";
    doc["negative"] = -3;
    // 2 to the power of 40 is beyond both 32-bit ranges, so it has to read as 0 for int and
    // unsigned alike.
    doc["huge"] = Json::UInt64(1ull << 40);
    // Far above the largest float, about 3.4e38. It must read as 0 and not as infinity.
    doc["hugeReal"] = 1e300;
    doc["list"].append(1);
    doc["object"]["a"] = 1;
    doc["levels"] = Json::Value(Json::arrayValue);
    doc["levels"].append(5);
    doc["cur_level"] = 612;

    EXPECT_EQ(GetProfileValue("text").AsInt(), 0);
    EXPECT_EQ(GetProfileValue("text").AsFloat(), 0.0f);
    EXPECT_EQ(GetProfileValue("negative").AsUInt(), 0u);
    EXPECT_EQ(GetProfileValue("negative").AsInt(), -3);
    EXPECT_EQ(GetProfileValue("huge").AsInt(), 0);
    EXPECT_EQ(GetProfileValue("huge").AsUInt(), 0u);
    EXPECT_EQ(GetProfileValue("hugeReal").AsInt(), 0);
    EXPECT_EQ(GetProfileValue("hugeReal").AsFloat(), 0.0f);
    EXPECT_EQ(GetProfileValue("list").AsString(), "");
    EXPECT_EQ(GetProfileValue("object").AsInt(), 0);
    EXPECT_EQ(GetProfileValue("object").AsString(), "");
    // A number where a text is expected reads as its text.
    EXPECT_EQ(GetProfileValue("cur_level").AsString(), "612");

    // An array or a text where an object is expected is replaced by one.
    GetProfileValue("levels", "612", "stars").SetUInt(2);
    EXPECT_EQ(Data()["levels"]["612"]["stars"].asUInt(), 2u);
    // Even a read with two keys turns the text "seven" into an object and so discards it. Code
    // that asks for values must use the depth at which they are stored.
    EXPECT_EQ(GetProfileValue("text", "inner").AsInt(), 0);
    EXPECT_TRUE(Data()["text"].isObject());
}

TEST_F(PlayerDataTest, ADamagedFileIsKeptBesideItBeforeItIsSavedOver) {
    const std::string damaged = WithCrc("not a zlib stream at all");
    WriteData(0, damaged);
    cPlayer& player = *Middle().GetPlayer();
    // The failed load is what makes the next save keep a copy. The player has to remember it, as
    // the save itself is given no hint.
    EXPECT_LT(player.Load(0), 0);
    Data()["gold"] = 1;
    ASSERT_TRUE(player.Save());
    EXPECT_EQ(Read(DataFile(0) + ".bad"), damaged);
    EXPECT_TRUE(Logged("is kept as"));

    // Only the first save over it; a good file leaves no copy.
    m_Folders.WriteFile("app/profile/plr000/middle0.dat.bad", "older copy");
    // A marker text now stands in the copy's place. If this second save made a copy, the marker
    // would be overwritten.
    ASSERT_TRUE(player.Save());
    EXPECT_EQ(Read(DataFile(0) + ".bad"), "older copy");
    // A good load followed by a save must not make a copy either, so the marker is still there.
    ASSERT_EQ(player.Load(0), 0);
    ASSERT_TRUE(player.Save());
    EXPECT_EQ(Read(DataFile(0) + ".bad"), "older copy");
    // A missing file is not damaged.
    EXPECT_EQ(player.Load(1), 2);
    ASSERT_TRUE(player.Save());
    EXPECT_FALSE(Exists(DataFile(1) + ".bad"));
}

TEST_F(PlayerDataTest, PlayersWithIdsThatAreNotTheGamesTouchNoFile) {
    // The id would lead out of the profile folder if it were joined into a path. It gives an empty
    // file name instead, so loading reports a missing file and saving fails.
    cPlayer player("../../escape");
    EXPECT_EQ(player.GetDataFile(0), "");
    EXPECT_EQ(player.Load(0), 2);
    EXPECT_FALSE(player.Save());
    EXPECT_FALSE(Exists(m_Folders.Root() + "/escape"));
    EXPECT_TRUE(Logged("Player id '../../escape' refused"));
}

} // namespace

namespace {

// A zlib stream of about 1 MB that would inflate to 1 GiB of zeros: after a
// full flush each MiB of zeros deflates to the same bytes, so one such block
// stands for all. (Its closing checksum is never reached.)
std::string InflatesToOneGiB() {
    // Zero-filled, so zlib finds no allocator set and uses its own.
    z_stream zs{};
    deflateInit(&zs, 9);
    // The output is 1024 bytes larger than the input, so a single deflate call has room for the
    // whole block and the lambda needs no loop.
    std::vector<unsigned char> zeros(1 << 20, 0), out((1 << 20) + 1024);
    auto flushBlock = [&]() {
        zs.next_in = zeros.data();
        zs.avail_in = static_cast<uInt>(zeros.size());
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        // A full flush ends on a byte boundary and resets the compression state. No block refers
        // back to an earlier one, so it can be repeated.
        deflate(&zs, Z_FULL_FLUSH);
        return std::string(reinterpret_cast<const char*>(out.data()), out.size() - zs.avail_out);
    };
    // The first block also holds the zlib header and must appear once only. The second one, taken
    // separately, is the one to repeat.
    std::string stream = flushBlock();
    const std::string block = flushBlock();
    deflateEnd(&zs);
    for (int i = 2; i < 1024; ++i)
        stream += block;
    return stream;
}

TEST_F(PlayerDataTest, AFileThatInflatesFarBeyondAnyDocumentIsRefusedAsDamaged) {
    const std::string bomb = InflatesToOneGiB();
    // Below 2 MiB, so the size of the file itself gives no hint; only inflating it shows how large
    // it is.
    ASSERT_LT(bomb.size(), 2u << 20);
    // The checksum is right, so the refusal has to come from the inflating step.
    WriteData(0, WithCrc(bomb));
    cPlayer& player = *Middle().GetPlayer();
    auto countRefusals = [this]() {
        int count = 0;
        // Each comparison gives true or false, which adds 1 or 0 to the count.
        for (const std::string& line : Lines())
            count += line.find("does not inflate to a document of at most") != std::string::npos;
        return count;
    };
    // The logon, the menu and the start of a mode all read it: one line.
    for (int read = 0; read < 3; ++read)
        EXPECT_EQ(player.Load(0), Z_DATA_ERROR);
    EXPECT_EQ(countRefusals(), 1);
    EXPECT_EQ(Data()["game_mode"].asString(), "single");
    // Other damaged content in the same file is news again.
    WriteData(0, WithCrc(bomb + "x"));
    // One byte more makes it different content, so it is reported once again. The second load of
    // the same bytes adds no line, and the count goes from 1 to 2.
    EXPECT_EQ(player.Load(0), Z_DATA_ERROR);
    EXPECT_EQ(player.Load(0), Z_DATA_ERROR);
    EXPECT_EQ(countRefusals(), 2);
    WriteData(0, WithCrc(bomb));
    // A damaged file like any other: moved aside at the next save.
    ASSERT_TRUE(player.Save());
    // The last load saw the longer file, but the shorter one was put back before the save. The
    // copy therefore holds what was on disk when the save began.
    EXPECT_EQ(Read(DataFile(0) + ".bad"), WithCrc(bomb));
    // The save has replaced the file with a proper document, so the same path loads again.
    EXPECT_EQ(player.Load(0), 0);
}

TEST_F(PlayerDataTest, TheLogShowsTheStartOfALargeDocumentAndItsSize) {
    Data()["notes"] = std::string(20000, 'n');
    ASSERT_TRUE(Middle().GetPlayer()->Save());
    // Marks the place in the console's running count of lines, so that only what the load logs is
    // read below.
    const uint64_t mark = qim::g_pLog->GetConsole()->GetTotalLines();
    ASSERT_EQ(Middle().GetPlayer()->Load(0), 0);
    // The console splits the message at its line breaks.
    std::string logged;
    for (const std::string& line : qim::g_pLog->GetConsole()->LinesSince(mark))
        logged += line + "\n";
    const size_t at = logged.find("Profile: '");
    ASSERT_NE(at, std::string::npos) << logged;
    const size_t end = logged.find(" bytes)", at);
    ASSERT_NE(end, std::string::npos) << logged;
    // From the start of the quoted text to the size after it there are fewer than 400 characters,
    // though the document holds more than 20000.
    EXPECT_LT(end - at, 400u);
    // True when no run of 300 letters n is in the log, which means that the long value was cut.
    const bool seen = logged.find(std::string(300, 'n')) == std::string::npos;
    EXPECT_TRUE(seen);
}

} // namespace
