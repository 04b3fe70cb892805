// Reads a level file into a level scene and as plain data. Whatever the
// input, reading ends, and what was read writes back to bytes that read and
// write again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/middle_services.h"
#include "engine/byte_stream.h"
#include "fuzz/fuzz_support.h"
#include "scene/level_file.h"
#include "scene/level_widget.h"

using fuzz_support::Check;

namespace {

// The level scene without the game's rules.
class cFuzzLevel : public cLevelWidget {
public:
    int32_t GetTaskProgress(const LevelTask&) override { return 0; }
    bool IsSpecialRulesLevel() override { return false; }
    bool IsNightActive() override { return false; }
    bool IsObjectLit(cGameObject*) override { return false; }
};

// Decor draws its start angle and phases from the game's generator when it
// is loaded; a generator that always answers the same keeps each load of the
// same bytes the same, so the round trip can be compared.
class cSteadyServices : public cMiddleServices {
public:
    int32_t Random(int32_t lo, int32_t) override { return lo; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cSteadyServices services;
    SetMiddleServices(&services);
    qim::cByteStream stream;
    stream.WriteBytes(data, size);

    // Saved as the current version, so that later loads shift nothing. The
    // first save may still change on loading: an object id 0 (from a file
    // whose last id is -1) is handed a new one. From then on it is stable.
    cFuzzLevel scene;
    scene.LoadLevel(stream);
    qim::cByteStream saved;
    scene.SaveLevel(saved, kLevelFileVersion);
    cFuzzLevel again;
    again.LoadLevel(saved);
    Check(again.GetObjectCount() == scene.GetObjectCount());
    qim::cByteStream resaved;
    again.SaveLevel(resaved, kLevelFileVersion);
    cFuzzLevel third;
    third.LoadLevel(resaved);
    qim::cByteStream last;
    third.SaveLevel(last, kLevelFileVersion);
    Check(last.GetData() == resaved.GetData());

    LevelFileContents contents;
    ReadLevelFile(stream, contents);
    qim::cByteStream written;
    WriteLevelFile(written, contents);
    LevelFileContents reread;
    Check(ReadLevelFile(written, reread) == LEVEL_FILE_COMPLETE);
    Check(reread.m_vEntries.size() == contents.m_vEntries.size());
    qim::cByteStream rewritten;
    WriteLevelFile(rewritten, reread);
    Check(rewritten.GetData() == written.GetData());
    return 0;
}
