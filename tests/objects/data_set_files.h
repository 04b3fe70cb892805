#pragma once

// The data set's source files as the objects' data tests read them.

#include <set>
#include <sstream>
#include <string>

#include "tests/support/golden.h"
#include "tests/support/temp_folders.h"

namespace units_test {

// The text of data/<name> in the source tree.
inline std::string DataSetFile(const std::string& name) {
    return qim_test::cTempFolders::ReadFile(qim_test::FixturesDir() + "/../../data/" + name);
}

// Every sound the sound recipe makes.
inline std::set<std::string> SoundRecipeNames() {
    std::set<std::string> names;
    std::istringstream lines(DataSetFile("sounds.txt"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        if (words >> name && name[0] != '#')
            names.insert(name);
    }
    return names;
}

} // namespace units_test
