/*
 * Reads the data folder's level texts and Lua scripts as plain text, so tests can compare what the
 * sources say without running them. LevelSources builds the list once: it parses each level text,
 * splits the matching script into calls and keeps both together. CallsOf and TutorialNodes then
 * pick from those calls, and FindObject from the parsed objects.
 */
#include "tests/rules/level_sources.h"

#include <cctype>
#include <sstream>

#include "tests/rules/campaign_play.h"

namespace qim_test {

// Takes at most one call per line, and only where the line starts with a letter, so "--" comments
// drop out. AddTask("TaskHouse", 2) gives AddTask with TaskHouse and 2.
std::vector<sScriptCall> ScriptCalls(const std::string& script) {
    std::vector<sScriptCall> calls;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || !std::isalpha(static_cast<unsigned char>(line[at])))
            continue;
        const size_t open = line.find('(', at);
        if (open == std::string::npos)
            continue;
        sScriptCall call;
        call.m_sFunction = line.substr(at, open - at);
        // A space or "=" before the bracket means an assignment or a statement, not a bare call.
        if (call.m_sFunction.find_first_of(" =") != std::string::npos)
            continue;
        std::string arg;
        // inQuote holds between the quotes, where commas and brackets are text; quoted lasts until
        // the argument ends and keeps its blanks from being trimmed.
        bool quoted = false, inQuote = false;
        for (size_t i = open + 1; i < line.size(); ++i) {
            const char c = line[i];
            if (inQuote) {
                if (c == '"')
                    inQuote = false;
                else
                    arg += c;
            } else if (c == '"') {
                inQuote = quoted = true;
                arg.clear();
            } else if (c == ',' || c == ')') {
                if (!quoted) {
                    const size_t b = arg.find_first_not_of(" \t"), e = arg.find_last_not_of(" \t");
                    arg = b == std::string::npos ? "" : arg.substr(b, e - b + 1);
                }
                // Empty brackets still give one empty argument.
                call.m_vArgs.push_back(arg);
                arg.clear();
                quoted = false;
                if (c == ')')
                    break;
            } else if (!quoted) {
                arg += c;
            }
        }
        calls.push_back(call);
    }
    return calls;
}

// The wanted three arguments start at index 1 or 2, so a call needs at least four or five; shorter
// ones are skipped.
std::vector<sTutorialNode> TutorialNodes(const std::vector<sScriptCall>& calls) {
    std::vector<sTutorialNode> nodes;
    for (const sScriptCall& call : calls) {
        const size_t first = call.m_sFunction == "TrainingNodeName"      ? 1
                             : call.m_sFunction == "TrainingNodeControl" ? 2
                                                                         : 0;
        if (first != 0 && call.m_vArgs.size() > first + 2)
            nodes.push_back({call.m_vArgs[first], call.m_vArgs[first + 1], call.m_vArgs[first + 2]});
    }
    return nodes;
}

// Returns the first match or null; the pointer goes into this source's own list and lives no
// longer than it.
const levelc::sLevelObject* sLevelSource::FindObject(const std::string& name) const {
    for (const levelc::sLevelObject& object : m_Text.vObjects)
        if (object.sName == name)
            return &object;
    return nullptr;
}

std::vector<std::vector<std::string>> sLevelSource::CallsOf(const std::string& function) const {
    std::vector<std::vector<std::string>> found;
    for (const sScriptCall& call : m_vCalls)
        if (call.m_sFunction == function)
            found.push_back(call.m_vArgs);
    return found;
}

const std::vector<sLevelSource>& LevelSources() {
    // Built on the first call and kept, so later file changes are not seen.
    static const std::vector<sLevelSource> levels = [] {
        std::vector<sLevelSource> all;
        for (int index = 0; index < 70; ++index) {
            const std::string number = std::to_string(index);
            const std::string text =
                ReadSource("data/levels/level" + std::string(3 - number.size(), '0') + number + ".txt");
            if (text.empty())
                continue;
            sLevelSource level;
            level.m_sName = std::to_string(600 + index);
            // A level that fails to parse stays in the list, with an error text that is never
            // empty.
            if (!levelc::ParseLevelText(text, level.m_Text, level.m_sError) && level.m_sError.empty())
                level.m_sError = "unreadable";
            level.m_vCalls = ScriptCalls(ReadSource("data/level/level" + level.m_sName + ".lua"));
            all.push_back(level);
        }
        return all;
    }();
    return levels;
}

} // namespace qim_test
