// The level index documents (data/levels/CAMPAIGN*.md) say, level by level,
// the tasks and the clock that the level scripts set: every "TaskName N"
// and every "`max_time` N" of a level's entry is its script's own, and every
// level of the two maps has its entry.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/rules/campaign_play.h"

namespace {

using qim_test::ReadSource;

// The entries of a document by level: from "- **6NN**" to the next entry,
// heading or blank line.
std::map<std::string, std::string> Entries(const std::string& text) {
    std::map<std::string, std::string> entries;
    static const std::regex start(R"(\n- \*\*(6\d\d)\*\*)");
    for (std::sregex_iterator it(text.begin(), text.end(), start), end; it != end; ++it) {
        // The text is taken from just past the level's number, so the entry's own bullet cannot be
        // found as its stop.
        const size_t from = static_cast<size_t>(it->position(0)) + it->length(0);
        size_t to = text.size();
        // The nearest of the three stops ends the entry; one with none of them after it runs to
        // the end of the text.
        for (const char* stop : {"\n- **", "\n#", "\n\n"})
            to = std::min(to, text.find(stop, from) == std::string::npos ? text.size() : text.find(stop, from));
        // A level with two entries in one document has their texts joined, so the numbers of both
        // are checked.
        entries[(*it)[1]] += text.substr(from, to - from);
    }
    return entries;
}

struct sScript {
    std::string m_sMaxTime;
    std::map<std::string, std::string> m_Tasks;
};

// The numbers stay as the digits written, since they are compared with the document's as text. A
// missing script reads as empty text and gives an empty result, so every clock or task stated for
// that level becomes a fault.
sScript ReadScript(const std::string& level) {
    sScript script;
    const std::string text = ReadSource("data/level/level" + level + ".lua");
    std::smatch m;
    // Group 1 is only the start of the line, so the value is group 2. An indented or commented-out
    // setting does not match.
    static const std::regex maxTime(R"((^|\n)max_time\s*=\s*(\d+))");
    if (std::regex_search(text, m, maxTime))
        script.m_sMaxTime = m[2];
    static const std::regex task(R"re(\nAddTask\("(\w+)",\s*(-?\d+)\))re");
    // emplace keeps the first call when a task name comes twice.
    for (std::sregex_iterator it(text.begin(), text.end(), task), end; it != end; ++it)
        script.m_Tasks.emplace((*it)[1], (*it)[2]);
    return script;
}

TEST(CampaignDocs, TheIndexDocumentsGiveEachLevelItsScriptsTasksAndClock) {
    // Disagreements are gathered rather than asserted one by one, so a single run names them all.
    std::vector<std::string> faults;
    std::set<std::string> documented;
    int stated = 0;
    for (const char* doc : {"CAMPAIGN.md", "CAMPAIGN2.md", "CAMPAIGN3.md"}) {
        const std::string text = ReadSource(std::string("data/levels/") + doc);
        ASSERT_FALSE(text.empty()) << doc;
        for (const auto& entry : Entries(text)) {
            const std::string& level = entry.first;
            documented.insert(level);
            const sScript script = ReadScript(level);
            const std::string where = std::string(doc) + " " + level + ": ";
            // Line breaks inside an entry are spaces.
            const std::string body = std::regex_replace(entry.second, std::regex(R"(\s+)"), " ");
            static const std::regex clock(R"(`max_time` (\d+))");
            for (std::sregex_iterator it(body.begin(), body.end(), clock), end; it != end; ++it, ++stated)
                if ((*it)[1] != script.m_sMaxTime)
                    faults.push_back(where + "`max_time` " + (*it)[1].str() + ", the script's is " +
                                     (script.m_sMaxTime.empty() ? "not set" : script.m_sMaxTime));
            // "TaskFood 20" gives the name TaskFood and the count 20. The check runs from the
            // document to the script: a task that the script adds and the entry leaves out is no
            // fault.
            static const std::regex count(R"(\b(Task\w+) (\d+)\b)");
            for (std::sregex_iterator it(body.begin(), body.end(), count), end; it != end; ++it, ++stated) {
                const auto task = script.m_Tasks.find((*it)[1]);
                if (task == script.m_Tasks.end())
                    faults.push_back(where + (*it)[0].str() + ", a task the script does not add");
                else if (task->second != (*it)[2])
                    faults.push_back(where + (*it)[0].str() + ", the script asks " + task->second);
            }
        }
    }
    // An entry in any one of the three documents is enough for a level.
    for (int n = 600; n < 670; ++n)
        if (!documented.count(std::to_string(n)))
            faults.push_back(std::to_string(n) + " has no entry in the index documents");
    // Without this, patterns that match nothing would let the test pass with nothing compared.
    EXPECT_GT(stated, 0) << "the documents state no task or clock";
    std::string all;
    for (const std::string& fault : faults)
        all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " disagree:" << all;
}

} // namespace
