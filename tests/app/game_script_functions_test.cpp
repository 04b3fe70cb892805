// The game's script functions as scripts call them: arguments of the wrong
// kind, numeric texts, missing values and handles that are not what the
// function wants. The load functions queue on a recording queue, the
// control functions create through a recording factory.

#include <gtest/gtest.h>

#include <lua.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/game_ctrl_factory.h"
#include "app/load_tasks.h"
#include "app/middle.h"
#include "app/script_game_ctrl_functions.h"
#include "app/script_game_functions.h"
#include "app/script_loading_functions.h"
#include "app/splash_screen.h"
#include "engine/ctrl_label.h"
#include "engine/image_data.h"
#include "engine/path.h"
#include "engine/script.h"
#include "engine/script_readers.h"
#include "engine/texture.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/png_io.h"
#include "tests/support/temp_folders.h"

namespace {

// The fixture only constructs this object, and no test calls it by name. Init reports 0 without
// doing anything, and the level count is fixed at 70.
class cScriptMiddle : public cMiddle {
public:
    int Init() override { return 0; }
    int GetLevelCount() override { return 70; }
};

class cRecordingQueue : public cLoadQueue {
public:
    // Takes ownership of the raw pointer, so clearing the vector deletes the tasks. Tasks are kept
    // and never run here, which lets the tests read their paths and parameters and lets the files
    // behind them be empty.
    void AddTask(cLoadData* task) override { m_vTasks.emplace_back(task); }
    std::vector<std::unique_ptr<cLoadData>> m_vTasks;
};

class cTestSplash : public cSplashScreen {
public:
    void SetBackColor(float r, float g, float b) override { m_vColor = {r, g, b}; }
    // The pointer handed out becomes a script handle, so the node must never move. A deque keeps
    // its elements in place when it grows at the end; a vector would relocate them and leave the
    // earlier handles dangling.
    SplashNode* AddNode(float seconds) override {
        m_Nodes.emplace_back();
        m_Nodes.back().m_fTime = seconds;
        return &m_Nodes.back();
    }
    // Compares addresses and never looks inside the node, so it can be asked about a pointer of
    // another kind or one whose object is gone.
    bool OwnsNode(const SplashNode* node) const override {
        for (const SplashNode& own : m_Nodes)
            if (&own == node)
                return true;
        return false;
    }
    std::vector<float> m_vColor;
    std::deque<SplashNode> m_Nodes;
};

// One record of a factory call. Creation fills every field; a multiselect call leaves m_pWindow
// null and puts "on" or "off" into m_sName.
struct sCreated {
    eGameCtrl m_Kind;
    qim::cWindow* m_pWindow;
    std::string m_sName;
    qim::cCtrl* m_pCtrl;
};

// Makes labels in place of the game's controls and remembers what it made.
class cRecordingCtrlFactory : public cGameCtrlFactory {
public:
    // The recorded pointer serves only for comparison: the factory deletes none of the controls it
    // makes. A null window is passed on to the label as it is.
    qim::cCtrl* CreateCtrl(eGameCtrl kind, qim::cWindow* window, const std::string& name) override {
        qim::cCtrl* ctrl = new qim::cLabelCtrl(window, name);
        m_vCreated.push_back(sCreated{kind, window, name, ctrl});
        return ctrl;
    }
    // Records the call before answering, so a refused call is visible too. Only SmoothList is
    // accepted; for any other kind the false answer is what makes the script function complain.
    bool SetMultiselect(eGameCtrl kind, qim::cCtrl* ctrl, bool on) override {
        m_vMultiselect.push_back(sCreated{kind, nullptr, on ? "on" : "off", ctrl});
        return kind == eGameCtrl::SmoothList;
    }
    std::vector<sCreated> m_vCreated;
    std::vector<sCreated> m_vMultiselect;
};

// m_Core is declared first, so it is built before the other members and destroyed after them.
// Tasks still held by m_Queue are therefore deleted while the core exists.
class GameScriptFunctions : public ::testing::Test {
protected:
    // The script state is checked before the functions are registered. A failed ASSERT here keeps
    // the test body from running. The queue and the factory are installed as plain pointers to
    // members of this fixture.
    void SetUp() override {
        ASSERT_NE(L(), nullptr);
        ASSERT_TRUE(RegisterGameScriptFunctions());
        SetLiveLoadQueue(&m_Queue);
        SetGameCtrlFactory(&m_Factory);
        qim::SetPathMacro(qim::PathMacro::StaticPath, m_Folders.Static());
    }
    // Runs before the members are destroyed, so the installed queue and factory pointers never
    // outlive their objects. Windowless controls, exempt texture names and the texture registry
    // are held outside the fixture and would otherwise carry over into the next test's counts.
    void TearDown() override {
        SetLiveLoadQueue(nullptr);
        SetGameCtrlFactory(nullptr);
        ReleaseWindowlessGameControls();
        ClearCompressionExemptTextures();
        qim::ClearTextureRegistry();
    }
    lua_State* L() { return qim::GetScriptState(); }
    // The ASSERT leaves only this helper, not the calling test. After a script error the test goes
    // on, and the printed text shows which script failed.
    void Run(const std::string& text) { ASSERT_EQ(qim::RunScriptString(text), 0) << text; }
    // The global as an integer; -99 when it is no number.
    int Global(const char* name) { return qim::GetScriptInt(name, -99); }
    // Tells a nil result from a real one, which Global cannot do. The value is popped again so
    // that the Lua stack stays balanced.
    int GlobalType(const char* name) {
        lua_getglobal(L(), name);
        const int type = lua_type(L(), -1);
        lua_pop(L(), 1);
        return type;
    }
    // A light userdata is just an address: Lua neither owns it nor knows its type. That is how the
    // tests hand over pointers of the wrong kind or to objects already deleted.
    void PushHandle(const char* name, void* handle) {
        lua_pushlightuserdata(L(), handle);
        lua_setglobal(L(), name);
    }
    bool Logged(const std::string& text) {
        for (const std::string& line : m_Core.TakeLog())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The queued tasks' file names (name and extension), in order.
    std::vector<std::string> QueuedFiles() {
        std::vector<std::string> names;
        for (const auto& task : m_Queue.m_vTasks)
            names.push_back(task->GetPath().GetName() + "." + task->GetPath().GetExtension());
        return names;
    }

    qim_test::cGuiCore m_Core;
    qim_test::cTempFolders m_Folders;
    cScriptMiddle m_Middle;
    cRecordingQueue m_Queue;
    cRecordingCtrlFactory m_Factory;
};

TEST_F(GameScriptFunctions, SplashFunctionsTakeOnlyLiveSplashesAndTheirNodes) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
    qim::cTexturePtr logo = qim::CreateTextureFromImage("logo", &image);
    auto splash = std::make_unique<cTestSplash>();
    PushHandle("splash", splash.get());
    Run(R"(
setSplashBackColor(splash, "0.5", 0.25, true)
first = addSplashNode(splash, "2.5")
for i = 1, 50 do addSplashNode(splash, 1) end
-- The first node's handle still holds after the nodes that followed.
addSplashNodeImage(first, "logo", 10, "20", 30, 40)
addSplashNodeImage(first, "no such texture", 1, 2, 3, 4)
wrongSplash = addSplashNode(first, 1)
addSplashNodeImage(splash, "logo", 0, 0, 1, 1)
)");
    // The text "0.5" counts as a number, while the boolean true does not and becomes 0.
    EXPECT_EQ(splash->m_vColor, (std::vector<float>{0.5f, 0.25f, 0.0f}));
    // One node from the first call and 50 from the loop make 51. The call that passed a node where
    // a splash belongs added none.
    ASSERT_EQ(splash->m_Nodes.size(), 51u);
    const SplashNode& first = splash->m_Nodes.front();
    EXPECT_EQ(first.m_fTime, 2.5f);
    // Two of the three image calls used the node's handle. The one with the unknown texture name
    // still adds an entry, and the one given the splash itself adds nothing.
    ASSERT_EQ(first.m_vImages.size(), 2u);
    EXPECT_EQ(first.m_vImages[0], logo);
    EXPECT_EQ(first.m_vImages[1], nullptr); // drawn white
    EXPECT_EQ(first.m_vRects[0].y, 20.0f);
    EXPECT_EQ(logo->GetAddressMode(), 3);
    EXPECT_EQ(GlobalType("wrongSplash"), LUA_TNIL);
    EXPECT_TRUE(Logged("addSplashNodeImage: argument 1 is not a splash node"));

    // Once the splash is gone its handles are refused.
    void* stale = &splash->m_Nodes.front();
    // The node's address was taken beforehand and is only passed around as a value. The script's
    // global "splash" still holds the old address as well, so all three calls below get handles to
    // deleted objects.
    splash.reset();
    PushHandle("stale", stale);
    Run("addSplashNodeImage(stale, 'logo', 0, 0, 1, 1) addSplashNode(splash, 1) setSplashBackColor(splash, 1, 1, 1)");
    // This text is also the beginning of "is not a splash node", so it matches the refusal of
    // either kind of handle.
    EXPECT_TRUE(Logged("is not a splash"));
}

TEST_F(GameScriptFunctions, FolderLoadsTakeDirectFilesWithTheExactExtensions) {
    // Upper-case extensions, the text file and everything in tex/sub must be passed over by all
    // the folder loads. Empty files will do, because nothing decodes them.
    for (const char* file : {"tex/a.png", "tex/b.PNG", "tex/c.jpg", "tex/d.pvr", "tex/e.ogg", "tex/f.OGG", "tex/h.txt",
                             "tex/sub/g.png", "tex/sub/i.ogg"})
        m_Folders.WriteFile(std::string("static/") + file, "");
    Run(R"(
deferred = loadTextures("{StaticPath}/tex/", true)
missing = loadTextures("{StaticPath}/nothing/", true)
)");
    EXPECT_EQ(Global("deferred"), 0);
    EXPECT_EQ(Global("missing"), 1);
    // The order is compared as well as the names. The load from the folder that does not exist
    // returned 1 and put nothing in the queue.
    EXPECT_EQ(QueuedFiles(), (std::vector<std::string>{"a.png", "c.jpg", "d.pvr"}));
    // A dynamic_cast to a reference throws when the task is of another type, so this line checks
    // the task's kind along with its parameter.
    for (const auto& task : m_Queue.m_vTasks)
        EXPECT_EQ(dynamic_cast<cLoadTexture&>(*task).GetParam(), 1);

    // Only a boolean asks for deferred loading.
    m_Queue.m_vTasks.clear();
    // The number 1 is not accepted as true, so the parameter is 0. Building the path from
    // getDataPath() finds the same three files as the macro does.
    Run("loadTextures(getDataPath() .. '/tex/', 1)");
    ASSERT_EQ(m_Queue.m_vTasks.size(), 3u);
    EXPECT_EQ(dynamic_cast<cLoadTexture&>(*m_Queue.m_vTasks[0]).GetParam(), 0);

    m_Queue.m_vTasks.clear();
    Run(R"(
sounds = loadSounds("{StaticPath}/tex/")
streams = loadStreams("{StaticPath}/tex/")
noStreams = loadStreams("{StaticPath}/none/")
)");
    EXPECT_EQ(Global("sounds"), 0);
    EXPECT_EQ(Global("streams"), 0);
    EXPECT_EQ(Global("noStreams"), 1);
    // The first entry comes from loadSounds and the second from loadStreams. Their names are
    // equal, so the casts below are what tell the two tasks apart.
    ASSERT_EQ(QueuedFiles(), (std::vector<std::string>{"e.ogg", "e.ogg"}));
    EXPECT_EQ(dynamic_cast<cLoadSound&>(*m_Queue.m_vTasks[0]).GetParam(), 1);
    EXPECT_NE(dynamic_cast<cLoadStream*>(m_Queue.m_vTasks[1].get()), nullptr);
}

TEST_F(GameScriptFunctions, SingleFileLoadsAndTheirResults) {
    m_Folders.WriteFile("static/s/e.ogg", "");
    // Writing a file inside it makes dir.ogg a folder, which has the right extension but is no
    // sound file.
    m_Folders.WriteFile("static/s/dir.ogg/x", "");
    struct sCase {
        const char* m_pCall;
        int m_iResult;
        const char* m_pQueued; // "" when nothing is queued
    };
    // Only loadSound reports 1 for a path it cannot use. The other functions here return 0 even
    // when they queue nothing, so each row checks the queue as well as the result. The two also
    // differ on an absent file: loadSound queues later.ogg, while loadMusic leaves missing.ogg
    // out.
    const sCase cases[] = {
        {"loadSound('{StaticPath}/s/e.ogg', '3')", 0, "e.ogg"},
        {"loadSound('{StaticPath}/s/later.ogg', 2)", 0, "later.ogg"}, // need not exist yet
        {"loadSound('{StaticPath}/s/e')", 1, ""},
        {"loadSound('{StaticPath}/s/E.OGG')", 1, ""},
        {"loadSound('{StaticPath}/s/dir.ogg')", 1, ""},
        {"loadSound({})", 1, ""},
        {"loadMusic('{StaticPath}/s/e.ogg')", 0, "e.ogg"},
        {"loadMusic('{StaticPath}/s/missing.ogg')", 0, ""},
        {"loadMusic('{StaticPath}/s/dir.ogg')", 0, ""},
        {"loadStream('{StaticPath}/s/e.ogg')", 0, "e.ogg"},
        {"loadStream(nil)", 0, ""},
        {"excludeFromCompression('gui_system')", 0, ""},
        {"excludeFromCompression(12)", 0, ""},
    };
    for (const sCase& c : cases) {
        // Without this the names queued by earlier rows would be counted for the current one.
        m_Queue.m_vTasks.clear();
        Run(std::string("result = ") + c.m_pCall);
        EXPECT_EQ(Global("result"), c.m_iResult) << c.m_pCall;
        const std::vector<std::string> queued = QueuedFiles();
        if (*c.m_pQueued)
            EXPECT_EQ(queued, std::vector<std::string>{c.m_pQueued}) << c.m_pCall;
        else
            EXPECT_TRUE(queued.empty()) << c.m_pCall;
    }
    // The names are kept in the order of the calls, and the number 12 is stored as its text.
    EXPECT_EQ(GetCompressionExemptTextures(), (std::vector<std::string>{"gui_system", "12"}));

    Run("loadSound('{StaticPath}/s/e.ogg', '3')");
    // The priority given as the text '3' arrives as the number 3.
    EXPECT_EQ(dynamic_cast<cLoadSound&>(*m_Queue.m_vTasks.back()).GetParam(), 3);
    Run("path = getDataPath()");
    EXPECT_EQ(qim::GetScriptString("path", ""), m_Folders.Static());

    // Outside the loading screen nothing can take a task.
    SetLiveLoadQueue(nullptr);
    Run("late = loadSound('{StaticPath}/s/e.ogg', 1)");
    EXPECT_EQ(Global("late"), 1);
    EXPECT_TRUE(Logged("cLoadingWidget is unavailable. Memory leak!"));
}

TEST_F(GameScriptFunctions, ControlFunctionsCreateThroughTheFactoryAndCheckTheirHandles) {
    qim::cWindow* window = m_Core.Gui().CreateWindow("w", nullptr);
    PushHandle("wnd", window);
    // A live object that is neither a window nor a control, for the calls that must refuse its
    // handle.
    auto splash = std::make_unique<cTestSplash>();
    PushHandle("foreign", splash.get());
    Run(R"(
toolbar = createEditorToolbarCtrl(wnd, "first")
face = createFaceCtrl(wnd, "left_face")
anim = createAnimationCtrl(wnd, "dog")
bonus = createBonusCtrl(wnd, 7)
list = createListSysCtrl(wnd, "list0")
loose = createListSysCtrl(nil, "loose")
refused = createFaceCtrl(foreign, "face")
setListSysCtrlMultiselect(list, true)
setListSysCtrlMultiselect(loose, 1)
setToolbarCtrlMultiselect(list, true)
setListSysCtrlMultiselect(wnd, true)
setListSysCtrlMultiselect(foreign, true)
)");
    // The kinds and the names below follow the order of the script's six successful calls. The
    // refused createFaceCtrl never reaches the factory, so it has no entry.
    const eGameCtrl kinds[] = {eGameCtrl::Toolbar, eGameCtrl::Face,       eGameCtrl::Animation,
                               eGameCtrl::Bonus,   eGameCtrl::SmoothList, eGameCtrl::SmoothList};
    const char* names[] = {"first", "left_face", "dog", "7", "list0", "loose"};
    ASSERT_EQ(m_Factory.m_vCreated.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(m_Factory.m_vCreated[i].m_Kind, kinds[i]) << i;
        EXPECT_EQ(m_Factory.m_vCreated[i].m_sName, names[i]) << i;
        // Entry 5 is "loose", made with nil for its window. Nil is accepted and means no window,
        // whereas a handle that is no window is refused.
        EXPECT_EQ(m_Factory.m_vCreated[i].m_pWindow, i < 5 ? window : nullptr) << i;
    }
    EXPECT_EQ(window->FindControl("list0"), m_Factory.m_vCreated[4].m_pCtrl);
    lua_getglobal(L(), "list");
    // The handle a script gets back is the very pointer the factory returned.
    EXPECT_EQ(lua_touserdata(L(), -1), m_Factory.m_vCreated[4].m_pCtrl);
    lua_pop(L(), 1);
    EXPECT_EQ(GlobalType("refused"), LUA_TNIL);
    // A control without a window is kept until the scripts' controls go.
    EXPECT_EQ(GetWindowlessGameControlCount(), 1u);

    // The window and the splash are no controls; a number is no flag.
    ASSERT_EQ(m_Factory.m_vMultiselect.size(), 3u);
    EXPECT_EQ(m_Factory.m_vMultiselect[0].m_pCtrl, m_Factory.m_vCreated[4].m_pCtrl);
    EXPECT_EQ(m_Factory.m_vMultiselect[0].m_sName, "on");
    EXPECT_EQ(m_Factory.m_vMultiselect[1].m_pCtrl, m_Factory.m_vCreated[5].m_pCtrl);
    EXPECT_EQ(m_Factory.m_vMultiselect[1].m_sName, "off");
    // Here the toolbar function was given a list control. It got as far as the factory, whose
    // false answer leads to the message checked below.
    EXPECT_EQ(m_Factory.m_vMultiselect[2].m_Kind, eGameCtrl::Toolbar);
    // Three messages are looked up, so the log is taken once and the copy is searched each time.
    const std::vector<std::string> log = m_Core.TakeLog();
    auto logged = [&](const std::string& text) {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(logged("createFaceCtrl: argument 1 is not a window"));
    EXPECT_TRUE(logged("setToolbarCtrlMultiselect: argument 1 is a"));
    EXPECT_TRUE(logged("setListSysCtrlMultiselect: argument 1 is not a control"));
}

TEST_F(GameScriptFunctions, EveryGameFunctionIsRegisteredAfterTheEngines) {
    const char* names[] = {"setSplashBackColor", "addSplashNode", "addSplashNodeImage", "loadTextures",
                           "updateTextures", "excludeFromCompression", "loadSounds", "loadSound", "loadMusic",
                           "loadStream", "loadStreams", "getDataPath", "createTextureInfoEx", "addTextureInfoExNodes",
                           "addBoundInfoExNodes", "addPointsInfoExNodes", "addParticlesInfo", "createEditorToolbarCtrl",
                           "setToolbarCtrlMultiselect", "createFaceCtrl", "createAnimationCtrl", "createBonusCtrl",
                           "createListSysCtrl", "setListSysCtrlMultiselect",
                           // and some of the engine's
                           "createLabelCtrl", "setCtrlRect", "setLocale", "createFont"};
    // A global that was never set has the type nil, so a missing function fails here under its own
    // name. The engine's names show that the game's functions come in addition to them.
    for (const char* name : names) {
        EXPECT_EQ(GlobalType(name), LUA_TFUNCTION) << name;
    }
}

} // namespace
