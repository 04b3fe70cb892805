// The player list of the application object: creating, deleting and logging
// on players, and the list file.

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "app/middle.h"
#include "app/player.h"
#include "app/profile_index.h"
#include "app/stale_temporaries.h"
#include "engine/binary_file.h"
#include "engine/file_system.h"
#include "engine/format.h"
#include "engine/game.h"
#include "engine/log.h"
#include "platform/host/files.h"

namespace {

const char kSender[] = "cMiddle";
const char kProfileFolder[] = "{AppPath}/profile/";
const char kProfileIndexFile[] = "{AppPath}/profile/info.dat";
// Where a damaged list goes: the first free number from 1.
const char kDamagedIndexFormat[] = "{AppPath}/profile/info.dat.damaged.%i";
// Bounds the search for a free name; when all are taken, the damaged list is not moved and an
// error is logged.
const int kMaxDamagedFiles = 10000;

} // namespace

// The id becomes part of a path that DeletePlayer hands to DeleteFolder, so only an id that passes
// IsValidPlayerId gets a folder. Callers must take "" as a refusal, not as a path.
std::string cMiddle::GetPlayerFolder(const std::string& id) {
    if (!IsValidPlayerId(id))
        return std::string();
    return AppendBackslash(kProfileFolder + id);
}

// Id order is the order of text, not of numbers: of two players with the same name, "plr1000" is
// found before "plr999".
std::string cMiddle::FindPlayerIdByName(const std::string& name) {
    for (const auto& entry : m_PlayerList)
        if (entry.second == name)
            return entry.first;
    return std::string();
}

// Each number tried is used up, whether or not its id is free. With the next number at 3, "plr003"
// listed and a folder left for "plr004", the result is "plr005" and the next number becomes 6.
std::string cMiddle::TakeNewPlayerId() {
    for (;;) {
        // A negative number, which a list file could bring in, would put a minus sign into the id.
        if (m_iNextPlayerNumber < 0)
            m_iNextPlayerNumber = 0;
        // The increment below would overflow here, so the last number is never given out and the
        // caller gets an empty id.
        if (m_iNextPlayerNumber == INT32_MAX) {
            qim::Log(kSender, QIM_LOG_ERROR, "No player number is left for a new player");
            return std::string();
        }
        const std::string id = qim::Format("plr%03i", m_iNextPlayerNumber);
        ++m_iNextPlayerNumber;
        // A folder of that name may have outlived its list (a list moved
        // aside, a save cut short): its files are never taken over.
        if (m_PlayerList.count(id) != 0 || (m_pPlayer && m_pPlayer->GetId() == id) ||
            qim::FileExists(qim::cPath(GetPlayerFolder(id))))
            continue;
        return id;
    }
}

int cMiddle::SaveProfileIndex() {
    sProfileIndex index;
    index.m_iNextNumber = m_iNextPlayerNumber;
    index.m_Players = m_PlayerList;
    // Without an active player the stored id stays empty, and LoadPlayers then falls back to the
    // first listed player.
    if (m_pPlayer)
        index.m_sActiveId = m_pPlayer->GetId();
    const qim::cByteStream payload = EncodeProfileIndex(index);
    const qim::cPath path(kProfileIndexFile);
    const int result = qim::WriteBinaryFile(&payload, path, true);
    if (result != qim::FILE_RESULT_OK)
        qim::Log(kSender, QIM_LOG_WARNING, "Cannot write %s: it is left as it was", path.GetFullPath());
    return result;
}

std::string cMiddle::NewPlayer(const std::string& name, const std::string& mode) {
    // This object lives only for this call, to obtain an id and write the first data. The player
    // is played only once LogonPlayer is called with the returned id.
    cPlayer player("");
    const std::string id = player.GetId();
    // Without a valid id nothing is listed or saved, and the caller gets "".
    if (!IsValidPlayerId(id))
        return std::string();
    m_PlayerList[id] = name;
    ProfileMember(player.GetData(), "show_train") = true;
    if (!mode.empty())
        ProfileMember(player.GetData(), "game_mode") = mode;
    player.Save();
    SaveProfileIndex();
    return id;
}

int cMiddle::DeletePlayer(const std::string& id) {
    if (!m_pPlayer) {
        qim::Log(kSender, QIM_LOG_INFO, "Active player not found. Delete '%s' canceled.", id);
        return 1;
    }
    // The active player's object is still in use and would be saved again later, so another player
    // must log on before this one can be deleted.
    if (id == m_pPlayer->GetId()) {
        qim::Log(kSender, QIM_LOG_INFO, "Can't delete active player: %s", id);
        return 2;
    }
    if (!id.empty()) {
        const std::string folder = GetPlayerFolder(id);
        // Only the folder is spared for a refused id; its list entry is still removed below, so an
        // odd entry can be got rid of.
        if (folder.empty())
            qim::Log(kSender, QIM_LOG_WARNING, "Player id '%s' refused: no folder is deleted", id);
        else
            qim::DeleteFolder(qim::cPath(folder));
    }
    m_PlayerList.erase(id);
    // A copy waiting for its save must go too, or the next successful save would write the deleted
    // player's data again.
    m_vUnsavedPlayers.erase(std::remove_if(m_vUnsavedPlayers.begin(), m_vUnsavedPlayers.end(),
                                           [&id](const std::unique_ptr<cPlayer>& p) { return p->GetId() == id; }),
                            m_vUnsavedPlayers.end());
    SaveProfileIndex();
    qim::Log(kSender, QIM_LOG_INFO, "Player '%s' is deleted", id);
    return 0;
}

// The outgoing player is saved first, then the wanted one is taken from the players kept unsaved
// or created, and its data loaded. m_pPlayer owns the active player, and each path below hands
// that ownership on exactly once.
int cMiddle::LogonPlayer(const std::string& id) {
    std::string wanted = id;
    if (!wanted.empty() && !IsValidPlayerId(wanted)) {
        qim::Log(kSender, QIM_LOG_WARNING, "Player id '%s' refused", wanted);
        // There is always an active player: without one, a new one.
        if (m_pPlayer)
            return 0;
        wanted.clear();
    }
    if (m_pPlayer) {
        // Logging on the active player again changes nothing: its data is neither saved nor read
        // again.
        if (m_pPlayer->GetId() == wanted)
            return 0;
        qim::Log(kSender, QIM_LOG_INFO, "Logoff player with id '%s'", m_pPlayer->GetId());
        // A player without a valid id has no folder to be saved in, so keeping it for a later save
        // would be pointless; it is freed even when the save fails.
        if (m_pPlayer->Save() || !IsValidPlayerId(m_pPlayer->GetId())) {
            delete m_pPlayer;
        } else {
            qim::Log(kSender, QIM_LOG_WARNING, "The data of '%s' is kept until it can be saved", m_pPlayer->GetId());
            // The vector's unique_ptr takes over the object, so m_pPlayer must not delete it from
            // here on.
            m_vUnsavedPlayers.emplace_back(m_pPlayer);
        }
        m_pPlayer = nullptr;
    }
    // A player whose data still waits for its save comes back with it.
    for (auto kept = m_vUnsavedPlayers.begin(); kept != m_vUnsavedPlayers.end() && !wanted.empty(); ++kept) {
        if ((*kept)->GetId() == wanted) {
            // release() has to come before the erase, which would otherwise destroy the player
            // just made active. The loop must then stop, because the erase invalidates its
            // iterator.
            m_pPlayer = kept->release();
            m_vUnsavedPlayers.erase(kept);
            break;
        }
    }
    if (!m_pPlayer)
        m_pPlayer = new cPlayer(wanted);
    // The result is for the menu's start in a mode; here a missing or damaged
    // file just leaves the player with empty data.
    m_pPlayer->Load(qim::g_pGame ? qim::g_pGame->m_iLastGameMode : 0);
    qim::Log(kSender, QIM_LOG_INFO, "Logon player with id '%s'", m_pPlayer->GetId());
    return 0;
}

// There are three outcomes: no list file gives false and an empty list; a damaged one is moved
// aside and rebuilt, true if a player was found; a readable one is taken over as it is.
bool cMiddle::LoadProfileIndex(std::string& activeId) {
    m_PlayerList.clear();
    m_iNextPlayerNumber = 0;
    activeId.clear();

    const qim::cPath path(kProfileIndexFile);
    // A symbolic link counts as a list even when FileExists does not find it, so it goes the way
    // of a damaged list and is not mistaken for a first start.
    if (!qim::FileExists(path) && !plat::IsSymbolicLink(path.GetFullPath())) {
        // The first start: nothing to read, nothing to keep.
        if (!qim::FolderExists(qim::cPath(kProfileFolder)))
            qim::CreateFolder(kProfileFolder);
        return false;
    }
    qim::cByteStream payload;
    const int read = qim::ReadFileBuffer(&payload, path, true);
    sProfileIndex index;
    std::vector<std::string> skipped;
    if (read != qim::FILE_RESULT_OK || !DecodeProfileIndex(payload, index, &skipped)) {
        // When the read succeeded but the decoding failed, the log shows FILE_RESULT_EMPTY, since
        // the read's own result would say that all went well.
        qim::Log(kSender, QIM_LOG_WARNING, "The player list %s cannot be read (%i)", path.GetFullPath(),
                 read != qim::FILE_RESULT_OK ? read : qim::FILE_RESULT_EMPTY);
        // Moved before anything else, because LoadPlayers writes the rebuilt list under this same
        // name.
        MoveDamagedProfileIndex();
        return RebuildProfileIndex(activeId);
    }
    // One bad entry does not make the whole list damaged; it is dropped from memory and so from
    // the file at the next save.
    for (const std::string& id : skipped)
        qim::Log(kSender, QIM_LOG_WARNING, "Player list entry '%s' skipped: not a player id", id);
    m_PlayerList.swap(index.m_Players);
    m_iNextPlayerNumber = index.m_iNextNumber;
    // This id may name a player who is not in the list; LoadPlayers checks that.
    activeId = index.m_sActiveId;
    return true;
}

void cMiddle::MoveDamagedProfileIndex() {
    const std::string from = qim::cPath(kProfileIndexFile).GetFullPath();
    std::string to;
    // The loop ends at the first free number: with ".1" and ".2" present the list becomes
    // "info.dat.damaged.3". Links are tested as well, so that the rename does not land on one.
    for (int n = 1; n <= kMaxDamagedFiles && to.empty(); ++n) {
        const qim::cPath candidate(qim::Format(kDamagedIndexFormat, n));
        if (!qim::FileExists(candidate) && !plat::IsSymbolicLink(candidate.GetFullPath()))
            to = candidate.GetFullPath();
    }
    if (!to.empty() && plat::RenameFile(from, to) == 0)
        qim::Log(kSender, QIM_LOG_WARNING, "The damaged player list %s is kept as %s", from, to);
    else
        qim::Log(kSender, QIM_LOG_ERROR, "The damaged player list %s cannot be moved aside", from);
}

bool cMiddle::RebuildProfileIndex(std::string& activeId) {
    // Every player folder whose data still reads is listed again, in id
    // order; the players' files stay where they are.
    const qim::cPath folder(kProfileFolder);
    std::vector<std::string> ids;
    plat::FindData entry;
    const intptr_t search = plat::FindFirst(folder.GetFullPath() + "*", entry);
    if (search != -1) {
        do {
            // The ids are only collected here; the players' data is read after the search is
            // closed.
            if (entry.isDirectory && IsValidPlayerId(entry.name))
                ids.push_back(entry.name);
        } while (plat::FindNext(search, entry));
        plat::FindClose(search);
    }
    int32_t highest = -1;
    for (const std::string& id : ids) {
        std::string name;
        bool readable = false;
        // A player's data depends on the game mode, so one readable mode is enough to list the
        // player, and the name comes from that mode alone. Each try uses a fresh object, so a
        // failed load leaves nothing behind for the next.
        for (int mode = 0; mode <= 2 && !readable; ++mode) {
            cPlayer probe(id);
            if (probe.Load(mode) != qim::FILE_RESULT_OK)
                continue;
            readable = true;
            const Json::Value& stored = probe.GetData()["name"];
            // A missing name reads as a null value, and asString() throws for an object or an
            // array, so the type is tested first.
            if (stored.isString())
                name = stored.asString();
        }
        if (!readable) {
            qim::Log(kSender, QIM_LOG_WARNING, "Player folder '%s' holds no readable data: it is not listed", id);
            continue;
        }
        // The number counts the players listed so far and has nothing to do with the id: after two
        // listed players, a nameless "plr007" becomes "Player 3".
        if (name.empty())
            name = qim::Format("Player %i", static_cast<int>(m_PlayerList.size()) + 1);
        m_PlayerList[id] = name;
        highest = std::max(highest, PlayerIdNumber(id));
        qim::Log(kSender, QIM_LOG_WARNING, "Player '%s' listed again as '%s'", id, name);
    }
    // m_bProfileIndexRebuilt stays false here, so LoadPlayers sets no notice. The next number
    // stays 0, and TakeNewPlayerId steps over the folders that are still there.
    if (m_PlayerList.empty()) {
        qim::Log(kSender, QIM_LOG_WARNING, "No player could be listed again: the game starts with no players");
        if (!qim::FolderExists(folder))
            qim::CreateFolder(kProfileFolder);
        return false;
    }
    // The stored next number was lost with the list, so it is taken from the highest id: "plr000"
    // and "plr004" give 5. At INT32_MAX adding 1 would overflow, and TakeNewPlayerId refuses that
    // number.
    m_iNextPlayerNumber = highest < INT32_MAX ? highest + 1 : INT32_MAX;
    // Who was active was lost as well, so the first player in id order is chosen.
    activeId = m_PlayerList.begin()->first;
    m_bProfileIndexRebuilt = true;
    return true;
}

void cMiddle::LoadPlayers() {
    RemoveStaleTemporaries();
    std::string activeId;
    m_bProfileIndexRebuilt = false;
    // The result is not needed: without a list the active id stays empty, and LogonPlayer then
    // starts a new player.
    LoadProfileIndex(activeId);
    qim::Log(kSender, QIM_LOG_INFO, "Found %i Player profiles", static_cast<int>(m_PlayerList.size()));
    // The active id must be one of the list's; else the first listed player
    // plays, never a new unnamed one beside them.
    if (!m_PlayerList.empty() && m_PlayerList.count(activeId) == 0) {
        qim::Log(kSender, QIM_LOG_WARNING, "The active player '%s' is not listed: '%s' plays", activeId,
                 m_PlayerList.begin()->first);
        activeId = m_PlayerList.begin()->first;
    }
    qim::Log(kSender, QIM_LOG_INFO, "Switch to player '%s'", activeId);
    LogonPlayer(activeId);
    if (m_bProfileIndexRebuilt) {
        // Saved only after the logon, because SaveProfileIndex takes the active id from m_pPlayer.
        SaveProfileIndex();
        m_sStartNotice = "PlayerListRebuilt";
    }
}
