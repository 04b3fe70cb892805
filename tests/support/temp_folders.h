#pragma once

#include <string>

namespace qim_test {

// A fresh temporary folder for one test, with {StaticPath} and {AppPath}
// pointing at its "static" and "app" sub-folders. Everything is removed
// and the macros restored when it goes away.
class cTempFolders {
public:
    cTempFolders();
    ~cTempFolders();
    cTempFolders(const cTempFolders&) = delete;
    cTempFolders& operator=(const cTempFolders&) = delete;

    // OS forms ("/tmp/fh-1234/static").
    const std::string& Root() const { return m_sRoot; }
    std::string Static() const { return m_sRoot + "/static"; }
    std::string App() const { return m_sRoot + "/app"; }

    // Writes a file below the root (parents created); returns its OS path.
    std::string WriteFile(const std::string& relative, const std::string& bytes) const;
    // The whole file, or an empty string when it cannot be read.
    static std::string ReadFile(const std::string& nativePath);

private:
    std::string m_sRoot;
    std::string m_sOldStatic;
    std::string m_sOldApp;
};

} // namespace qim_test
