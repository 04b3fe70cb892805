#pragma once

#include <string>

namespace qim {

// The folder macros a path may start with; their values are set once at
// start-up, without a trailing backslash.
enum class PathMacro { StaticPath, AppPath, ExePath, UserPath, MyDocuments };

void SetPathMacro(PathMacro macro, const std::string& value);
const std::string& GetPathMacro(PathMacro macro);

// A file name in the program's form: macros expanded, backslashes as
// separators, split into archive (a .zip on disk), folder, name and extension.
class cPath {
public:
    cPath();
    cPath(const char* text);
    cPath(const std::string& text);
    cPath(const std::string& archive, const std::string& folder, const std::string& name, const std::string& extension);

    void SetText(const std::string& text);
    // Keeps archive and folder; takes name and extension from the text.
    void SetFileName(const std::string& text);

    const std::string& GetFullPath() const { return m_sFullPath; }
    const std::string& GetArchive() const { return m_sArchive; }
    const std::string& GetFolder() const { return m_sFolder; }
    const std::string& GetName() const { return m_sName; }
    const std::string& GetExtension() const { return m_sExtension; }
    bool IsEmpty() const { return m_sFullPath.empty(); }

private:
    std::string m_sFullPath;
    std::string m_sArchive;
    std::string m_sFolder;
    std::string m_sName;
    std::string m_sExtension;
};

void ParsePath(const std::string& text, std::string& archive, std::string& folder, std::string& name,
               std::string& extension);
void ComposePath(std::string& fullPath, const std::string& archive, const std::string& folder, const std::string& name,
                 const std::string& extension);

} // namespace qim
