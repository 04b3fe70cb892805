/*
 * Runs short Lua chunks against the engine's registered script functions and checks what they did
 * on the C++ side. A chunk leaves its results in Lua globals; the tests read these back as handles
 * or plain values and then ask the controls, windows, fonts and textures directly. Refused calls
 * show up as log lines, so a test empties the log, runs the chunk and searches what was written
 * since. A derived fixture adds a small software-drawn window for the screenshot and texture dump
 * tests, and two standalone tests do without the GUI core.
 */
#include <gtest/gtest.h>

#include <lua.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/ctrl.h"
#include "engine/ctrl_button.h"
#include "engine/ctrl_edit.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_image.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_progress.h"
#include "engine/ctrl_slider.h"
#include "engine/draw2d.h"
#include "engine/file_system.h"
#include "engine/font.h"
#include "engine/image_data.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/render_batch.h"
#include "engine/script.h"
#include "engine/script_api.h"
#include "engine/text_dictionary.h"
#include "engine/text_file.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/render_fixture.h"
#include "tests/support/temp_folders.h"

namespace {

using Lines = std::vector<std::string>;

// Two tests walk this list: one looks up each name as a global function, the other calls each with
// wrong arguments. A newly registered function is covered by both once its name is added here.
const char* const kAllFunctions[] = {
    "setWindowTitle",
    "setLocale",
    "changeLocale",
    "createFont",
    "initFont",
    "setFontTexture",
    "setFontTransform",
    "fillFont",
    "setWndActive",
    "setWndModal",
    "dump",
    "dump_ios",
    "screenshot",
    "createCtrl",
    "setCtrlRect",
    "setCtrlUVRect",
    "setCtrlFrame",
    "setCtrlUVFrame",
    "showCtrl",
    "enableCtrl",
    "ignoreCtrl",
    "anchorCtrl",
    "setCtrlTexture",
    "setCtrlColor",
    "setCtrlText",
    "setCtrlFont",
    "setCtrlAlign",
    "createImageCtrl",
    "createLabelCtrl",
    "createFrameCtrl",
    "drawFrameCtrlInnerRect",
    "createProgressBarSysCtrl",
    "setProgressBarSysCtrlVertical",
    "createTextBoxSysCtrl",
    "createSliderSysCtrl",
    "setSliderCtrlMinMax",
    "setSliderCtrlVertical",
    "createButtonSysCtrl",
    "setButtonSingleFrame",
    "createLinkSysCtrl",
    "createEditSysCtrl",
    "setEditCtrlMaxLength",
    "createCheckBoxSysCtrl",
};

// The engine core (its GUI, renderer and script host) on the fake host, with
// the engine's functions registered and a window "test" known to scripts as
// the global wnd.
class ScriptApi : public ::testing::Test {
protected:
    // The defaults give gtest the constructor without arguments that TEST_F needs, while a derived
    // fixture can still choose the software device and another window size.
    explicit ScriptApi(bool software = false, int width = 1366, int height = 768) : m_Core(software, width, height) {}

    // Registration comes first and must succeed, because the handle is stored in the same script
    // state. The last step throws away what the setup logged, so a test starts with an empty log.
    void SetUp() override {
        ASSERT_TRUE(qim::RegisterEngineLuaApi());
        m_pWindow = Gui().CreateWindow("test", nullptr);
        SetHandle("wnd", m_pWindow);
        TakeLog();
    }
    // Both hooks are set through free functions and would outlive the fixture. A test may install
    // a lambda that refers to a local of its own body, so the hook has to go before anything calls
    // it again.
    void TearDown() override {
        qim::SetScreenshotClock(nullptr);
        qim::SetDebugOutput(nullptr);
    }

    qim::cGUI& Gui() { return m_Core.Gui(); }
    lua_State* L() const { return qim::GetScriptState(); }

    // A result of 0 means the chunk ran without an error. The assertion leaves only this helper,
    // so after a failed chunk the test body still goes on.
    void Run(const std::string& text) { ASSERT_EQ(qim::RunScriptString(text), 0) << text; }
    // A light userdata is just the address: Lua neither owns the object nor notices when it dies.
    // Several tests rely on this to keep a handle to something already gone.
    void SetHandle(const char* name, const void* pointer) {
        lua_pushlightuserdata(L(), const_cast<void*>(pointer));
        lua_setglobal(L(), name);
    }
    // Gives null for a global that is unset or holds any other kind of value. The pointer stays
    // usable after the pop because it is the value itself, not memory owned by Lua.
    void* GetHandle(const char* name) {
        lua_getglobal(L(), name);
        void* pointer = lua_type(L(), -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(L(), -1) : nullptr;
        lua_pop(L(), 1);
        return pointer;
    }
    // The cast from void* checks nothing, so the global must hold a control's handle. A window or
    // font handle read this way would be used as the wrong type.
    qim::cCtrl* Ctrl(const char* name) { return static_cast<qim::cCtrl*>(GetHandle(name)); }
    // Null means either that there is no handle or that the control is of another class, so tests
    // assert the result before using it.
    template <class T>
    T* CtrlAs(const char* name) {
        return dynamic_cast<T*>(Ctrl(name));
    }
    // Whether any log line since the last TakeLog holds the text.
    bool Logged(const std::string& text) {
        // Reading the core's log empties it, so the new lines are kept in m_Seen first. That lets
        // several checks in a row search the same output, in any order.
        for (const std::string& line : m_Core.TakeLog())
            m_Seen.push_back(line);
        for (const std::string& line : m_Seen)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Forgets the lines kept by Logged and returns only those not yet fetched. Lines that an
    // earlier Logged call has pulled in are therefore missing from the result.
    Lines TakeLog() {
        m_Seen.clear();
        return m_Core.TakeLog();
    }

    qim_test::cGuiCore m_Core;
    // Owns nothing. Creating another window of the same name can end this one's life unless
    // something else, such as its being shown, still holds it.
    qim::cWindow* m_pWindow = nullptr;
    Lines m_Seen;
};

TEST_F(ScriptApi, RegistersTheFunctionsAndTheAlignTable) {
    for (const char* name : kAllFunctions) {
        lua_getglobal(L(), name);
        EXPECT_EQ(lua_type(L(), -1), LUA_TFUNCTION) << name;
        lua_pop(L(), 1);
    }
    // Apart from None, the values are separate bits, so a horizontal and a vertical alignment can
    // be added without clashing: Center 2 plus Middle 16 gives 18.
    Run("result = align.None .. ',' .. align.Left .. ',' .. align.Center .. ',' .. align.Right .. ',' .."
        " align.Top .. ',' .. align.Middle .. ',' .. align.Bottom");
    EXPECT_EQ(qim::GetScriptString("result", ""), "0,1,2,4,8,16,32");

    // One C function for two names: it dispatches on the control's class.
    lua_getglobal(L(), "drawFrameCtrlInnerRect");
    lua_getglobal(L(), "setButtonSingleFrame");
    // Both functions are on the stack here, the second name at -1 and the first at -2; the pop of
    // two then restores the balance.
    EXPECT_EQ(lua_tocfunction(L(), -1), lua_tocfunction(L(), -2));
    lua_pop(L(), 2);
}

TEST_F(ScriptApi, TitleAndLocaleTexts) {
    Run("r1 = setWindowTitle('Fairhaven test')\nr2 = setLocale('Key', 'Text')\nr3 = setLocale('Number', 5)");
    EXPECT_EQ(qim::g_Platform.m_sTitle, "Fairhaven test");
    EXPECT_EQ(qim::GetLocalizedText("Key"), "Text");
    EXPECT_EQ(qim::GetLocalizedText("Number"), "5");
    for (const char* result : {"r1", "r2", "r3"})
        EXPECT_TRUE(qim::GetScriptBool(result, false)) << result;
}

TEST_F(ScriptApi, ChangeLocaleRunsTheLocaleScriptFromInsideAScript) {
    ASSERT_TRUE(qim::CreateFolder("{StaticPath}/conf"));
    const qim::cPath script("{StaticPath}/conf/locale_de.lua");
    // The file name is built from the locale code, so 'de' finds locale_de.lua. The script calls
    // setLocale itself, which makes this a nested run in the state that is already executing
    // changeLocale.
    ASSERT_EQ(qim::WriteTextFile("setLocale('GameTitleVX', 'Deutsch')\n", script), 0);
    Run("ok = changeLocale('de')");
    EXPECT_TRUE(qim::GetScriptBool("ok", false));
    EXPECT_EQ(m_Core.Game().m_sLocale, "de");
    EXPECT_EQ(qim::GetLocalizedText("GameTitleVX"), "Deutsch");

    // An unknown locale falls back to English with a warning.
    Run("changeLocale('xx')");
    EXPECT_EQ(m_Core.Game().m_sLocale, "en");
}

TEST_F(ScriptApi, TheEnglishLocaleScriptOfTheDataSet) {
    // The data set is found relative to the fixtures folder, two levels up. If the variable is
    // unset the test fails rather than being skipped.
    const char* fixtures = std::getenv("FAIRHAVEN_TEST_FIXTURES");
    ASSERT_NE(fixtures, nullptr);
    ASSERT_EQ(qim::luafile(qim::cPath(std::string(fixtures) + "/../../data/conf/locale_en.lua")), 0);
    EXPECT_EQ(qim::GetLocalizedText("GameTitleVX"), "Fairhaven Keepsake Edition");
    for (const char* key : {"Ok", "Cancel", "Yes", "No", "ClickToContinue"})
        EXPECT_FALSE(qim::GetLocalizedText(key).empty()) << key;
}

TEST_F(ScriptApi, WindowFlagsOnlyOnLiveWindows) {
    Run("setWndActive(wnd, true)\nsetWndModal(wnd, true)");
    EXPECT_TRUE(m_pWindow->m_bActive);
    EXPECT_TRUE(m_pWindow->m_bModal);
    // A nil flag counts as false, so it clears the flag just as an explicit false does.
    Run("setWndActive(wnd, false)\nsetWndModal(wnd, nil)");
    EXPECT_FALSE(m_pWindow->m_bActive);
    EXPECT_FALSE(m_pWindow->m_bModal);

    // Neither a control, nor a font, nor a window gone, nor any other value
    // is taken for a window.
    Run("ctrl = createCtrl(wnd, 'c')\nfont = createFont('f')");
    qim::cWindow* gone = Gui().CreateWindow("gone", nullptr);
    // The handle is stored before the window is replaced, so the global goes on holding the old
    // address when the window behind it no longer exists.
    SetHandle("gone", gone);
    Gui().CreateWindow("gone", nullptr); // replaces it, and nothing holds the old one
    TakeLog();
    // These strings are pasted into the chunk as Lua source: the first three name globals, the
    // others are literals.
    for (const char* arg : {"ctrl", "font", "gone", "nil", "'test'", "1"}) {
        // Emptied before each call, or the message from the previous argument would satisfy the
        // next check.
        TakeLog();
        Run(std::string("setWndActive(") + arg + ", true)");
        EXPECT_TRUE(Logged("setWndActive: argument 1 is not a window")) << arg;
        TakeLog();
        Run(std::string("setWndModal(") + arg + ", true)");
        EXPECT_TRUE(Logged("setWndModal: argument 1 is not a window")) << arg;
    }
}

TEST_F(ScriptApi, CreateFunctionsMakeTheirClassesInTheWindow) {
    const struct {
        const char* function;
        const char* className;
    } cases[] = {
        {"createCtrl", "cCtrl"},
        {"createImageCtrl", "cImageCtrl"},
        {"createLabelCtrl", "cLabelCtrl"},
        {"createFrameCtrl", "cFrameCtrl"},
        {"createProgressBarSysCtrl", "cProgressBarSysCtrl"},
        {"createTextBoxSysCtrl", "cTextBoxSysCtrl"},
        {"createSliderSysCtrl", "cSliderSysCtrl"},
        {"createButtonSysCtrl", "cButtonSysCtrl"},
        {"createLinkSysCtrl", "cLinkSysCtrl"},
        {"createEditSysCtrl", "cEditSysCtrl"},
        {"createCheckBoxSysCtrl", "cCheckBoxSysCtrl"},
    };
    // Ids count up from 0 in order of creation and equal the index in the window, so after the
    // third control, with id 2, the window must report a count of 3.
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        Run(std::string("made = ") + c.function + "(wnd, '" + c.className + "')");
        qim::cCtrl* ctrl = Ctrl("made");
        ASSERT_NE(ctrl, nullptr);
        EXPECT_STREQ(ctrl->GetClassName(), c.className);
        EXPECT_EQ(ctrl->GetName(), c.className);
        EXPECT_EQ(ctrl->GetId(), id);
        EXPECT_EQ(ctrl->GetOwner(), m_pWindow);
        ASSERT_EQ(m_pWindow->GetControlCount(), id + 1);
        EXPECT_EQ(m_pWindow->GetControl(id), ctrl);
        ++id;
    }
    EXPECT_EQ(qim::GetWindowlessControlCount(), 0u);
}

TEST_F(ScriptApi, AControlWithoutAWindow) {
    Run("loose = createImageCtrl(nil, 'loose')\nsetCtrlRect(loose, {x = 1, y = 2, w = 3, h = 4}, 0)");
    qim::cCtrl* ctrl = Ctrl("loose");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->GetOwner(), nullptr);
    EXPECT_EQ(m_pWindow->GetControlCount(), 0);
    EXPECT_EQ(qim::GetWindowlessControlCount(), 1u);
    EXPECT_EQ(ctrl->GetRect().width, 3.0f);

    // Whatever is not a handle at all means no window.
    size_t loose = 1;
    for (const char* arg : {"0", "'wnd'", "{}", "true"}) {
        Run(std::string("other = createLabelCtrl(") + arg + ", 'other')");
        qim::cCtrl* other = Ctrl("other");
        ASSERT_NE(other, nullptr) << arg;
        EXPECT_EQ(other->GetOwner(), nullptr) << arg;
        // Each accepted call adds one control to the windowless list. The count starts at 1 for
        // the image control and reaches 5 after the four arguments.
        EXPECT_EQ(qim::GetWindowlessControlCount(), ++loose) << arg;
    }
    EXPECT_EQ(m_pWindow->GetControlCount(), 0);

    // A handle that is no live window is refused rather than taken for none.
    Run("font = createFont('f')\nbad = createCtrl(font, 'bad')");
    EXPECT_TRUE(Logged("createCtrl: argument 1 is not a window"));
    EXPECT_EQ(GetHandle("bad"), nullptr);
    // The refused call must not leave a half-made control behind, so the count is still 5.
    EXPECT_EQ(qim::GetWindowlessControlCount(), loose);

    qim::ReleaseWindowlessControls();
    EXPECT_EQ(qim::GetWindowlessControlCount(), 0u);
    // The global still holds the address of the released control. The call has to be refused
    // because the control is no longer known, not by looking into the freed object.
    Run("showCtrl(loose, false)");
    EXPECT_TRUE(Logged("showCtrl: argument 1 is not a control"));
}

TEST_F(ScriptApi, PlainSettersReachTheControl) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
    qim::cTexturePtr texture = qim::CreateTextureFromImage("tex", &image);
    qim_test::MakeBoxFont("font", "ab", 4, 6, 6);
    Run("img = createImageCtrl(wnd, 'img')\n"
        "setCtrlRect(img, {x = 10, y = '20'}, 0)\n"
        "setCtrlUVRect(img, {x = 0.25, y = 0.5, w = 0.5, h = 0.25}, 0)\n"
        "setCtrlTexture(img, 'tex', 0)\n"
        "setCtrlColor(img, 1, '0.5', 0, 0)\n"
        "anchorCtrl(img, align.Right)\n"
        "lbl = createLabelCtrl(wnd, 'lbl')\n"
        "setCtrlFont(lbl, 'font', 0)\n"
        "setCtrlText(lbl, '[Key', 0)\n"
        "setCtrlText(lbl, 'ab', 0)\n"
        "setCtrlAlign(lbl, align.Center + align.Middle, 0)\n"
        "frm = createFrameCtrl(wnd, 'frm')\n"
        "setCtrlFrame(frm, {x = 1, y = 2, w = 30, h = 40}, {x = 5}, 0)\n"
        "setCtrlUVFrame(frm, {w = 1, h = 1}, {x = 0.125, y = 0.25}, 0)\n");

    qim::cImageCtrl* img = CtrlAs<qim::cImageCtrl>("img");
    ASSERT_NE(img, nullptr);
    // Missing fields of a rect count as 0.
    const qim::sRectF rect = img->GetRect();
    EXPECT_EQ(rect.x, 10.0f);
    EXPECT_EQ(rect.y, 20.0f);
    EXPECT_EQ(rect.width, 0.0f);
    EXPECT_EQ(rect.height, 0.0f);
    EXPECT_EQ(img->GetUVRect().x, 0.25f);
    EXPECT_EQ(img->GetUVRect().height, 0.25f);
    EXPECT_EQ(img->GetTexture(), texture);
    // Red 1 becomes FF and blue 0 becomes 00. Green arrives as the string '0.5', and 0.5 times 255
    // is 127.5, which is cut to 7F rather than rounded up to 80. The alpha byte is FF although the
    // last argument is 0.
    EXPECT_EQ(img->GetColor(), 0xFFFF7F00u);
    EXPECT_EQ(img->GetAnchor(), 4);

    qim::cLabelCtrl* lbl = CtrlAs<qim::cLabelCtrl>("lbl");
    ASSERT_NE(lbl, nullptr);
    EXPECT_EQ(lbl->GetFont(), qim::FindFont("font"));
    // The label keeps two texts. The second setCtrlText changed what is shown, while GetText still
    // returns the '[Key' given first, so the two getters cannot stand in for each other.
    EXPECT_EQ(lbl->GetShownText(), "ab");
    EXPECT_EQ(lbl->GetText(), "[Key");
    // Center 2 plus Middle 16.
    EXPECT_EQ(lbl->GetAlign(), 18);

    qim::cFrameCtrl* frm = CtrlAs<qim::cFrameCtrl>("frm");
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->GetRect().width, 30.0f);
    EXPECT_EQ(frm->GetBorder().x, 5.0f);
    EXPECT_EQ(frm->GetBorder().y, 0.0f);
    EXPECT_EQ(frm->GetUVRect().width, 1.0f);
    EXPECT_EQ(frm->GetUVBorder().y, 0.25f);
}

TEST_F(ScriptApi, FlagSetters) {
    Run("c = createCtrl(wnd, 'c')");
    qim::cCtrl* ctrl = Ctrl("c");
    ASSERT_NE(ctrl, nullptr);
    const struct {
        const char* chunk;
        int flags;
    } steps[] = {
        {"showCtrl(c, false)", 0},
        {"enableCtrl(c, false)", qim::CTRL_DISABLED},
        {"ignoreCtrl(c, true)", qim::CTRL_DISABLED | qim::CTRL_IGNORED},
        {"showCtrl(c, true)\nenableCtrl(c, true)", qim::CTRL_VISIBLE | qim::CTRL_IGNORED},
        {"ignoreCtrl(c, nil)", qim::CTRL_VISIBLE},
    };
    // The steps build on each other: each expected value includes the flags left by the steps
    // before it, so their order matters. The first result of 0 also shows that a new control has
    // no flag set besides the visible one.
    for (const auto& step : steps) {
        Run(step.chunk);
        EXPECT_EQ(ctrl->GetFlags(), step.flags) << step.chunk;
    }
}

TEST_F(ScriptApi, TheFirstAddedOperationDependsOnTheClass) {
    Run("frm = createFrameCtrl(wnd, 'frm')\nbtn = createButtonSysCtrl(wnd, 'btn')\nlbl = createLabelCtrl(wnd, 'lbl')");
    qim::cFrameCtrl* frm = CtrlAs<qim::cFrameCtrl>("frm");
    qim::cButtonSysCtrl* btn = CtrlAs<qim::cButtonSysCtrl>("btn");
    ASSERT_NE(frm, nullptr);
    ASSERT_NE(btn, nullptr);
    // The starting values are read rather than assumed, so each call below asks for the opposite
    // of the current state and cannot pass by doing nothing.
    const bool inner = frm->GetDrawInner();
    const bool single = btn->IsSingleFrame();

    Run(std::string("drawFrameCtrlInnerRect(frm, ") + (inner ? "false" : "true") + ")");
    EXPECT_NE(frm->GetDrawInner(), inner);
    Run(std::string("setButtonSingleFrame(frm, ") + (inner ? "true" : "false") + ")");
    EXPECT_EQ(frm->GetDrawInner(), inner);
    // The names are swapped on purpose: the frame's function is called on a button and must change
    // the button, leaving the frame as it was.
    Run(std::string("drawFrameCtrlInnerRect(btn, ") + (single ? "false" : "true") + ")");
    EXPECT_NE(btn->IsSingleFrame(), single);
    EXPECT_EQ(frm->GetDrawInner(), inner);

    TakeLog();
    Run("setButtonSingleFrame(lbl, true)");
    EXPECT_TRUE(Logged("a cLabelCtrl is neither a frame nor a button"));
}

TEST_F(ScriptApi, ClassSpecificSettersCheckTheClass) {
    Run("sld = createSliderSysCtrl(wnd, 's')\n"
        "setSliderCtrlMinMax(sld, 10, '20')\n"
        "setSliderCtrlVertical(sld, true)\n"
        "edt = createEditSysCtrl(wnd, 'e')\n"
        "setEditCtrlMaxLength(edt, 3.9)\n"
        "bar = createProgressBarSysCtrl(wnd, 'p')\n"
        "setProgressBarSysCtrlVertical(bar, true)\n"
        "lbl = createLabelCtrl(wnd, 'l')");
    qim::cSliderCtrl* sld = CtrlAs<qim::cSliderCtrl>("sld");
    qim::cEditCtrl* edt = CtrlAs<qim::cEditCtrl>("edt");
    qim::cProgressBarSysCtrl* bar = CtrlAs<qim::cProgressBarSysCtrl>("bar");
    ASSERT_NE(sld, nullptr);
    ASSERT_NE(edt, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(sld->GetMin(), 10.0f);
    EXPECT_EQ(sld->GetMax(), 20.0f);
    EXPECT_TRUE(sld->IsVertical());
    // The length 3.9 loses its fraction and becomes 3; it is not rounded to 4.
    EXPECT_EQ(edt->GetMaxLength(), 3);
    EXPECT_TRUE(bar->IsVertical());

    TakeLog();
    const struct {
        const char* chunk;
        const char* line;
    } refusals[] = {
        {"setSliderCtrlMinMax(lbl, 1, 2)", "setSliderCtrlMinMax: argument 1 is a cLabelCtrl, not a cSliderCtrl"},
        {"setSliderCtrlVertical(edt, true)", "setSliderCtrlVertical: argument 1 is a cEditSysCtrl, not a cSliderCtrl"},
        {"setEditCtrlMaxLength(sld, 1)", "setEditCtrlMaxLength: argument 1 is a cSliderSysCtrl, not a cEditCtrl"},
        {"setProgressBarSysCtrlVertical(lbl, false)",
         "setProgressBarSysCtrlVertical: argument 1 is a cLabelCtrl, not a cProgressBarSysCtrl"},
        {"setEditCtrlMaxLength(wnd, 1)", "setEditCtrlMaxLength: argument 1 is not a control"},
    };
    // The messages name the required base class, and controls of a derived class pass, as the
    // cSliderSysCtrl did above. A window is no control at all, so it gets the general message
    // instead of one about classes.
    for (const auto& r : refusals) {
        TakeLog();
        Run(r.chunk);
        EXPECT_TRUE(Logged(r.line)) << r.chunk;
    }
    // The refused calls must not have touched the controls that were set up earlier.
    EXPECT_EQ(edt->GetMaxLength(), 3);
    EXPECT_TRUE(bar->IsVertical());
}

TEST_F(ScriptApi, ControlHandlesAreCheckedBeforeUse) {
    Run("c = createImageCtrl(wnd, 'c')\nfont = createFont('f')");
    // A control of a window that has gone, a font, a window, an arbitrary
    // pointer and plain values: every setter refuses them with a log line.
    qim::cWindow* old = Gui().CreateWindow("old", nullptr);
    SetHandle("old", old);
    Run("oldCtrl = createCtrl(old, 'x')");
    // Replacing the window also ends its control, which leaves oldCtrl holding a stale address.
    Gui().CreateWindow("old", nullptr);
    // There is no object at this address, so a setter has to refuse the handle without reading
    // through it.
    SetHandle("bogus", reinterpret_cast<void*>(0x1234));
    const char* setters[] = {
        "setCtrlRect(%s, {}, 0)",      "setCtrlUVRect(%s, {}, 0)",
        "setCtrlFrame(%s, {}, {}, 0)", "setCtrlUVFrame(%s, {}, {}, 0)",
        "showCtrl(%s, true)",          "enableCtrl(%s, true)",
        "ignoreCtrl(%s, true)",        "anchorCtrl(%s, 1)",
        "setCtrlTexture(%s, 't', 0)",  "setCtrlColor(%s, 1, 1, 1, 0)",
        "setCtrlText(%s, 't', 0)",     "setCtrlFont(%s, 'f', 0)",
        "setCtrlAlign(%s, 1, 0)",      "drawFrameCtrlInnerRect(%s, true)",
    };
    TakeLog();
    for (const char* arg : {"oldCtrl", "font", "wnd", "bogus", "nil", "7"}) {
        for (const char* setter : setters) {
            char chunk[128];
            // Each pattern holds exactly one %s for the argument, and the buffer is far longer
            // than the longest resulting call.
            std::snprintf(chunk, sizeof chunk, setter, arg);
            TakeLog();
            Run(chunk);
            // The text before the bracket is the function's name, so "showCtrl(%s, true)" gives
            // "showCtrl", which is how its log line begins.
            const std::string name(setter, std::string(setter).find('('));
            EXPECT_TRUE(Logged(name + ": argument 1 is not a control")) << chunk;
        }
    }
    // A rect or border that is no table leaves the control as it was.
    Run("setCtrlRect(c, {x = 5, w = 6, h = 7}, 0)\nsetCtrlRect(c, 3, 0)\nsetCtrlFrame(c, {}, 'b', 0)");
    EXPECT_TRUE(Logged("setCtrlRect: argument 2 is not a rect"));
    EXPECT_TRUE(Logged("setCtrlFrame: argument 3 is not a border"));
    // The empty table in the setCtrlFrame call would by itself be a valid rect of zeros. That x is
    // still 5 shows the border is checked before any part of the call is applied.
    EXPECT_EQ(Ctrl("c")->GetRect().x, 5.0f);
}

TEST_F(ScriptApi, ControlsOfAShownWindowReplacedByNameStayUsable) {
    // Being shown is what keeps the window alive when its name is taken over below; a window that
    // is not shown goes away at that point, and its controls with it.
    Gui().ShowWindow("test");
    Run("c = createCtrl(wnd, 'c')");
    Gui().CreateWindow("test", nullptr);
    TakeLog();
    Run("showCtrl(c, false)\nsetWndActive(wnd, true)");
    EXPECT_FALSE(Logged("is not a"));
    EXPECT_TRUE(m_pWindow->m_bActive);
    EXPECT_EQ(m_pWindow->GetControl(0)->GetFlags(), 0);
}

TEST_F(ScriptApi, WrongArgumentsNeverRaiseAScriptError) {
    // Every function with nothing, and with values of every kind, in one
    // chunk: it runs to its end.
    std::string chunk = "local values = { {}, {nil, 1, 'x', true, {}, wnd, print} }\n"
                        "for _, args in ipairs(values) do\n";
    // The explicit bounds 1 to 7 matter because the second list starts with nil, which would make
    // its length unreliable. They also turn the empty list into seven nils.
    for (const char* name : kAllFunctions)
        chunk += std::string("  ") + name + "(table.unpack(args, 1, 7))\n";
    // The list includes dump_ios, which writes to the debug output; this hook swallows the text.
    qim::SetDebugOutput([](const std::string&) {});
    chunk += "end\nfinished = true";
    ASSERT_EQ(qim::RunScriptString(chunk), 0);
    EXPECT_TRUE(qim::GetScriptBool("finished", false));
    // The calls must leave the Lua stack as they found it, even when they refuse their arguments.
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(ScriptApi, TheFontFunctionsComeWithTheEngineFunctions) {
    Run("f = createFont('fnt')\ninitFont(f, 'fnt', 'd', 12)\nsetFontTexture(f, 'none', 16, 16)\n"
        "setFontTransform(f, 2, 0)\nr1 = fillFont(f, {{ch = 'a', w = 2, h = 2, aX = 3}})\nr2 = fillFont(nil, {})");
    std::shared_ptr<qim::cFont> font = qim::FindFont("fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetLineHeight(), 12);
    EXPECT_EQ(font->GetLetterSpacing(), 2.0f);
    EXPECT_TRUE(font->HasGlyph('a'));
    // fillFont reports success as 0 and a missing font as 1, so its result must not be read as a
    // truth value.
    EXPECT_EQ(qim::GetScriptInt("r1", -1), 0);
    EXPECT_EQ(qim::GetScriptInt("r2", -1), 1);
}

TEST(ScriptApiStandalone, RegistrationNeedsAScriptState) {
    qim_test::cTempFolders folders;
    // Only the folders exist here, with no GUI core and so no script state. Registration has to
    // report this by returning false.
    EXPECT_FALSE(qim::RegisterEngineLuaApi());
}

TEST(ScriptApiStandalone, ScreenshotFileNames) {
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so a month of 2 appears as 3 in the names
    // below.
    time.tm_year = 2024 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_hour = 9;
    time.tm_min = 7;
    time.tm_sec = 3;
    // In the title, slashes, backslashes and control characters, including 0x7F, each become an
    // underscore, while dots and UTF-8 bytes stay. Day and month are written without padding, the
    // time with two digits each. One literal is split before its d, which would otherwise be read
    // as part of the hex escape.
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Fairhaven", "{UserPath}/Desktop/Fairhaven 2024-3-5 09.07.03.png"},
        {"", "{UserPath}/Desktop/ 2024-3-5 09.07.03.png"},
        {"../../etc/x", "{UserPath}/Desktop/.._.._etc_x 2024-3-5 09.07.03.png"},
        {"a\\b\nc\x7f"
         "d",
         "{UserPath}/Desktop/a_b_c_d 2024-3-5 09.07.03.png"},
        {"Caf\xC3\xA9", "{UserPath}/Desktop/Caf\xC3\xA9 2024-3-5 09.07.03.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qim::ScreenshotFileName(c.title, time), c.name) << c.title;
    time.tm_mon = 11;
    time.tm_mday = 31;
    time.tm_hour = 23;
    time.tm_min = 59;
    time.tm_sec = 58;
    EXPECT_EQ(qim::ScreenshotFileName("T", time), "{UserPath}/Desktop/T 2024-12-31 23.59.58.png");
}

// The same with the software device drawing a 4 x 2 window.
class ScriptApiPixels : public ScriptApi {
protected:
    ScriptApiPixels() : ScriptApi(true, 4, 2) {}

    void SetUp() override {
        ScriptApi::SetUp();
        // The user path is moved below the application path, so the screenshots do not land on the
        // real desktop. The old value is kept because path macros are shared beyond this fixture.
        m_sOldUser = qim::GetPathMacro(qim::PathMacro::UserPath);
        m_sUser = qim::GetPathMacro(qim::PathMacro::AppPath) + "/user";
        qim::SetPathMacro(qim::PathMacro::UserPath, m_sUser);
    }
    void TearDown() override {
        qim::SetPathMacro(qim::PathMacro::UserPath, m_sOldUser);
        ScriptApi::TearDown();
    }

    // One frame: the top row red, the bottom row blue.
    void DrawFrame() {
        // With this projection y grows upwards, so the red quad at y 1 to 2 is the top row. The
        // batch has to be flushed before EndScene, while the scene is still open.
        plat::IDevice* device = m_Core.Device();
        ASSERT_FALSE(plat::Failed(device->BeginScene()));
        qim::SetOrthoProjection(false, 4.0f, 2.0f);
        qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
        qim::cRenderBatch batch;
        batch.AddQuad(nullptr, qim::sRectF{0, 0, 1, 1}, qim::sRectF{0, 1, 4, 1}, 0xFFFF0000u);
        batch.AddQuad(nullptr, qim::sRectF{0, 0, 1, 1}, qim::sRectF{0, 0, 4, 1}, 0xFF0000FFu);
        batch.Flush();
        device->EndScene();
        ASSERT_FALSE(plat::Failed(device->Present(nullptr, nullptr, nullptr, nullptr)));
    }

    std::string m_sOldUser;
    std::string m_sUser;
};

TEST_F(ScriptApiPixels, ScreenshotWritesTheWindowUprightToTheDesktop) {
    std::tm time{};
    time.tm_year = 2024 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_hour = 9;
    time.tm_min = 7;
    time.tm_sec = 3;
    // A fixed time makes the file name predictable.
    qim::SetScreenshotClock([time] { return time; });
    qim::SetLocaleString("GameTitleVX", "Fair/haven");
    DrawFrame();

    // Without the desktop folder the file cannot be written.
    Run("r = screenshot()");
    // The script gets 0 even though the write failed; the failure is told only in the log.
    EXPECT_EQ(qim::GetScriptInt("r", -1), 0);
    EXPECT_TRUE(Logged("Fair_haven 2024-3-5 09.07.03.png failed! Error writing in file."));

    ASSERT_TRUE(qim::CreateFolder(m_sUser + "/Desktop"));
    TakeLog();
    Run("screenshot()");
    EXPECT_FALSE(Logged("failed"));
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(qim_test::LoadRgbPng(m_sUser + "/Desktop/Fair_haven 2024-3-5 09.07.03.png", width, height, rgb));
    ASSERT_EQ(width, 4);
    ASSERT_EQ(height, 2);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[2], 0);
    // The picture has three bytes per pixel and four pixels per row, so offset 12 is the first
    // pixel of the second row and offset 14 its blue value. A picture written upside down would
    // have red there.
    EXPECT_EQ(rgb[4 * 3 + 0], 0);
    EXPECT_EQ(rgb[4 * 3 + 2], 255);
}

TEST_F(ScriptApiPixels, ScreenshotWithoutAPictureSaysSo) {
    qim::ReleaseAllTextures();
    qim::g_pRender->GetDeviceRecord().m_pDevice = nullptr;
    qim::SetLocaleString("GameTitleVX", "T");
    Run("screenshot()");
    EXPECT_TRUE(Logged("failed! Can't get buffer data."));
    // The device is put back before the teardown runs. The check above is an EXPECT so that a
    // failure still reaches this line.
    qim::g_pRender->GetDeviceRecord().m_pDevice = m_Core.Device();
}

TEST_F(ScriptApiPixels, DumpsListTheTexturesWithTheirTotal) {
    qim::cImageData a(qim::IMAGE_FORMAT_R8G8B8A8, 16, 16, 1);
    qim::cImageData b(qim::IMAGE_FORMAT_R8G8B8A8, 16, 32, 1);
    qim::CreateTextureFromImage("b", &b);
    // Created after b on purpose: the dump must list the textures by name, not in order of
    // creation.
    qim::CreateTextureFromImage("a", &a);
    qim::GetTextureRegistry()["missing"];                        // an empty entry is skipped
    qim::CreateTextureFromFile("file", "{StaticPath}/none.png"); // no device texture: 0 bytes

    Run("r = dump()");
    EXPECT_EQ(qim::GetScriptInt("r", -1), 0);
    // The lines are checked by position, so nothing since the setup may have logged before the
    // dump.
    const Lines lines = TakeLog();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Dump textures:");
    EXPECT_EQ(lines[1], qim::DumpTextureInfo(qim::FindTexture("a").get()));
    EXPECT_EQ(lines[2], qim::DumpTextureInfo(qim::FindTexture("b").get()));
    EXPECT_EQ(lines[3], qim::DumpTextureInfo(qim::FindTexture("file").get()));
    EXPECT_EQ(lines[4], "  ----------------");
    // At four bytes per pixel, 16 x 16 is 1024 bytes and 16 x 32 is 2048; together with 0 for the
    // file texture that makes 3072 bytes, or 3.00 KB.
    EXPECT_EQ(lines[5], "  Total size: 3.00 KB");
    // The sound manager's tables follow.
    EXPECT_GT(lines.size(), 6u);

    std::string debug;
    // The lambda writes to a local string, so it must not be called once the test body has ended;
    // TearDown removes it.
    qim::SetDebugOutput([&debug](const std::string& text) { debug += text; });
    Run("r = dump_ios()");
    EXPECT_EQ(qim::GetScriptInt("r", -1), 0);
    EXPECT_EQ(debug, "Texture size: 3.00 KB\n");
    // dump_ios gives only the total and sends it to the debug output, leaving the log untouched.
    EXPECT_TRUE(TakeLog().empty());
    // The game's own debugger lines take the same way, text as it stands.
    qim::DebugOutput("Start-Level 3\n");
    EXPECT_EQ(debug, "Texture size: 3.00 KB\nStart-Level 3\n");
    EXPECT_TRUE(TakeLog().empty());
}

} // namespace
