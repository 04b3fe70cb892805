// The loading script read ahead in a state of its own: it notes the files
// that loadTextures would load at once, in the script's order, and touches
// nothing of the game (no task queued, nothing logged).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loading_preview.h"
#include "engine/console.h"
#include "engine/log.h"
#include "engine/script.h"
#include "platform/host/folders.h"
#include "tests/support/engine_presence.h"
#include "tests/support/temp_folders.h"

namespace {

// Gives the preview a folder tree whose files have only meaningful names: their content is no
// picture, so a test passes only if nothing needs to decode them.
class LoadingPreviewTest : public ::testing::Test {
protected:
    LoadingPreviewTest() : m_Log(1366.0f, 768.0f) {
        for (const char* file : {"static/a/b.png", "static/a/a.jpg", "static/a/a.lua", "static/a/c.pvr",
                                 "static/later/d.png", "static/c/e.png", "static/sound/s.ogg"})
            m_Temp.WriteFile(file, "not read here");
    }
    // Every call overwrites the same script file, so one test can try several scripts in turn. The
    // results are full paths, to be compared with those from P().
    std::vector<std::string> Names(const std::string& script) {
        m_Temp.WriteFile("static/conf/loading_extra.lua", script);
        std::vector<std::string> names;
        for (const qim::cPath& file : PreviewLoadingPictures(qim::cPath(kLoadingScript)))
            names.push_back(file.GetFullPath());
        return names;
    }
    std::string P(const std::string& relative) const { return plat::FromNativePath(m_Temp.Static() + "/" + relative); }
    // Tests compare this count from before and after a preview; an equal count shows that the
    // script's run put no line in the console.
    size_t Lines() const { return m_Log.GetConsole()->GetLines().size(); }

    // Members are built in this order and destroyed in reverse: the folders exist before the
    // engine core and the log, and go last.
    qim_test::cTempFolders m_Temp;
    qim_test::cScopedEngineCore m_Core;
    qim::cLog m_Log;
};

TEST_F(LoadingPreviewTest, NotesWhatLoadTexturesLoadsAtOnceInTheScriptsOrder) {
    const size_t lines = Lines();
    // The script names folder c before a, so e.png comes first, while the files within a folder
    // come sorted by name. The folder passed with true is left out, and so are sounds and the .lua
    // file. The unknown function and the missing folder must not stop the script, since folder a
    // is only loaded after the unknown call.
    const std::vector<std::string> names = Names("local data = getDataPath()\n"
                                                 "loadTextures(data .. '/c/', false)\n"
                                                 "loadTextures('{StaticPath}/later/', true)\n"
                                                 "loadSounds('{StaticPath}/sound/')\n"
                                                 "excludeFromCompression('b')\n"
                                                 "shown = somethingElse(1, 2)\n"
                                                 "loadTextures('{StaticPath}/a/')\n"
                                                 "loadTextures('{StaticPath}/none/')\n");
    EXPECT_EQ(names, (std::vector<std::string>{P("c/e.png"), P("a/a.jpg"), P("a/b.png"), P("a/c.pvr")}));
    EXPECT_EQ(Lines(), lines);
}

TEST_F(LoadingPreviewTest, AScriptThatFailsGivesWhatItNotedBefore) {
    const size_t lines = Lines();
    // A script that fails while running keeps what its earlier calls noted, here folder c but not
    // a.
    EXPECT_EQ(Names("loadTextures('{StaticPath}/c/')\nerror('stop')\nloadTextures('{StaticPath}/a/')\n"),
              std::vector<std::string>{P("c/e.png")});
    // The closing bracket is missing, so the script does not compile. No call runs and even folder
    // c is not noted.
    EXPECT_EQ(Names("loadTextures('{StaticPath}/c/'"), std::vector<std::string>{});
    EXPECT_TRUE(PreviewLoadingPictures(qim::cPath("{StaticPath}/conf/missing.lua")).empty());
    EXPECT_EQ(Lines(), lines);
}

} // namespace
