#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <lua.h>

#include "engine/console.h"
#include "engine/log.h"
#include "engine/script.h"
#include "tests/support/engine_presence.h"
#include "tests/support/temp_folders.h"

namespace qim_test {

// A fresh script host with a log whose console lines the test can read.
class cScriptFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(qim::CreateScript()); }
    void TearDown() override {
        if (qim::GetScriptState())
            qim::DestroyScript();
    }

    lua_State* L() const { return qim::GetScriptState(); }
    const std::vector<std::string>& Lines() const { return m_Log.GetConsole()->GetLines(); }
    std::string LastLine() const { return Lines().empty() ? std::string() : Lines().back(); }
    // Runs a chunk that the test expects to succeed.
    void Run(const std::string& text) { ASSERT_EQ(qim::RunScriptString(text), 0) << text << "\n" << LastLine(); }

    cTempFolders m_Folders;
    cScopedEngineCore m_Core;
    qim::cLog m_Log{1366.0f, 768.0f};
};

} // namespace qim_test
