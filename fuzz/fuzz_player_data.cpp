// Reads outside bytes as a player's data file through the player's own load:
// the checksum, the zlib stream, the JSON text and the typed reads of every
// value, as the game's level results and locks read them. The first byte
// chooses how far the input is wrapped: the whole file, a payload that gets
// a correct checksum, or a text that is also compressed with its NUL.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/json_nesting.h"
#include "app/level_results.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/binary_file.h"
#include "engine/compression.h"
#include "engine/file_system.h"
#include "fuzz/fuzz_support.h"

using fuzz_support::Check;

namespace {

class cFuzzMiddle : public cMiddle {
public:
    int Init() override { return 0; }
    int GetLevelCount() override { return 70; }
};

cFuzzMiddle& Middle() {
    static cFuzzMiddle* middle = [] {
        qim::SetPathMacro(qim::PathMacro::AppPath, plat::FromNativePath(fuzz_support::Scratch().Folder()));
        cFuzzMiddle* made = new cFuzzMiddle();
        made->CreateFolders();
        made->CreateLevelBuffers();
        for (int i = 0; i < made->GetLevelCount(); ++i) {
            qim::cByteStream* buffer = made->GetLevelBuffer(i);
            buffer->WriteInt(301);
            buffer->WriteString(std::to_string(600 + i));
        }
        made->LogonPlayer("plr000");
        return made;
    }();
    return *middle;
}

// Every reader on every node down to three keys, as the game reads them.
void ReadAll(Json::Value& node, const std::vector<std::string>& keys) {
    cProfileValue value(&node);
    value.AsInt();
    value.AsUInt();
    value.AsFloat();
    value.AsString();
    value.IsEmpty();
    if (keys.size() == 3 || !node.isObject())
        return;
    for (const std::string& name : node.getMemberNames()) {
        std::vector<std::string> path = keys;
        path.push_back(name);
        if (path.size() == 1)
            GetProfileValue(path[0]).AsString();
        else if (path.size() == 2)
            GetProfileValue(path[0], path[1]).AsUInt();
        else
            GetProfileValue(path[0], path[1], path[2]).AsFloat();
        ReadAll(node[name], path);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    cFuzzMiddle& middle = Middle();
    cPlayer& player = *middle.GetPlayer();
    const int wrap = data[0] % 3;
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (wrap == 2) {
        bytes.push_back(0);
        const qim::cByteStream packed = qim::Compress(bytes.data(), bytes.size());
        bytes = packed.GetData();
    }
    if (wrap >= 1) {
        const uint32_t crc = qim::Crc32(bytes.data(), bytes.size());
        std::vector<uint8_t> file;
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<uint8_t>(crc >> (8 * i)));
        file.insert(file.end(), bytes.begin(), bytes.end());
        bytes.swap(file);
    }
    fuzz_support::Scratch().Write("profile/plr000/middle0.dat", bytes.data(), bytes.size());

    // The quick bound of the nesting never falls below the exact depth.
    const char* text = reinterpret_cast<const char*>(data + 1);
    const int bound = JsonNestingDepthBound(text, size - 1);
    Check(bound < 0 || bound >= ExactJsonNestingDepth(text, size - 1, 1 << 30));

    const int result = player.Load(0);
    Json::Value& document = player.GetData();
    // A failed load leaves an empty document that names its mode.
    Check(result == 0 || (document.isObject() && document.size() == 1 && document["game_mode"] == "single"));
    Check(document.isObject());

    ReadAll(document, {});
    // The level results and locks read and write the document's own values.
    middle.GetCurLevelIndex();
    IsLevelIndexLocked(12);
    SetLevelTime("612", 12.5f);
    SetLevelScore("612", 100);
    SetLevelStars("612", 2);
    AddGold(100);
    middle.SetCurLevel(12);
    Json::StyledWriter().write(document);
    return 0;
}
