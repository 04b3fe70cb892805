/*
 * Reads command-line options into the caller's strings, and reads and writes files whole in
 * binary, reporting failure by a false result.
 */
#include "tools/common/tool_common.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tools {

bool ParseOptions(int argc, char** argv, std::initializer_list<sOption> options) {
    for (int i = 1; i < argc; ++i) {
        // Checked before the key is looked up, as each key takes the next argument whatever it
        // looks like. A repeated key overwrites its earlier value; no arguments at all gives true.
        if (i + 1 >= argc)
            return false;
        const std::string arg = argv[i];
        const sOption* found = nullptr;
        for (const sOption& option : options)
            if (arg == option.m_pKey)
                found = &option;
        if (!found)
            return false;
        *found->m_pValue = argv[++i];
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    // An empty file sets a failure on all, not on in, so it still reads as empty bytes.
    all << in.rdbuf();
    if (in.bad())
        return false;
    bytes = all.str();
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing writes what is still buffered: its failure is a failed write too.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The stream is closed by now, so the renamed file is complete.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace tools
