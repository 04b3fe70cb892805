// The player list: its file, new, deleted and logged-on players, the ids
// that name folders, and what a damaged list leaves behind.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/profile_index.h"
#include "engine/binary_file.h"
#include "engine/compression.h"
#include "players_fixture.h"

namespace {

using qim_test::cPlayersFixture;

// Converted to unsigned first, so that a negative number shifts by its bit pattern: -5 becomes fb
// ff ff ff. The tests need this to store a negative next number.
std::string Le32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    return std::string{static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                       static_cast<char>(u >> 24)};
}

// A text is its length in two bytes, low byte first, and then its bytes without a closing NUL.
// "Ann" becomes 03 00 and three letters.
std::string Str(const std::string& s) {
    return std::string{static_cast<char>(s.size()), static_cast<char>(s.size() >> 8)} + s;
}

// A list file as the game writes it, with a correct checksum.
std::string ListFile(int32_t next, const std::vector<std::pair<std::string, std::string>>& players,
                     const std::string& active) {
    // The order is fixed: next player number, count, then an id and a name for each player, and
    // the active id last. The count is taken from the list itself, so tests that want a wrong one
    // patch the bytes afterwards.
    std::string payload = Le32(next) + Le32(static_cast<int32_t>(players.size()));
    for (const auto& p : players)
        payload += Str(p.first) + Str(p.second);
    payload += Str(active);
    // The checksum covers everything after itself.
    return Le32(static_cast<int32_t>(qim::Crc32(payload.data(), payload.size()))) + payload;
}

// Unlike the fixtures for player data and level results, this one logs nobody on. Each test picks
// its own active player or starts without one.
class PlayerListTest : public cPlayersFixture {
protected:
    void WriteList(const std::string& bytes) { m_Folders.WriteFile("app/profile/info.dat", bytes); }
    std::string ListBytes() const { return Read(AppFile("profile/info.dat")); }
};

// Pins the format to exact bytes. Writer and reader could change together and still pass a round
// trip, yet lists saved earlier would no longer load.
TEST_F(PlayerListTest, OneEntryListHasTheseBytes) {
    Middle().m_PlayerList["plr000"] = "Ann";
    Middle().m_iNextPlayerNumber = 1;
    // The logon comes before the save because the active id is the last field of the list.
    Middle().LogonPlayer("plr000");
    ASSERT_EQ(Middle().SaveProfileIndex(), 0);

    // Four bytes of checksum, the next number 1, the count 1, then "plr000", "Ann" and the active
    // id, each with its two-byte length.
    const unsigned char golden[] = {0xe2, 0xc8, 0x4c, 0x75, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                    0x00, 0x06, 0x00, 'p',  'l',  'r',  '0',  '0',  '0',  0x03, 0x00,
                                    'A',  'n',  'n',  0x06, 0x00, 'p',  'l',  'r',  '0',  '0',  '0'};
    EXPECT_EQ(ListBytes(), std::string(reinterpret_cast<const char*>(golden), sizeof(golden)));
}

TEST_F(PlayerListTest, TheListRoundTripsThroughANewStart) {
    EXPECT_EQ(Middle().NewPlayer("Ann", ""), "plr000");
    // The name holds a two-byte UTF-8 letter, so its stored length counts bytes and not letters.
    // The player after it has an empty name, which must come back as such and not be dropped.
    EXPECT_EQ(Middle().NewPlayer("Bo\xc3\xa9", "multi"), "plr001");
    EXPECT_EQ(Middle().NewPlayer("", ""), "plr002");
    Middle().LogonPlayer("plr001");
    Middle().SaveProfileIndex();

    // What is checked from here on was read back from the folders by a new start.
    Restart();
    const std::map<std::string, std::string> expected = {{"plr000", "Ann"}, {"plr001", "Bo\xc3\xa9"}, {"plr002", ""}};
    EXPECT_EQ(Middle().m_PlayerList, expected);
    EXPECT_EQ(Middle().m_iNextPlayerNumber, 3);
    ASSERT_NE(Middle().GetPlayer(), nullptr);
    EXPECT_EQ(Middle().GetPlayer()->GetId(), "plr001");
    EXPECT_TRUE(Logged("cMiddle: Found 3 Player profiles"));
    EXPECT_TRUE(Logged("cMiddle: Switch to player 'plr001'"));
    EXPECT_TRUE(Logged("cMiddle: Logon player with id 'plr001'"));

    // The new player's data: "show_train", and the mode text when one was given.
    EXPECT_TRUE(Data()["show_train"].asBool());
    EXPECT_EQ(Data()["game_mode"].asString(), "single"); // every load names the mode it read
}

TEST_F(PlayerListTest, NewPlayersGetDataButTheActivePlayerStays) {
    Middle().LogonPlayer("");
    const std::string active = Middle().GetPlayer()->GetId();
    const std::string id = Middle().NewPlayer("Cy", "relax");
    EXPECT_NE(id, active);
    EXPECT_EQ(Middle().GetPlayer()->GetId(), active);

    // Reads the new player's file through an object of its own, since the active player in
    // Middle() is somebody else.
    cPlayer player(id);
    EXPECT_EQ(player.Load(0), 0);
    EXPECT_TRUE(player.GetData()["show_train"].isBool());
    // The mode text is stored as given; the load then names mode 0 again.
    EXPECT_EQ(player.GetData()["game_mode"].asString(), "single");
    // Load() overwrites the mode text in memory, so the text as stored can only be seen by reading
    // the file itself.
    cPlayer raw(id);
    qim::cByteStream file;
    ASSERT_EQ(qim::ReadFileBuffer(&file, qim::cPath(raw.GetDataFile(0)), true), 0);
    int z = 0;
    // Inflating starts at the first byte of the buffer, so the four checksum bytes are already
    // gone after ReadFileBuffer.
    const qim::cByteStream text = qim::Uncompress(file.GetData().data(), file.GetSize(), &z);
    EXPECT_NE(std::string(text.GetData().begin(), text.GetData().end()).find("\"relax\""), std::string::npos);
}

TEST_F(PlayerListTest, IdsAreNeverTakenTwice) {
    Middle().LogonPlayer("");
    EXPECT_EQ(Middle().GetPlayer()->GetId(), "plr000");
    EXPECT_EQ(Middle().NewPlayer("A", ""), "plr001");
    EXPECT_EQ(Middle().NewPlayer("B", ""), "plr002");
    EXPECT_EQ(Middle().DeletePlayer("plr001"), 0);
    // plr001 is free again after the deletion, yet the next player gets plr003. The next number
    // only goes up, and the new start below goes on from it with plr004.
    EXPECT_EQ(Middle().NewPlayer("C", ""), "plr003");
    Restart();
    EXPECT_EQ(Middle().NewPlayer("D", ""), "plr004");

    // A list whose next number lags behind its ids (or cannot grow) is
    // raised above every listed id, the active one included.
    struct sCase {
        int32_t stored;
        std::string active;
        std::string expected;
    };
    // The listed ids end at 7, so 0, -5 and the largest int all lead to 8. An active id of 9
    // counts although it is not listed and gives 10. A stored 20 is already above all of them and
    // is kept.
    const sCase cases[] = {
        {0, "plr004", "plr008"}, {-5, "plr002", "plr008"}, {INT_MAX, "plr002", "plr008"},
        {7, "plr009", "plr010"}, {20, "plr002", "plr020"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteList(ListFile(c.stored, {{"plr002", "B"}, {"plr007", "E"}}, c.active));
        // Several cases expect plr008. The folder made by the previous one has to go, because an
        // id whose folder exists is passed over and the result would be another id.
        std::filesystem::remove_all(AppFile("profile/plr008"));
        Restart();
        EXPECT_EQ(Middle().NewPlayer("new", ""), c.expected);
    }
}

TEST_F(PlayerListTest, AFolderLeftWithoutItsListIsNotTakenOver) {
    // With no list the first id would be plr000, but its folder already exists. The new player
    // gets the next id, so old progress is not overwritten.
    m_Folders.WriteFile("app/profile/plr000/middle0.dat", "old progress");
    EXPECT_EQ(Middle().NewPlayer("A", ""), "plr001");
    EXPECT_EQ(Read(AppFile("profile/plr000/middle0.dat")), "old progress");
}

TEST_F(PlayerListTest, DeletingNeedsAnotherActivePlayer) {
    const std::string a = Middle().NewPlayer("A", "");
    const std::string b = Middle().NewPlayer("B", "");
    // Without an active player the deletion is refused with 1, even though the player is listed.
    EXPECT_EQ(Middle().DeletePlayer(a), 1);
    EXPECT_TRUE(Logged("cMiddle: Active player not found. Delete 'plr000' canceled."));

    Middle().LogonPlayer(b);
    // The active player can't be deleted either; that gives 2 and leaves the data file in place.
    EXPECT_EQ(Middle().DeletePlayer(b), 2);
    EXPECT_TRUE(Logged("cMiddle: Can't delete active player: plr001"));
    EXPECT_TRUE(Exists(AppFile("profile/plr001/middle0.dat")));

    EXPECT_EQ(Middle().DeletePlayer(a), 0);
    EXPECT_TRUE(Logged("cMiddle: Player 'plr000' is deleted"));
    EXPECT_FALSE(Exists(AppFile("profile/plr000")));
    EXPECT_EQ(Middle().m_PlayerList.count(a), 0u);
    // The new start shows that the deletion also reached the list on disk and not just the one in
    // memory.
    Restart();
    EXPECT_EQ(Middle().m_PlayerList.count(a), 0u);
    EXPECT_EQ(Middle().m_PlayerList.count(b), 1u);
}

// Deleting removes a whole folder, so an id that could point elsewhere would be costly. Files are
// placed next to the profile folder and outside the app folder to show that neither is reached.
TEST_F(PlayerListTest, DeletionStaysInsideTheProfileFolder) {
    Middle().LogonPlayer("");
    // Ids that are not the game's never become paths.
    m_Folders.WriteFile("app/keep/file", "kept");
    m_Folders.WriteFile("outside/file", "kept");
    // Some of these would climb out of the folder or name an absolute path. The others only look
    // like ids: no digits, a letter after them, capitals or a minus sign.
    for (const char* id : {"..", "../keep", "plr1/../../keep", "/tmp", "plr", "plr12a", "PLR001", "plr-1"}) {
        SCOPED_TRACE(id);
        Middle().DeletePlayer(id);
        // An empty folder name is how a refused id is reported, so a caller must not join it to a
        // path.
        EXPECT_EQ(Middle().GetPlayerFolder(id), "");
    }
    EXPECT_EQ(Read(AppFile("keep/file")), "kept");
    EXPECT_EQ(Read(m_Folders.Root() + "/outside/file"), "kept");
    EXPECT_TRUE(Exists(AppFile("profile")));
    EXPECT_TRUE(Logged("cMiddle: Player id '../keep' refused: no folder is deleted"));

    // A player folder that is a link goes as a link; its target stays.
    std::filesystem::create_symlink(m_Folders.Root() + "/outside", AppFile("profile/plr005"));
    // Only the link is removed. A deletion that followed it would empty the folder outside, and
    // the file checked below would be gone.
    EXPECT_EQ(Middle().DeletePlayer("plr005"), 0);
    EXPECT_FALSE(Exists(AppFile("profile/plr005")));
    EXPECT_EQ(Read(m_Folders.Root() + "/outside/file"), "kept");
}

TEST_F(PlayerListTest, ListEntriesThatAreNotPlayerIdsAreSkipped) {
    // Bad entries are left out one by one and the good ones after them are still read. The
    // backslash in one id separates folders on some systems, so it is refused like a slash. The
    // list itself is intact, with a correct checksum.
    WriteList(ListFile(3, {{"../../x", "Evil"}, {"plr001", "Ann"}, {"plr1\\..", "B"}, {"plr002", "Bo"}}, "../../x"));
    Restart();
    const std::map<std::string, std::string> expected = {{"plr001", "Ann"}, {"plr002", "Bo"}};
    EXPECT_EQ(Middle().m_PlayerList, expected);
    EXPECT_TRUE(Logged("cMiddle: Player list entry '../../x' skipped: not a player id"));
    // The active id was one of them: the first listed player instead.
    EXPECT_EQ(Middle().GetPlayer()->GetId(), "plr001");
    EXPECT_FALSE(Exists(m_Folders.Root() + "/x"));
}

TEST_F(PlayerListTest, DuplicateNamesGiveTheSmallerId) {
    Middle().NewPlayer("Sam", "");
    Middle().NewPlayer("Sam", "");
    Middle().NewPlayer("Sa", "");
    EXPECT_EQ(Middle().FindPlayerIdByName("Sam"), "plr000");
    EXPECT_EQ(Middle().FindPlayerIdByName("Sa"), "plr002");
    // Names are compared letter for letter: "sam" does not match "Sam", and "Sa" above finds its
    // own player and not the start of "Sam".
    EXPECT_EQ(Middle().FindPlayerIdByName("sam"), "");
    // This name has four bytes, the last a NUL. Compared as a C string it would equal "Sam", so
    // the whole length has to count.
    EXPECT_EQ(Middle().FindPlayerIdByName(std::string("Sam\0", 4)), "");
}

TEST_F(PlayerListTest, LogonWithTheActiveIdSavesNothing) {
    const std::string a = Middle().NewPlayer("A", "");
    const std::string b = Middle().NewPlayer("B", "");
    Middle().LogonPlayer(a);
    const std::string file = AppFile("profile/" + a + "/middle0.dat");
    // With the file gone, a save would bring it back. That makes it visible that logging on the
    // active player again writes nothing.
    std::filesystem::remove(file);
    Middle().LogonPlayer(a);
    EXPECT_FALSE(Exists(file));

    // Another id saves the active player first.
    Data()["gold"] = 5;
    // The gold was only in memory until now. Logging on another player has to save it first, or it
    // would be lost with the old document.
    Middle().LogonPlayer(b);
    EXPECT_TRUE(Logged("cMiddle: Logoff player with id 'plr000'"));
    EXPECT_EQ(Middle().GetPlayer()->GetId(), b);
    cPlayer old(a);
    ASSERT_EQ(old.Load(0), 0);
    EXPECT_EQ(old.GetData()["gold"].asInt(), 5);
}

TEST_F(PlayerListTest, TheLogonLoadsTheLastGameMode) {
    const std::string a = Middle().NewPlayer("A", "");
    // The mode has to be set before the logon, as that is when the data file is chosen.
    m_pGame->m_iLastGameMode = 2;
    Middle().LogonPlayer(a);
    EXPECT_EQ(Middle().GetPlayer()->GetGameMode(), 2);
    EXPECT_EQ(Data()["game_mode"].asString(), "relax");
    // Its name is read from the list; an unlisted player is entered unnamed.
    EXPECT_EQ(Middle().GetPlayer()->GetName(), "A");
    Middle().LogonPlayer("");
    // The order of these three checks matters: GetName() itself enters the unlisted player with an
    // empty name, so the count is 0 before the call and 1 after it.
    EXPECT_EQ(Middle().m_PlayerList.count(Middle().GetPlayer()->GetId()), 0u);
    EXPECT_EQ(Middle().GetPlayer()->GetName(), "");
    EXPECT_EQ(Middle().m_PlayerList.count(Middle().GetPlayer()->GetId()), 1u);
}

TEST_F(PlayerListTest, AMissingListStartsEmptyAndTouchesNothing) {
    // This folder must be left as it is. A missing list is a first start and not damage, so no
    // players are gathered from folders and nothing is moved aside.
    m_Folders.WriteFile("app/profile/plr004/middle0.dat", "x");
    Restart();
    EXPECT_TRUE(Middle().m_PlayerList.empty());
    EXPECT_EQ(Middle().GetPlayer()->GetId(), "plr000");
    EXPECT_EQ(Read(AppFile("profile/plr004/middle0.dat")), "x");
    EXPECT_FALSE(Exists(AppFile("profile.damaged.1")));
    // The list is written only by a later save.
    EXPECT_FALSE(Exists(AppFile("profile/info.dat")));
}

TEST_F(PlayerListTest, ADamagedListIsKeptAsideAndThePlayersAreListedAgainFromTheirFolders) {
    // Three players with saved data (one holding a name), a folder whose
    // data does not read, and one that is not a player's.
    const std::string good = ListFile(9, {{"plr000", "Ann"}, {"plr003", "Bo"}, {"plr007", "Cy"}}, "plr003");
    std::string flipped = good;
    // Byte 9 lies in the player count, after four bytes of checksum and four of the next number.
    // The checksum no longer matches.
    flipped[9] ^= 0x40; // one bit
    std::string hugeCount = good.substr(4);
    // Without the checksum the count is at offset 4. It now claims 1000 players where three
    // follow, and since the checksum is made anew, only a check against the bytes left can refuse
    // it.
    hugeCount.replace(4, 4, Le32(1000));
    const std::string countTooLarge =
        Le32(static_cast<int32_t>(qim::Crc32(hugeCount.data(), hugeCount.size()))) + hugeCount;
    // Drops the checksum and the last three bytes, so the active id claims six characters and has
    // three.
    std::string cut = good.substr(4, good.size() - 4 - 3);
    const std::string shortPayload = Le32(static_cast<int32_t>(qim::Crc32(cut.data(), cut.size()))) + cut;
    struct sCase {
        const char* what;
        std::string bytes;
    };
    const sCase cases[] = {
        {"one bit flipped", flipped},
        {"empty", ""},
        {"shorter than its checksum", good.substr(0, 3)},
        {"one byte cut off", good.substr(0, good.size() - 1)},
        {"count larger than the bytes left", countTooLarge},
        {"fields cut short under a good checksum", shortPayload},
    };
    const std::pair<std::string, int> players[] = {{"plr000", 10}, {"plr003", 30}, {"plr007", 70}};
    // All cases run in one folder and each leaves a copy behind, so the number at the end of the
    // copy's name grows with the cases.
    int n = 0;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        for (const auto& p : players) {
            cPlayer player(p.first);
            // plr003 has data for mode 1 only. Looking just at the files of mode 0 would miss this
            // player.
            player.Load(p.first == "plr003" ? 1 : 0);
            player.GetData()["gold"] = p.second;
            // The name comes back as "Cy" because it is in the player's own data. The two without
            // one are called "Player 1" and "Player 2" in the order of their ids.
            if (p.first == "plr007")
                player.GetData()["name"] = "Cy";
            ASSERT_TRUE(player.Save());
        }
        // One folder has the right name but unreadable data, the other has a name that is no id.
        // Neither may be listed and both must stay.
        m_Folders.WriteFile("app/profile/plr005/middle0.dat", "not a saved game");
        m_Folders.WriteFile("app/profile/notes/middle0.dat", "not a player");
        WriteList(c.bytes);
        Restart();

        EXPECT_EQ(Read(AppFile("profile/info.dat.damaged." + std::to_string(n))), c.bytes);
        EXPECT_TRUE(Logged("is kept as"));
        const std::map<std::string, std::string> expected = {
            {"plr000", "Player 1"}, {"plr003", "Player 2"}, {"plr007", "Cy"}};
        EXPECT_EQ(Middle().m_PlayerList, expected);
        // The damaged list said 9, but the number is worked out again from the folders: the
        // highest id is 7, so the next is 8.
        EXPECT_EQ(Middle().m_iNextPlayerNumber, 8);
        EXPECT_TRUE(Middle().m_bProfileIndexRebuilt);
        EXPECT_FALSE(Middle().m_sStartNotice.empty());
        // The first listed plays, with its data; the others' data is there.
        ASSERT_EQ(Middle().GetPlayer()->GetId(), "plr000");
        EXPECT_EQ(Data()["gold"].asInt(), 10);
        for (const auto& p : players) {
            cPlayer player(p.first);
            ASSERT_EQ(player.Load(p.first == "plr003" ? 1 : 0), 0) << p.first;
            EXPECT_EQ(player.GetData()["gold"].asInt(), p.second);
        }
        EXPECT_EQ(Read(AppFile("profile/plr005/middle0.dat")), "not a saved game");
        EXPECT_EQ(Read(AppFile("profile/notes/middle0.dat")), "not a player");
        // The list was written again at once.
        Restart();
        // The list on disk is good again, so this start does not rebuild it and finds the same
        // names.
        EXPECT_FALSE(Middle().m_bProfileIndexRebuilt);
        EXPECT_EQ(Middle().m_PlayerList, expected);
    }
}

TEST_F(PlayerListTest, ADamagedListWithNoReadablePlayerStartsEmptyAndKeepsEveryFile) {
    m_Folders.WriteFile("app/profile/plr002/middle0.dat", "not a saved game");
    WriteList("damaged");
    // Taken before the start, to compare every file under the profile folder afterwards.
    const auto before = Tree(AppFile("profile"));
    Restart();
    EXPECT_TRUE(Middle().m_PlayerList.empty());
    EXPECT_EQ(Read(AppFile("profile/info.dat.damaged.1")), "damaged");
    EXPECT_EQ(Read(AppFile("profile/plr002/middle0.dat")), "not a saved game");
    // Nobody could be listed again, so there is no notice to show the player.
    EXPECT_TRUE(Middle().m_sStartNotice.empty());
    // A new player never takes the kept folder's id.
    EXPECT_EQ(Middle().GetPlayer()->GetId(), "plr000");
    for (const auto& entry : before) {
        // info.dat is left out because it was set aside under another name, where its bytes were
        // checked above. Folders have no content to compare.
        if (entry.first != "info.dat" && entry.second != "<dir>") {
            EXPECT_EQ(Read(AppFile("profile/" + entry.first)), entry.second) << entry.first;
        }
    }
}

TEST_F(PlayerListTest, AnActiveIdThatIsNotListedFallsBackToTheFirstListedPlayer) {
    // Ids are matched as whole texts, so "plr0001" does not stand for plr001 although the number
    // is the same.
    for (const char* active : {"plr009", "", "../x", "plr0001"}) {
        SCOPED_TRACE(active);
        WriteList(ListFile(5, {{"plr001", "Ann"}, {"plr004", "Bo"}}, active));
        Restart();
        ASSERT_NE(Middle().GetPlayer(), nullptr);
        EXPECT_EQ(Middle().GetPlayer()->GetId(), "plr001");
        // Still two entries: falling back must not add the unknown id to the list.
        EXPECT_EQ(Middle().m_PlayerList.size(), 2u);
    }
}

TEST_F(PlayerListTest, TheDecoderAcceptsTrailingBytesAndRejectsHighBitLengths) {
    // The decoder gets the payload alone, so the four checksum bytes are cut off first.
    const std::string good = ListFile(1, {{"plr000", "A"}}, "plr000").substr(4);
    qim::cByteStream trailing;
    trailing.WriteBytes((good + "xyz").data(), good.size() + 3);
    sProfileIndex index;
    EXPECT_TRUE(DecodeProfileIndex(trailing, index, nullptr));
    EXPECT_EQ(index.m_sActiveId, "plr000");

    std::string bad = good;
    // The length is the two bytes after the next number and the count. With the high bit set, 6
    // becomes 0x8006, which is 32774 or, read as signed, a negative number. Either way it must be
    // refused and not used to read on.
    bad[9] = static_cast<char>(0x80); // the first id's length with its high bit
    qim::cByteStream high;
    high.WriteBytes(bad.data(), bad.size());
    EXPECT_FALSE(DecodeProfileIndex(high, index, nullptr));
}

} // namespace

namespace {

TEST_F(PlayerListTest, TemporariesLeftByASaveThatDidNotEndAreRemovedAtStartAndNothingElse) {
    const std::string id = Middle().NewPlayer("Ann", "");
    Middle().LogonPlayer(id);
    // A good list is saved before the leftovers are placed, so the new start reads it normally and
    // the same player is active at the end.
    Middle().SaveProfileIndex();
    // A leftover has the name of a file the game saves, a dot, exactly eight letters or digits and
    // ".tmp". It must also lie in the folder where that file belongs.
    const char* const stale[] = {"profile/info.dat.a1B2c3D4.tmp", "profile/plr000/middle0.dat.ZZZZZZZZ.tmp",
                                 "profile/plr000/middle2.dat.00000000.tmp", "conf/settings.lua.abcdefgh.tmp"};
    // Each name misses the pattern in one way: seven or nine characters, a dash among them, a file
    // the game does not save, a folder that is no player's, or more text after ".tmp". These may
    // belong to the user and must stay.
    const char* const kept[] = {"profile/info.dat.a1B2c3D.tmp",
                                "profile/info.dat.a1B2c3D45.tmp",
                                "profile/notes.tmp",
                                "profile/plr000/middle0.dat.a-b2c3d4.tmp",
                                "profile/plr000/photo.png.abcdefgh.tmp",
                                "profile/plr000/middle0.dat.bad",
                                "profile/other/middle0.dat.abcdefgh.tmp",
                                "conf/settings.lua.abcdefgh.tmp.keep",
                                "keep.abcdefgh.tmp"};
    for (const char* name : stale)
        m_Folders.WriteFile(std::string("app/") + name, "half");
    for (const char* name : kept)
        m_Folders.WriteFile(std::string("app/") + name, "mine");
    Restart();
    for (const char* name : stale) {
        EXPECT_FALSE(Exists(AppFile(name))) << name;
        // Each removal is logged with the file's name. The part after the last slash is looked
        // for, so the check does not depend on how the folder is written.
        EXPECT_TRUE(Logged(std::string(name).substr(std::string(name).rfind('/') + 1))) << name;
    }
    for (const char* name : kept)
        EXPECT_EQ(Read(AppFile(name)), "mine") << name;
    EXPECT_EQ(Middle().GetPlayer()->GetId(), id);
}

} // namespace
