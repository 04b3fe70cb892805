// The in-memory copies of the level files: every level, the two maps, the
// menu scene and the comics, read once at start-up and written back by the
// scene editors; and the player's current level in each level set.

#include <utility>

#include "app/middle.h"
#include "app/player.h"
#include "engine/binary_file.h"
#include "engine/file_system.h"
#include "engine/format.h"
#include "engine/log.h"

namespace {

const char kSender[] = "cMiddle";
// Both folder names end in a slash because LevelFilePath joins them directly with the file name.
const char kLevelFolder[] = "{StaticPath}/level/";
const char kExtraLevelFolder[] = "{StaticPath}/extra/level/";
const char kMapFile[] = "{StaticPath}/level/map.lvl";
const char kExtraMapFile[] = "{StaticPath}/extra/level/mapExtra.lvl";
const char kMenuFile[] = "{StaticPath}/level/menu.lvl";
const char kComicsFile[] = "{StaticPath}/level/comics.lvl";
// Indexes from here on are the extra levels.
const int kFirstExtraLevel = 50;

// The whole file, read position 0; empty when it cannot be read. A missing
// file is named by the file layer; an empty or unreadable one here.
void ReadRaw(qim::cByteStream* buffer, const char* path) {
    const qim::cPath file(path);
    const int read = qim::ReadBinaryFile(buffer, file, false);
    if (read != qim::FILE_RESULT_OK && read != qim::FILE_RESULT_CANNOT_OPEN)
        qim::Log("cMiddle", QIM_LOG_WARNING, "Level file %s is empty or unreadable (%i)", file.GetFullPath(), read);
}

} // namespace

// The extra levels keep their own indexes and do not start again from 0: index 7 gives
// "{StaticPath}/level/level007.lvl", index 50 gives "{StaticPath}/extra/level/level050.lvl".
std::string cMiddle::LevelFilePath(int index) const {
    return qim::Format("%slevel%03i.lvl", index < kFirstExtraLevel ? kLevelFolder : kExtraLevelFolder, index);
}

std::string cMiddle::MapFilePathOf(const qim::cByteStream* buffer) const {
    // A buffer goes back to the file it came from, whichever set is current.
    return buffer == m_pExtraMapBuffer.get() ? kExtraMapFile : kMapFile;
}

// The vector keeps ownership of the buffer. After MoveLevelUp or MoveLevelDown a pointer taken
// earlier still names the same level, now under its new index.
qim::cByteStream* cMiddle::GetLevelBuffer(int index) {
    if (index < 0 || index >= static_cast<int>(m_vLevelBuffers.size()))
        return nullptr;
    return m_vLevelBuffers[static_cast<size_t>(index)].get();
}

// The chosen pointer does not follow m_bExtraLevels by itself, so this must run again after the
// flag changes.
void cMiddle::ChooseCurrentMapBuffer() {
    m_pCurrentMapBuffer = m_bExtraLevels ? m_pExtraMapBuffer.get() : m_pMapBuffer.get();
}

bool cMiddle::LoadLevelFiles() {
    if (m_vLevelBuffers.empty())
        CreateLevelBuffers();
    ReadRaw(m_pMapBuffer.get(), kMapFile);
    // The extra map and the comics may be absent: they are looked for first, so that the file
    // layer does not report them as missing.
    if (qim::FileExists(qim::cPath(kExtraMapFile)))
        ReadRaw(m_pExtraMapBuffer.get(), kExtraMapFile);
    ChooseCurrentMapBuffer();
    for (size_t i = 0; i < m_vLevelBuffers.size(); ++i) {
        // Emptied before the read, so that nothing loaded or edited earlier survives under an
        // index whose file is gone.
        m_vLevelBuffers[i]->Clear();
        ReadRaw(m_vLevelBuffers[i].get(), LevelFilePath(static_cast<int>(i)).c_str());
    }
    ReadRaw(m_pMenuBuffer.get(), kMenuFile);
    if (qim::FileExists(qim::cPath(kComicsFile)))
        ReadRaw(m_pComicsBuffer.get(), kComicsFile);
    return true;
}

int cMiddle::WriteBuffer(const qim::cByteStream* buffer, const std::string& path) {
    const qim::cPath target(path);
    const int result = qim::WriteBinaryFile(buffer, target, false);
    if (result != qim::FILE_RESULT_OK)
        qim::Log(kSender, QIM_LOG_WARNING, "Cannot write %s: it is left as it was", target.GetFullPath());
    return result;
}

// The file name comes from the position in the vector, so this is what makes a reordering last:
// after MoveLevelUp(3) the former level 3 goes to level002.lvl and the former level 2 to
// level003.lvl. A failed write does not stop the others.
void cMiddle::SaveLevelFiles() {
    for (size_t i = 0; i < m_vLevelBuffers.size(); ++i)
        WriteBuffer(m_vLevelBuffers[i].get(), LevelFilePath(static_cast<int>(i)));
}

int cMiddle::SaveMapFile() {
    if (!m_pCurrentMapBuffer)
        ChooseCurrentMapBuffer();
    return WriteBuffer(m_pCurrentMapBuffer, MapFilePathOf(m_pCurrentMapBuffer));
}

int cMiddle::SaveMenuFile() { return WriteBuffer(m_pMenuBuffer.get(), kMenuFile); }

int cMiddle::SaveComicsFile() { return WriteBuffer(m_pComicsBuffer.get(), kComicsFile); }

// The name follows a version number, which is read only to step over it. The read position ends at
// 0, so a caller halfway through the same buffer loses its place.
std::string cMiddle::GetLevelName(int index) {
    qim::cByteStream* buffer = GetLevelBuffer(index);
    if (!buffer)
        return std::string();
    buffer->SetReadPos(0);
    buffer->ReadInt();
    const std::string name = buffer->ReadString();
    buffer->SetReadPos(0);
    return name;
}

// Only the owning pointers change places, and only in memory until SaveLevelFiles. For index 5,
// slots 4 and 5 are swapped and 4 is returned.
int cMiddle::MoveLevelUp(int index) {
    if (index <= 0 || index >= static_cast<int>(m_vLevelBuffers.size()))
        return index;
    std::swap(m_vLevelBuffers[static_cast<size_t>(index) - 1], m_vLevelBuffers[static_cast<size_t>(index)]);
    return index - 1;
}

int cMiddle::MoveLevelDown(int index) {
    // The size is cast to int before 1 is taken off: with no buffers the limit is then -1 and
    // every index is turned away, where an unsigned size would wrap to a huge number.
    if (index < 0 || index >= static_cast<int>(m_vLevelBuffers.size()) - 1)
        return index;
    std::swap(m_vLevelBuffers[static_cast<size_t>(index)], m_vLevelBuffers[static_cast<size_t>(index) + 1]);
    return index + 1;
}

void cMiddle::ClearLevelBuffer(int index) {
    if (qim::cByteStream* buffer = GetLevelBuffer(index))
        buffer->Clear();
}

// The current level is stored by name, so it is still found after levels are moved. When two
// levels share a name, the lower index is returned.
int cMiddle::GetCurLevelIndex() {
    const std::string current = GetProfileValue(m_bExtraLevels ? "extra_cur_level" : "cur_level").AsString();
    // An empty name would match the first empty buffer, whose name also reads as "".
    if (current.empty())
        return 0;
    const int count = GetLevelCount();
    for (int i = 0; i < count; ++i)
        if (GetLevelName(i) == current)
            return i;
    return 0;
}

// An index out of range stores "", which GetCurLevelIndex later reads as level 0. The value
// changes only in the player's data; no save is made here.
void cMiddle::SetCurLevel(int index) {
    GetProfileValue(m_bExtraLevels ? "extra_cur_level" : "cur_level").SetString(GetLevelName(index));
}
