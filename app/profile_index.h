#pragma once

// The player list file "{AppPath}/profile/info.dat": after its checksum, the
// next player number (int32), the entry count (int32), the entries in id
// order (id, display name) and the active player's id, strings as a 16-bit
// length and their bytes.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/byte_stream.h"

// The list as the file holds it.
struct sProfileIndex {
    int32_t m_iNextNumber = 0;
    std::map<std::string, std::string> m_Players;
    std::string m_sActiveId;
};

// A player id names a folder, so only what the game makes is accepted:
// "plr" and 1 to 10 decimal digits whose number is below INT32_MAX.
bool IsValidPlayerId(const std::string& id);
// The number of a valid id ("plr007" -> 7); -1 for any other text.
int32_t PlayerIdNumber(const std::string& id);

std::string AppendBackslash(const std::string& text);

// The payload of the file (what the checksum covers).
qim::cByteStream EncodeProfileIndex(const sProfileIndex& index);

// Reads a payload from its start. False when it is damaged: a field cut
// short, a negative count or one larger than the bytes left could hold, a
// string longer than what remains. Entries whose id is not a player id are
// left out (their ids go to skipped), and so is such an active id; the next
// number is raised above every id kept, so that no new player can take an
// existing one's id (a negative number, or one that cannot grow, is
// repaired the same way).
bool DecodeProfileIndex(qim::cByteStream& payload, sProfileIndex& index, std::vector<std::string>* skipped);
