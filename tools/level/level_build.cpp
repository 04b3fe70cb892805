/*
 * Builds a level in a tool-side widget, one object at a time, and takes the bytes its save gives;
 * the other way, plain file entries become a description again. In compiling, each object's fields
 * are written as a record, loaded by the created object and then saved by the widget, so a class's
 * own reader has the last word on what is stored. CompareWithText reads the result back to tell
 * which fields came out different. DumpLevel joins both ways: it reads, prints, parses, compiles
 * and compares with the bytes it was given.
 */
#include "tools/level/level_build.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/byte_stream.h"
#include "scene/highlight.h"
#include "scene/level_file.h"
#include "scene/object.h"
#include "scene/road.h"
#include "scene/scene_widget.h"

namespace levelc {

namespace {

// An object of a class the tools do not build (the game's objects, the level
// map's): such classes write the plain object record, so the base object's
// reader and writer are theirs.
class cRecordObject : public cObject {
public:
    // The type is handed in, so this one class stands in for many type numbers.
    cRecordObject(cBaseWidget* owner, int type) : cObject(owner), m_iType(type) {}
    int GetType() const override { return m_iType; }
    // Answers for its own type and for the base object, but for no type in between.
    bool IsKindOf(int type) const override { return type == m_iType || type == OBJECT_TYPE_OBJECT; }

private:
    int m_iType;
};

// A scene that makes every class a level file can hold and nothing else of a
// level screen: no highlight or road added, no objects moved for old files.
class cToolWidget : public cBaseWidget {
public:
    cToolWidget() : cBaseWidget("levelc") {}

    // Tries the base widget first and adds its own classes only where that gives nothing.
    // CompileLevel reports a null result as a type that no scene creates.
    cObject* CreateObject(int32_t type, int32_t id) override {
        if (cObject* object = cBaseWidget::CreateObject(type, id))
            return object;
        cObject* object = nullptr;
        if (type == OBJECT_TYPE_HIGHLIGHT)
            object = new cHighlight(this);
        else if (type == OBJECT_TYPE_ROAD)
            object = new cRoad(this);
        else if (SceneCreates(eScene::Any, type))
            object = new cRecordObject(this, type);
        AddObject(object, id);
        return object;
    }
};

// Falls back to the digits of the id, so a message can name a type that the table lacks.
std::string TypeName(int type) {
    const sTypeInfo* info = FindTypeById(type);
    return info ? info->pName : std::to_string(type);
}

std::string Where(const sLevelObject& object) {
    return object.iLine > 0 ? "line " + std::to_string(object.iLine) + ": " : "";
}

// Copies the bytes with memcpy, since reading a float through an integer pointer is undefined in
// C++.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Compares bits, not values: 0.0 and -0.0 count as different although == calls them equal, and a
// NaN equals another with the same bits. A file is compared byte by byte, so this is the equality
// that matters here.
bool Same(float a, float b) { return Bits(a) == Bits(b); }
bool Same(const sPoint& a, const qim::vec2& b) { return Same(a.fX, b.x) && Same(a.fY, b.y); }

qim::vec2 ToVec(const sPoint& point) { return qim::vec2{point.fX, point.fY}; }
sPoint ToPoint(const qim::vec2& v) { return sPoint{v.x, v.y}; }

// The record the object's Load reads, as the level file holds it.
void WriteRecord(qim::cByteStream& stream, const sLevelObject& object) {
    // A road has a record of its own, just points and a layer, so it leaves before the common
    // record is filled.
    if (object.iType == kRoadType) {
        std::vector<qim::vec2> points;
        for (const sPoint& point : object.vPoints)
            points.push_back(ToVec(point));
        WriteRoadRecord(stream, points, object.iLayer);
        return;
    }
    ObjectRecord record;
    record.m_iLayer = object.iLayer;
    record.m_sName = object.sName;
    record.m_sKind = object.sKind;
    record.m_sTag = object.sTag;
    record.m_iData = object.iData;
    record.m_fX = object.Pos.fX;
    record.m_fY = object.Pos.fY;
    record.m_fAngle = object.fAngle;
    record.m_fScaleX = object.Scale.fX;
    record.m_fScaleY = object.Scale.fY;
    // The anchor goes behind the common record, so this write has to come first.
    record.Write(stream);
    if (object.iType == kFlyDecorType)
        WriteFlyDecorAnchor(stream, ToVec(object.Anchor));
}

// The fields that differ between what was described and what was saved.
std::vector<std::string> ChangedFields(const sLevelObject& object, const LevelFileEntry& entry) {
    // The names gathered here are the words of the description, such as "at" for the position, so
    // a warning points to what the author of the text wrote.
    std::vector<std::string> changed;
    // An id of 0 is not held against the saved one, so an object described without an id brings no
    // warning about it.
    if (object.iId != 0 && object.iId != entry.m_iObjectId)
        changed.push_back("id");
    if (object.iType == kRoadType) {
        if (object.iLayer != entry.m_iRoadLayer)
            changed.push_back("layer");
        // Unequal counts settle it at once; the loop then never runs, so it cannot index past the
        // shorter list.
        bool same = object.vPoints.size() == entry.m_vRoadPoints.size();
        for (size_t i = 0; same && i < object.vPoints.size(); ++i)
            same = Same(object.vPoints[i], entry.m_vRoadPoints[i]);
        if (!same)
            changed.push_back("points");
        return changed;
    }
    const ObjectRecord& record = entry.m_Record;
    if (object.iLayer != record.m_iLayer)
        changed.push_back("layer");
    if (object.sName != record.m_sName)
        changed.push_back("name");
    if (object.sKind != record.m_sKind)
        changed.push_back("kind");
    if (object.sTag != record.m_sTag)
        changed.push_back("tag");
    if (object.iData != record.m_iData)
        changed.push_back("data");
    if (!Same(object.Pos, qim::vec2{record.m_fX, record.m_fY}))
        changed.push_back("at");
    if (!Same(object.fAngle, record.m_fAngle))
        changed.push_back("angle");
    if (!Same(object.Scale, qim::vec2{record.m_fScaleX, record.m_fScaleY}))
        changed.push_back("scale");
    if (object.iType == kFlyDecorType && !Same(object.Anchor, entry.m_Anchor))
        changed.push_back("anchor");
    return changed;
}

// Saving writes the layers in order; within a layer the objects keep theirs.
std::vector<const sLevelObject*> InSavedOrder(const sLevelText& level) {
    // Holds pointers into the level's own list, which must stay unchanged while the result is
    // used.
    std::vector<const sLevelObject*> order;
    for (const sLevelObject& object : level.vObjects)
        order.push_back(&object);
    // The sort must be stable: objects A, B and C in layers 2, 0 and 2 come out as B, A, C. If A
    // and C could swap, CompareWithText would pair them with each other's entries.
    std::stable_sort(order.begin(), order.end(),
                     [](const sLevelObject* a, const sLevelObject* b) { return a->iLayer < b->iLayer; });
    return order;
}

// Only adds warnings and never fails the compile. It pairs described objects with saved entries by
// position, which is why it needs the saved order.
void CompareWithText(const sLevelText& level, const std::vector<uint8_t>& bytes, std::vector<std::string>& warnings) {
    qim::cByteStream stream;
    stream.GetData() = bytes;
    LevelFileContents contents;
    if (ReadLevelFile(stream, contents) != LEVEL_FILE_COMPLETE) {
        warnings.push_back("the written file does not read back whole");
        return;
    }
    const std::vector<const sLevelObject*> order = InSavedOrder(level);
    // With unequal counts the pairs by position would mean nothing, so the comparison ends with
    // this one warning.
    if (order.size() != contents.m_vEntries.size()) {
        warnings.push_back("the written file holds " + std::to_string(contents.m_vEntries.size()) +
                           " objects instead of " + std::to_string(order.size()));
        return;
    }
    for (size_t i = 0; i < order.size(); ++i) {
        const std::vector<std::string> changed = ChangedFields(*order[i], contents.m_vEntries[i]);
        if (changed.empty())
            continue;
        std::string list;
        for (const std::string& field : changed)
            list += (list.empty() ? "" : ", ") + field;
        warnings.push_back(Where(*order[i]) + "the " + TypeName(order[i]->iType) + " was saved with other " + list);
    }
}

// Counts bytes from 0 and gives the size of b as the total, so callers pass the real file second.
// For 1 2 3 against 1 2 4 5 it says "at byte 2 of 4"; if one is the start of the other, the
// position is the shorter one's size.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return "at byte " + std::to_string(i) + " of " + std::to_string(b.size());
}

} // namespace

bool CompileLevel(const sLevelText& level, std::vector<uint8_t>& bytes, std::string& error,
                  std::vector<std::string>* warnings) {
    // Emptied first and filled only after the save, so a failed compile leaves no bytes behind.
    bytes.clear();
    int32_t lastId = level.iLastId;
    // Without a last_id statement the highest id in use serves, and never less than 0: ids 3, 7
    // and 0 give 7.
    if (!level.bLastIdSet) {
        lastId = 0;
        for (const sLevelObject& object : level.vObjects)
            lastId = std::max(lastId, object.iId);
    }

    // Deleted here: without an engine core no screen list takes it.
    std::unique_ptr<cToolWidget> widget(new cToolWidget());
    widget->InitLevel(level.sName);
    widget->SetLastObjectId(lastId);
    for (const sLevelObject& object : level.vObjects) {
        cObject* made = widget->CreateObject(object.iType, object.iId);
        if (!made) {
            error = Where(object) + "no scene creates a " + TypeName(object.iType);
            return false;
        }
        qim::cByteStream record;
        WriteRecord(record, object);
        // The same stream was just written to, and Load has to start at the record's first byte.
        record.SetReadPos(0);
        if (!made->Load(record, level.iVersion)) {
            error = Where(object) + "the " + TypeName(object.iType) + " does not load its record";
            return false;
        }
        // Leftover bytes mean that WriteRecord and the class's reader disagree on the layout, even
        // though Load itself reported success.
        if (record.GetRemaining() != 0) {
            error = Where(object) + "the " + TypeName(object.iType) + " leaves " +
                    std::to_string(record.GetRemaining()) + " bytes of its record unread";
            return false;
        }
    }

    qim::cByteStream file;
    widget->SaveLevel(file, level.iVersion);
    bytes = file.GetData();
    if (warnings)
        CompareWithText(level, bytes, *warnings);
    return true;
}

bool CompileLevelText(const std::string& text, std::vector<uint8_t>& bytes, std::string& error,
                      std::vector<std::string>* warnings, const std::string* name) {
    // Cleared here as well as in CompileLevel, because a parse or check fault returns before that
    // call.
    bytes.clear();
    sLevelText level;
    if (!ParseLevelText(text, level, error))
        return false;
    // Compared after parsing, because the name is taken from the level statement with its escapes
    // resolved.
    if (name && level.sName != *name) {
        error = "the level is named " + QuoteString(level.sName) + ", its file wants " + QuoteString(*name);
        return false;
    }
    const std::vector<std::string> faults = CheckLevelText(level);
    if (!faults.empty()) {
        error = faults.front();
        return false;
    }
    return CompileLevel(level, bytes, error, warnings);
}

bool ReadLevel(const std::vector<uint8_t>& bytes, sLevelText& level, std::string& error) {
    level = sLevelText();
    qim::cByteStream stream;
    stream.GetData() = bytes;
    LevelFileContents contents;
    int32_t stopType = 0;
    const LevelFileReadResult result = ReadLevelFile(stream, contents, &stopType);
    // The entry that stopped the reading is the one after those already read: with 4 entries read
    // and a count of 10 this is "object 5 of 10".
    const std::string entry = "object " + std::to_string(contents.m_vEntries.size() + 1) + " of " +
                              std::to_string(contents.m_Header.m_uObjectCount);
    if (result == LEVEL_FILE_UNKNOWN_TYPE) {
        // A type of 0 with nothing left in the stream is reported as the end of the file, not as
        // an unknown type.
        error = stopType == 0 && stream.GetRemaining() == 0
                    ? "the file ends before " + entry
                    : entry + " has the unknown type " + std::to_string(stopType);
        return false;
    }
    if (result == LEVEL_FILE_DAMAGED_RECORD) {
        error = stream.ReadPastEnd() ? "the file is cut short"
                                     : entry + " (" + TypeName(stopType) + ") has a damaged record";
        return false;
    }

    // Written again, the entries must give the file: a shorter file was cut
    // inside an entry (its missing bytes read as zero), a longer one has
    // bytes the format does not read.
    qim::cByteStream again;
    WriteLevelFile(again, contents);
    // Size tells the cases apart: 104 bytes that give back only their first 100 mean 4 bytes
    // follow the last object. The size test also comes before std::equal, which would otherwise
    // run past the end of a shorter file.
    if (again.GetData() != bytes) {
        if (again.GetSize() > bytes.size())
            error = "the file is cut short";
        else if (again.GetSize() < bytes.size() &&
                 std::equal(again.GetData().begin(), again.GetData().end(), bytes.begin()))
            error = std::to_string(bytes.size() - again.GetSize()) + " bytes follow the last object";
        else
            error = "the file holds bytes that its entries do not give back " + FirstDifference(again.GetData(), bytes);
        return false;
    }

    level.sName = contents.m_Header.m_sLevelName;
    level.iVersion = contents.m_Header.m_iVersion;
    // Marks the id as given, so that compiling the description keeps the file's number instead of
    // working out the highest id in use.
    level.bLastIdSet = true;
    level.iLastId = contents.m_Header.m_iLastObjectId;
    for (size_t i = 0; i < contents.m_vEntries.size(); ++i) {
        const LevelFileEntry& source = contents.m_vEntries[i];
        sLevelObject object;
        object.iType = source.m_iType;
        object.iId = source.m_iObjectId;
        if (source.m_iType == kRoadType) {
            object.iLayer = source.m_iRoadLayer;
            for (const qim::vec2& point : source.m_vRoadPoints)
                object.vPoints.push_back(ToPoint(point));
        } else {
            const ObjectRecord& record = source.m_Record;
            object.iLayer = record.m_iLayer;
            object.sName = record.m_sName;
            object.sKind = record.m_sKind;
            object.sTag = record.m_sTag;
            object.iData = record.m_iData;
            object.Pos = sPoint{record.m_fX, record.m_fY};
            object.fAngle = record.m_fAngle;
            object.Scale = sPoint{record.m_fScaleX, record.m_fScaleY};
            object.Anchor = ToPoint(source.m_Anchor);
        }
        // Tested for roads and plain objects alike, since a layer statement takes no other
        // numbers. On failure the level holds the objects read before this one.
        if (object.iLayer < 0 || object.iLayer >= kLayerCount) {
            error = "object " + std::to_string(i + 1) + " (" + TypeName(object.iType) + ") is in layer " +
                    std::to_string(object.iLayer) + ", outside 0 to 9";
            return false;
        }
        level.vObjects.push_back(object);
    }
    return true;
}

bool DumpLevel(const std::vector<uint8_t>& bytes, std::string& text, std::string& error,
               std::vector<std::string>* warnings) {
    text.clear();
    sLevelText level;
    if (!ReadLevel(bytes, level, error))
        return false;
    // Set before the proof below, so a caller still has the text when one of the later steps
    // fails.
    text = PrintLevelText(level);
    // Replaces the caller's list, where CompileLevel adds to it. These faults do not stop the
    // dump.
    if (warnings)
        *warnings = CheckLevelText(level);

    // The proof: the text, read and compiled as levelc does, gives the file.
    sLevelText again;
    std::vector<uint8_t> compiled;
    if (!ParseLevelText(text, again, error)) {
        error = "the dump does not read back: " + error;
        return false;
    }
    // Calls CompileLevel directly, without CheckLevelText, so a file with such faults can still be
    // proved byte for byte.
    if (!CompileLevel(again, compiled, error)) {
        error = "the dump does not compile: " + error;
        return false;
    }
    // Compiling groups objects by layer, so a file that holds layer 1 before layer 0 reads well
    // but fails here.
    if (compiled != bytes) {
        error = "the dump compiles to other bytes, " + FirstDifference(compiled, bytes) +
                " (objects out of layer order, or a class whose reader changes its record)";
        return false;
    }
    return true;
}

} // namespace levelc
