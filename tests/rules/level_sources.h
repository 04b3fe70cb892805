#pragma once

// The levels of the source tree as their files hold them: each level's
// description (data/levels) read with the level tools' reader, and the
// calls of its script (data/level), for the tests that ask what the levels
// use and what their plays must meet.

#include <string>
#include <vector>

#include "tools/level/level_text.h"

namespace qim_test {

// One call of a level script: the function and its arguments in order,
// quoted ones without their quotes, numbers and booleans as written.
struct sScriptCall {
    std::string m_sFunction;
    std::vector<std::string> m_vArgs;
};

// The calls that stand at the start of a line (a commented call is not one).
std::vector<sScriptCall> ScriptCalls(const std::string& script);

// A tutorial node of a script: its show and done conditions and its text.
struct sTutorialNode {
    std::string m_sShow;
    std::string m_sDone;
    std::string m_sText;
};

// TrainingNodeName (object, show, done, text, ...) and TrainingNodeControl
// (window, control, show, done, text, ...).
std::vector<sTutorialNode> TutorialNodes(const std::vector<sScriptCall>& calls);

struct sLevelSource {
    std::string m_sName;
    // Empty when the description was read.
    std::string m_sError;
    levelc::sLevelText m_Text;
    std::vector<sScriptCall> m_vCalls;

    // The first object of the description with that name, or null.
    const levelc::sLevelObject* FindObject(const std::string& name) const;
    // The arguments of every call of the function, in order.
    std::vector<std::vector<std::string>> CallsOf(const std::string& function) const;
};

// The levels whose description exists, "600" to "669" in order; read once.
const std::vector<sLevelSource>& LevelSources();

} // namespace qim_test
