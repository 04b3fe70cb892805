/*
 * Reads and writes levels in one byte layout along two paths. ReadLevelFile and WriteLevelFile
 * handle a level as plain data, while LoadLevel and SaveLevel go through live objects that read
 * and write their own records; both share the header functions, so a change of layout has to reach
 * both. Records carry no length, so a reader cannot skip a bad one and stops there. LoadLevel only
 * creates the objects; PrepareLevel links nodes to their parents afterwards, once they are all
 * present.
 */
#include "scene/level_file.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/str_utils.h"
#include "scene/node.h"
#include "scene/scene_widget.h"

using qim::cByteStream;
using qim::vec2;

namespace {

const char* const kLoadSender = "cBaseWidget::LoadLevel";

// Two separate reads fix the order x, then y; as arguments of one call their order of evaluation
// would be open.
vec2 ReadPoint(cByteStream& stream) {
    vec2 p{0.0f, 0.0f};
    stream.ReadFloat(&p.x);
    stream.ReadFloat(&p.y);
    return p;
}

void WritePoint(cByteStream& stream, const vec2& p) {
    stream.WriteFloat(&p.x);
    stream.WriteFloat(&p.y);
}

} // namespace

// Index 12 gives "612"; the index is not checked against kLevelCount.
std::string MakeLevelName(int index) { return std::to_string(kFirstLevelNumber + index); }

void WriteLevelFileHeader(cByteStream& stream, const LevelFileHeader& header) {
    stream.WriteInt(header.m_iVersion);
    stream.WriteString(header.m_sLevelName);
    stream.WriteInt(header.m_iLastObjectId);
    stream.WriteInt(static_cast<int32_t>(header.m_uObjectCount));
}

void ReadLevelFileHeader(cByteStream& stream, LevelFileHeader& header) {
    header.m_iVersion = stream.ReadInt();
    header.m_sLevelName = stream.ReadString();
    header.m_iLastObjectId = stream.ReadInt();
    header.m_uObjectCount = static_cast<uint32_t>(stream.ReadInt());
}

void WriteRoadRecord(cByteStream& stream, const std::vector<vec2>& points, int32_t layer) {
    stream.WriteInt(static_cast<int32_t>(points.size()));
    for (const vec2& p : points)
        WritePoint(stream, p);
    stream.WriteInt(layer);
}

bool ReadRoadRecord(cByteStream& stream, std::vector<vec2>& points, int32_t& layer) {
    points.clear();
    const int32_t count = stream.ReadInt();
    // A point takes 8 bytes, so a count of 3 with 20 bytes left is refused. The product is taken
    // in 64 bits because a count of 536870912 would wrap to 0 in 32. The layer is not part of the
    // check: if only the points fit, it is read past the end, which the callers find through
    // ReadPastEnd.
    if (count < 0 || static_cast<uint64_t>(count) * 8u > stream.GetRemaining())
        return false;
    points.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        points.push_back(ReadPoint(stream));
    layer = stream.ReadInt();
    return true;
}

void WriteFlyDecorAnchor(cByteStream& stream, const vec2& anchor) { WritePoint(stream, anchor); }

void ReadFlyDecorAnchor(cByteStream& stream, vec2& anchor) { anchor = ReadPoint(stream); }

void WriteLevelFileEntry(cByteStream& stream, const LevelFileEntry& entry) {
    stream.WriteInt(entry.m_iType);
    stream.WriteInt(entry.m_iObjectId);
    // A road has no ObjectRecord, so its entry ends here.
    if (entry.m_iType == OBJECT_TYPE_ROAD) {
        WriteRoadRecord(stream, entry.m_vRoadPoints, entry.m_iRoadLayer);
        return;
    }
    entry.m_Record.Write(stream);
    if (entry.m_iType == OBJECT_TYPE_FLY_DECOR)
        WriteFlyDecorAnchor(stream, entry.m_Anchor);
}

void WriteLevelFile(cByteStream& stream, const LevelFileContents& contents) {
    stream.Clear();
    // A copy, so the caller's contents keep the count they were read with: a file that claimed 10
    // entries and gave 4 is written with a count of 4.
    LevelFileHeader header = contents.m_Header;
    header.m_uObjectCount = static_cast<uint32_t>(contents.m_vEntries.size());
    WriteLevelFileHeader(stream, header);
    for (const LevelFileEntry& entry : contents.m_vEntries)
        WriteLevelFileEntry(stream, entry);
}

// stopType is written only when reading stops early; a complete read leaves it as the caller set
// it.
LevelFileReadResult ReadLevelFile(cByteStream& stream, LevelFileContents& contents, int32_t* stopType) {
    contents = LevelFileContents();
    stream.SetReadPos(0);
    ReadLevelFileHeader(stream, contents.m_Header);
    // Every entry takes at least eight bytes and a truncated one reads type
    // 0, so the loop ends with the data whatever count the file claims.
    for (uint32_t i = 0; i < contents.m_Header.m_uObjectCount; ++i) {
        LevelFileEntry entry;
        entry.m_iType = stream.ReadInt();
        entry.m_iObjectId = stream.ReadInt();
        // Checked before the record is read, since the type decides which record follows.
        if (GetObjectTypeName(entry.m_iType)[0] == '\0') {
            if (stopType)
                *stopType = entry.m_iType;
            return LEVEL_FILE_UNKNOWN_TYPE;
        }
        if (entry.m_iType == OBJECT_TYPE_ROAD) {
            if (!ReadRoadRecord(stream, entry.m_vRoadPoints, entry.m_iRoadLayer)) {
                if (stopType)
                    *stopType = entry.m_iType;
                return LEVEL_FILE_DAMAGED_RECORD;
            }
        } else {
            entry.m_Record.Read(stream);
            if (entry.m_iType == OBJECT_TYPE_FLY_DECOR)
                ReadFlyDecorAnchor(stream, entry.m_Anchor);
        }
        // Cut inside the record: its missing bytes read as zeros.
        if (stream.ReadPastEnd()) {
            if (stopType)
                *stopType = entry.m_iType;
            return LEVEL_FILE_DAMAGED_RECORD;
        }
        // Reached only after every check, so the contents hold whole entries alone.
        contents.m_vEntries.push_back(entry);
    }
    return LEVEL_FILE_COMPLETE;
}

void cBaseWidget::InitLevel(const std::string& name) {
    m_sLevelName = name;
    // LoadLevel calls this right after clearing, before any record is read. The background is
    // looked up for calls on a scene that already has one: setting its own kind again makes it
    // apply that kind anew. With several backgrounds none is touched.
    const ObjectList backs = FindObjectsByType(OBJECT_TYPE_BACK, -1);
    if (backs.size() > 1)
        qim::Log("cBaseWidget", QIM_LOG_WARNING, "More than one backgrounds found on the level: %s", m_sLevelName);
    else if (backs.size() == 1)
        backs.front()->SetKind(backs.front()->GetKind());
}

// The version is returned even when loading stopped early; m_sLoadFault, empty after a whole load,
// tells the two apart. Objects loaded before the stop stay in the scene.
int32_t cBaseWidget::LoadLevel(cByteStream& stream) {
    ClearLevel();
    stream.SetReadPos(0);
    LevelFileHeader header;
    ReadLevelFileHeader(stream, header);
    InitLevel(header.m_sLevelName);
    m_iLastObjectId = header.m_iLastObjectId;
    m_sLoadFault.clear();
    // No allocation by the count: a truncated entry reads type 0 and stops.
    for (uint32_t i = 0; i < header.m_uObjectCount; ++i) {
        // Tells a missing entry from one with a bad type. Records are counted from 1 in the
        // messages: a file that claims 10 and ends after 4 reports record 5 of 10.
        if (stream.GetRemaining() == 0) {
            m_sLoadFault = qim::Format("the file ends before object record %u of %u", i + 1, header.m_uObjectCount);
            break;
        }
        const int32_t type = stream.ReadInt();
        const int32_t id = stream.ReadInt();
        // Virtual, so a derived scene can add types of its own, as cLevelWidget does for the
        // highlight and the road.
        cObject* object = CreateObject(type, id);
        if (!object) {
            qim::Log(kLoadSender, QIM_LOG_WARNING, "Invalid object type: %i", type);
            m_sLoadFault = qim::Format("object record %u of %u refused (type %i)", i + 1, header.m_uObjectCount, type);
            break;
        }
        // The object already exists when its record is refused, and nothing here removes it,
        // whereas ReadLevelFile leaves such an entry out.
        if (!object->Load(stream, header.m_iVersion)) {
            qim::Log(kLoadSender, QIM_LOG_WARNING, "Can't load object. Object type: %i, version: %i", type,
                     header.m_iVersion);
            m_sLoadFault = qim::Format("object record %u of %u refused (type %i)", i + 1, header.m_uObjectCount, type);
            break;
        }
        // A record cut short reads zeros for its missing bytes and loads;
        // only the stream knows that it ran out.
        if (stream.ReadPastEnd()) {
            m_sLoadFault = qim::Format("the file ends inside object record %u of %u (type %i)", i + 1,
                                       header.m_uObjectCount, type);
            break;
        }
    }
    if (!m_sLoadFault.empty())
        qim::Log(kLoadSender, QIM_LOG_ERROR, "Level '%s' is not whole: %s", header.m_sLevelName, m_sLoadFault);
    UpdateView();
    return header.m_iVersion;
}

void cBaseWidget::SaveLevel(cByteStream& stream, int32_t version) {
    stream.Clear();
    LevelFileHeader header;
    // The version is only stamped into the header; Save is not told of it, so the records come out
    // the same for any value.
    header.m_iVersion = version;
    header.m_sLevelName = m_sLevelName;
    header.m_iLastObjectId = m_iLastObjectId;
    // Written ahead of the objects, so it must equal the number the loops below visit; a smaller
    // count would make a reader drop the last ones.
    header.m_uObjectCount = static_cast<uint32_t>(GetObjectCount());
    WriteLevelFileHeader(stream, header);
    for (const ObjectList& layer : m_aLayers)
        for (cObject* object : layer) {
            stream.WriteInt(object->GetType());
            stream.WriteInt(object->GetId());
            object->Save(stream);
        }
}

void cBaseWidget::PrepareLevel() {
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_NODE, -1)) {
        // A node's data value is the id of its parent. A node may stand before its parent in the
        // file, which is why this waits until loading is over. Without a matching object the node
        // stays unattached.
        cObject* parent = FindObjectById(object->GetData(), -1);
        if (parent)
            parent->AttachChild(static_cast<cNode*>(object));
    }
}
