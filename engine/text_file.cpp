/*
 * Loads a whole file into memory and turns it into one UTF-8 string, choosing the decoding by the
 * leading bytes, and writes strings back unchanged. A failed read returns its code before the
 * target string is touched. Writing adds no byte-order mark, so a UTF-16 file that is read and
 * written back ends up as UTF-8.
 */
#include "engine/text_file.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "engine/binary_file.h"
#include "engine/file_system.h"
#include "engine/str_utils.h"

namespace qim {

int ReadTextFileUtf8(std::string* text, const cPath& path) {
    if (!text)
        return FILE_RESULT_NO_TARGET;
    // The file is read through the binary reader's checks: a short read is
    // a failure, not a shorter text.
    cByteStream stream;
    int result = ReadFileBuffer(&stream, path, false);
    if (result != FILE_RESULT_OK)
        return result;
    const std::vector<uint8_t>& bytes = stream.GetData();
    size_t size = bytes.size();

    try {
        if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
            // Seven bytes give (7 - 2) / 2 = 2 units and one byte left over. The two extra
            // reserved places are for the damage mark and the closing 0.
            size_t unitCount = (size - 2) / 2;
            std::vector<uint16_t> units;
            units.reserve(unitCount + 2);
            for (size_t i = 0; i < unitCount; ++i)
                units.push_back(static_cast<uint16_t>(bytes[2 + 2 * i] | bytes[3 + 2 * i] << 8));
            // A lone last byte cannot be a code unit: it is shown as damage.
            if ((size - 2) % 2 != 0)
                units.push_back(0xFFFD);
            units.push_back(0);
            *text = Utf16ToUtf8(units);
            return FILE_RESULT_OK;
        }
        // Without a UTF-16 mark the bytes are taken as UTF-8 and not validated here.
        size_t start = 0;
        if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            start = 3;
        const char* first = reinterpret_cast<const char*>(bytes.data()) + start;
        const void* zero = std::memchr(first, 0, size - start);
        size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - first) : size - start;
        text->assign(first, length);
    } catch (const std::exception&) {
        // Running out of memory while converting is reported as a result code too.
        return FILE_RESULT_CANNOT_OPEN;
    }
    return FILE_RESULT_OK;
}

int WriteTextFile(const std::string& text, const cPath& path) {
    return WriteFileReplacing(path, nullptr, 0, text.data(), text.size());
}

} // namespace qim
