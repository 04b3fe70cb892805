// Reads outside bytes as the player list file: the checksum, the fields,
// the counts and the ids that name folders. The first byte chooses whether
// the rest is the whole file or a payload that gets a correct checksum, so
// that the fields themselves are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/profile_index.h"
#include "engine/binary_file.h"
#include "fuzz/fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::vector<uint8_t> file;
    if (data[0] & 1) {
        const uint32_t crc = qim::Crc32(data + 1, size - 1);
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    }
    file.insert(file.end(), data + 1, data + size);
    const qim::cPath path = fuzz_support::Scratch().Write("info.dat", file.data(), file.size());

    qim::cByteStream payload;
    if (qim::ReadFileBuffer(&payload, path, true) != 0)
        return 0;
    sProfileIndex index;
    std::vector<std::string> skipped;
    if (!DecodeProfileIndex(payload, index, &skipped))
        return 0;

    // Whatever was kept is safe to use as a folder name and writes back as
    // it was read; no kept id can be handed out again.
    for (const auto& entry : index.m_Players) {
        Check(IsValidPlayerId(entry.first));
        Check(entry.first.find_first_of("/\\.") == std::string::npos);
        Check(PlayerIdNumber(entry.first) < index.m_iNextNumber);
    }
    Check(index.m_sActiveId.empty() || IsValidPlayerId(index.m_sActiveId));
    Check(index.m_iNextNumber >= 0);
    qim::cByteStream again = EncodeProfileIndex(index);
    sProfileIndex reread;
    Check(DecodeProfileIndex(again, reread, nullptr));
    Check(reread.m_iNextNumber == index.m_iNextNumber && reread.m_Players == index.m_Players &&
          reread.m_sActiveId == index.m_sActiveId);
    return 0;
}
