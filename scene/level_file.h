#pragma once

// The level file: one binary format for every scene (the levels, the level
// maps, the menu backdrop, the comics). Little-endian throughout; strings are
// a 16-bit byte count and UTF-8 bytes.
//
//   header  int32 version, string level name, int32 last object id,
//           int32 object count (read as unsigned)
//   entry   int32 type id, int32 object id, then the record of the class:
//           - the road (18): int32 point count n, n x (float32 x, float32 y),
//             int32 layer
//           - the fly decor (6): the ObjectRecord, float32 anchor x, anchor y
//           - every other class: the ObjectRecord
//
// Entries come in layer order (0 first) and list order within a layer: the
// drawing order, restored by loading. A scene widget reads and writes this
// through its factory and its objects (cBaseWidget::LoadLevel, SaveLevel);
// the functions here read and write the same bytes as plain data, for tools
// and tests, and the object classes use their record parts.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/byte_stream.h"
#include "engine/math2d.h"
#include "scene/object.h"

// What the program writes.
const int32_t kLevelFileVersion = 301;
// Files of this version or older were laid out for a narrower screen: a
// level scene moves every object this far right after loading them.
const int32_t kLastNarrowLevelVersion = 300;
const float kNarrowLevelShiftX = 171.0f;
// Levels are named by 600 plus their index: "600" to "669"; above "649"
// are the extra levels.
const int32_t kFirstLevelNumber = 600;
const int32_t kLevelCount = 70;
const int32_t kLastMainLevelNumber = 649;

// "600" for index 0.
std::string MakeLevelName(int index);

struct LevelFileHeader {
    int32_t m_iVersion = kLevelFileVersion;
    std::string m_sLevelName;
    int32_t m_iLastObjectId = 0;
    uint32_t m_uObjectCount = 0;
};

void WriteLevelFileHeader(qim::cByteStream& stream, const LevelFileHeader& header);
// Missing bytes read as zero.
void ReadLevelFileHeader(qim::cByteStream& stream, LevelFileHeader& header);

// The road's record. Reading answers false, with nothing read beyond the
// count, when the count is negative or more points than the bytes left can
// hold: a damaged file must not make the reader allocate for it.
void WriteRoadRecord(qim::cByteStream& stream, const std::vector<qim::vec2>& points, int32_t layer);
bool ReadRoadRecord(qim::cByteStream& stream, std::vector<qim::vec2>& points, int32_t& layer);

// What the fly decor appends to its ObjectRecord.
void WriteFlyDecorAnchor(qim::cByteStream& stream, const qim::vec2& anchor);
void ReadFlyDecorAnchor(qim::cByteStream& stream, qim::vec2& anchor);

// One entry as plain data: the record that its type uses is filled, the
// others keep their defaults.
struct LevelFileEntry {
    int32_t m_iType = OBJECT_TYPE_OBJECT;
    int32_t m_iObjectId = 0;
    ObjectRecord m_Record;                // every type but the road
    qim::vec2 m_Anchor = {0.0f, 0.0f};    // the fly decor
    std::vector<qim::vec2> m_vRoadPoints; // the road
    int32_t m_iRoadLayer = 4;             // the road
};

struct LevelFileContents {
    LevelFileHeader m_Header;
    std::vector<LevelFileEntry> m_vEntries;
};

void WriteLevelFileEntry(qim::cByteStream& stream, const LevelFileEntry& entry);
// Empties the stream and writes the header, with the number of entries as
// the object count, and the entries in the order given.
void WriteLevelFile(qim::cByteStream& stream, const LevelFileContents& contents);

enum LevelFileReadResult : int32_t {
    LEVEL_FILE_COMPLETE = 0,
    // A type id that no class has (0 for a truncated file): reading stopped
    // before that entry.
    LEVEL_FILE_UNKNOWN_TYPE = 1,
    // A record that cannot be what it claims (a road with more points than
    // bytes, a record cut short by the end of the file): reading stopped
    // with that entry left out.
    LEVEL_FILE_DAMAGED_RECORD = 2,
};

// From the start of the stream. The entries read before a stop are kept;
// the stop's type id goes to stopType when given. The count in the header is
// the one the file states.
LevelFileReadResult ReadLevelFile(qim::cByteStream& stream, LevelFileContents& contents, int32_t* stopType = nullptr);
