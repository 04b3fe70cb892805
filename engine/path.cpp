/*
 * Splits a path text into archive, folder, name and extension, and joins the parts again. Building
 * a cPath from text or parts, or changing it, ends in ComposePath, so the full path stays in step
 * with its parts. Macro values are globals without a lock, and a cPath keeps the expanded text, so
 * the macros must be set before paths that use them are built.
 */
#include "engine/path.h"

#include <cstring>

namespace qim {

namespace {

struct sMacro {
    const char* text;
    PathMacro macro;
};

// Compared in this order, each over its full length.
const sMacro kMacros[] = {
    {"{StaticPath}", PathMacro::StaticPath},   {"{AppPath}", PathMacro::AppPath},
    {"{ExePath}", PathMacro::ExePath},         {"{UserPath}", PathMacro::UserPath},
    {"{MyDocuments}", PathMacro::MyDocuments},
};

// Indexed by PathMacro, so the size must grow with that enum; a macro not yet set expands to
// nothing.
std::string g_MacroValues[5];

} // namespace

void SetPathMacro(PathMacro macro, const std::string& value) { g_MacroValues[static_cast<int>(macro)] = value; }

const std::string& GetPathMacro(PathMacro macro) { return g_MacroValues[static_cast<int>(macro)]; }

void ParsePath(const std::string& text, std::string& archive, std::string& folder, std::string& name,
               std::string& extension) {
    std::string s = text;
    // Macros count only at the very start and in exact case; an unknown one stays in the text.
    if (!s.empty() && s[0] == '{') {
        for (const sMacro& m : kMacros) {
            size_t len = std::strlen(m.text);
            if (s.compare(0, len, m.text) == 0) {
                s = GetPathMacro(m.macro) + s.substr(len);
                break;
            }
        }
    }
    for (char& c : s)
        if (c == '/')
            c = '\\';

    std::string rest;
    // "\d\a.zip\x\b.png" gives the archive "\d\a.zip", folder "x", name "b" and extension "png".
    size_t zip = s.find(".zip");
    if (zip != std::string::npos) {
        archive = s.substr(0, zip + 4);
        // The character after ".zip" is the separator.
        size_t after = zip + 5;
        // When the text ends in ".zip", after lies one past the end and substr would throw.
        rest = after < s.size() ? s.substr(after) : std::string();
    } else {
        archive.clear();
        rest = s;
    }

    size_t slash = rest.rfind('\\');
    if (slash != std::string::npos) {
        folder = rest.substr(0, slash);
        name = rest.substr(slash + 1);
    } else {
        folder.clear();
        name = rest;
    }

    // Only the last dot splits: "a.tar.gz" gives "a.tar" and "gz".
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        extension = name.substr(dot + 1);
        name.resize(dot);
    } else {
        extension.clear();
    }
}

void ComposePath(std::string& fullPath, const std::string& archive, const std::string& folder, const std::string& name,
                 const std::string& extension) {
    // Built from right to left. Since fullPath is cleared first, it must not be one of the input
    // strings.
    fullPath.clear();
    if (!extension.empty())
        fullPath = "." + extension;
    if (!name.empty())
        fullPath = name + fullPath;
    if (!folder.empty())
        fullPath = folder + "\\" + fullPath;
    if (!archive.empty())
        fullPath = fullPath.empty() ? archive : archive + "\\" + fullPath;
}

cPath::cPath() {}

cPath::cPath(const char* text) { SetText(text ? std::string(text) : std::string()); }

cPath::cPath(const std::string& text) { SetText(text); }

// Takes the parts as they are: no macro is expanded and no slash turned.
cPath::cPath(const std::string& archive, const std::string& folder, const std::string& name,
             const std::string& extension)
    : m_sArchive(archive),
      m_sFolder(folder),
      m_sName(name),
      m_sExtension(extension) {
    ComposePath(m_sFullPath, m_sArchive, m_sFolder, m_sName, m_sExtension);
}

void cPath::SetText(const std::string& text) {
    ParsePath(text, m_sArchive, m_sFolder, m_sName, m_sExtension);
    ComposePath(m_sFullPath, m_sArchive, m_sFolder, m_sName, m_sExtension);
}

void cPath::SetFileName(const std::string& text) {
    std::string archive, folder;
    ParsePath(text, archive, folder, m_sName, m_sExtension);
    ComposePath(m_sFullPath, m_sArchive, m_sFolder, m_sName, m_sExtension);
}

} // namespace qim
