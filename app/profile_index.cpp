/*
 * Turns the player list into bytes and back, and holds the rule for which texts count as player
 * ids. Encoding writes the fields as they stand. Decoding reads them in the same order, checks
 * each against the bytes left before taking it, and fills the caller's index only after the whole
 * payload has been read. PlayerIdNumber is the one parser behind both the validity check and the
 * repair of the next number.
 */
#include "app/profile_index.h"

#include <climits>

namespace {

const char kIdPrefix[] = "plr";
const size_t kIdPrefixLength = 3;
const size_t kMaxIdDigits = 10;

// A whole string, or false when what remains cannot hold it.
bool ReadWholeString(qim::cByteStream& stream, std::string& text) {
    if (stream.GetRemaining() < 2)
        return false;
    const std::vector<uint8_t>& bytes = stream.GetData();
    const size_t pos = static_cast<size_t>(stream.GetReadPos());
    // Peeks at the length, low byte first (05 01 is 261), without moving the read position,
    // because ReadString takes the length from the stream itself.
    const size_t length = size_t(bytes[pos]) | size_t(bytes[pos + 1]) << 8;
    // The writer never sets the high bit; the reader would take it as empty.
    if (length & 0x8000u || stream.GetRemaining() - 2 < length)
        return false;
    text = stream.ReadString();
    return true;
}

bool ReadWholeInt(qim::cByteStream& stream, int32_t& value) {
    if (stream.GetRemaining() < 4)
        return false;
    value = stream.ReadInt();
    return true;
}

} // namespace

int32_t PlayerIdNumber(const std::string& id) {
    if (id.size() <= kIdPrefixLength || id.size() > kIdPrefixLength + kMaxIdDigits ||
        id.compare(0, kIdPrefixLength, kIdPrefix) != 0)
        return -1;
    int64_t number = 0;
    for (size_t i = kIdPrefixLength; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9')
            return -1;
        number = number * 10 + (id[i] - '0');
    }
    // The largest id accepted is "plr2147483646", so one more than an id's number still fits
    // int32. Leading zeros are dropped here: "plr7" and "plr007" both give 7, though they are
    // different keys in the player map.
    return number < INT32_MAX ? static_cast<int32_t>(number) : -1;
}

bool IsValidPlayerId(const std::string& id) { return PlayerIdNumber(id) >= 0; }

std::string AppendBackslash(const std::string& text) { return text + "\\"; }

qim::cByteStream EncodeProfileIndex(const sProfileIndex& index) {
    qim::cByteStream stream;
    stream.WriteInt(index.m_iNextNumber);
    stream.WriteInt(static_cast<int32_t>(index.m_Players.size()));
    for (const auto& entry : index.m_Players) {
        stream.WriteString(entry.first);
        stream.WriteString(entry.second);
    }
    stream.WriteString(index.m_sActiveId);
    return stream;
}

bool DecodeProfileIndex(qim::cByteStream& payload, sProfileIndex& index, std::vector<std::string>* skipped) {
    // Emptied first, so a false return leaves defaults and not the caller's old list. Ids already
    // added to skipped stay there.
    index = sProfileIndex();
    payload.SetReadPos(0);
    int32_t next = 0;
    int32_t count = 0;
    if (!ReadWholeInt(payload, next) || !ReadWholeInt(payload, count) || count < 0)
        return false;
    // Every entry takes at least its two string lengths.
    if (static_cast<size_t>(count) > payload.GetRemaining() / 4)
        return false;

    std::map<std::string, std::string> players;
    int32_t highest = -1;
    for (int32_t i = 0; i < count; ++i) {
        std::string id, name;
        if (!ReadWholeString(payload, id) || !ReadWholeString(payload, name))
            return false;
        const int32_t number = PlayerIdNumber(id);
        if (number < 0) {
            if (skipped)
                skipped->push_back(id);
            continue;
        }
        if (number > highest)
            highest = number;
        // A repeated id keeps the last name read.
        players[id] = name;
    }
    std::string active;
    if (!ReadWholeString(payload, active))
        return false;
    const int32_t activeNumber = PlayerIdNumber(active);
    if (activeNumber < 0 && !active.empty()) {
        if (skipped)
            skipped->push_back(active);
        active.clear();
    }
    // The active id counts even when no entry has it.
    if (activeNumber > highest)
        highest = activeNumber;

    // A number the constructor could not increment, or one that would hand
    // out an id already taken, starts above the highest id instead.
    if (next < 0 || next == INT32_MAX || next <= highest)
        next = highest + 1;

    // With ids plr3 and plr7 and a stored number of 5, the highest is 7 and next becomes 8. With
    // no ids and a stored -2 it becomes -1 + 1 = 0.
    index.m_iNextNumber = next;
    index.m_Players.swap(players);
    index.m_sActiveId = active;
    return true;
}
