/*
 * Gives a test its own folder tree and points the two path macros at it for the object's lifetime.
 * The constructor saves the old macros before setting new ones and the destructor puts them back,
 * so nested objects must end in reverse order, or a macro is left naming a removed folder.
 */
#include "tests/support/temp_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/path.h"
#include "platform/host/folders.h"

namespace qim_test {

namespace fs = std::filesystem;

cTempFolders::cTempFolders() {
    std::string base = fs::temp_directory_path().string();
    std::string pattern = base + "/fairhaven-test-XXXXXX";
    // mkdtemp overwrites the six X in place, hence a writable buffer.
    std::string buf = pattern;
    if (char* made = mkdtemp(buf.data()))
        m_sRoot = made;
    std::error_code ec;
    fs::create_directories(Static(), ec);
    fs::create_directories(App(), ec);
    m_sOldStatic = qim::GetPathMacro(qim::PathMacro::StaticPath);
    m_sOldApp = qim::GetPathMacro(qim::PathMacro::AppPath);
    qim::SetPathMacro(qim::PathMacro::StaticPath, plat::FromNativePath(Static()));
    qim::SetPathMacro(qim::PathMacro::AppPath, plat::FromNativePath(App()));
}

cTempFolders::~cTempFolders() {
    qim::SetPathMacro(qim::PathMacro::StaticPath, m_sOldStatic);
    qim::SetPathMacro(qim::PathMacro::AppPath, m_sOldApp);
    if (!m_sRoot.empty()) {
        std::error_code ec;
        fs::remove_all(m_sRoot, ec);
    }
}

std::string cTempFolders::WriteFile(const std::string& relative, const std::string& bytes) const {
    fs::path p = fs::path(m_sRoot) / relative;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    // Binary mode keeps the bytes as given, and trunc replaces an existing file; the stream is
    // closed on return.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

std::string cTempFolders::ReadFile(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace qim_test
