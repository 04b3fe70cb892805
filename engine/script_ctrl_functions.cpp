// The control functions of the engine's script interface: create a control
// of a class in a window, then set it up through its virtual operations.

#include "engine/script_ctrl_functions.h"

#include <lua.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core_global.h"
#include "engine/ctrl.h"
#include "engine/ctrl_button.h"
#include "engine/ctrl_checkbox.h"
#include "engine/ctrl_edit.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_image.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_link.h"
#include "engine/ctrl_progress.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_textbox.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/script_api.h"
#include "engine/script_api_args.h"
#include "engine/window.h"

namespace qim {

namespace {

using namespace script_args;

const char* const kSender = "cScript";

// Controls made without a window, in creation order.
std::vector<std::unique_ptr<cCtrl>> s_WindowlessControls;

// Turns argument 1 into a control that the caller may use at once. Handle gives null for anything
// but light userdata, and FindLiveControl gives null for an address it does not know, so both
// cases end in the same warning. The function text serves only that warning.
cCtrl* ArgCtrl(lua_State* L, const char* function) {
    if (cCtrl* ctrl = FindLiveControl(Handle(L, 1)))
        return ctrl;
    Log(kSender, QIM_LOG_WARNING, "%s: argument 1 is not a control", function);
    return nullptr;
}

// A live control of the class (or one derived from it), else null and a
// warning that names the class wanted.
template <class T>
T* ArgCtrlOf(lua_State* L, const char* function, const char* className) {
    // A null control passes through dynamic_cast as null, so both kinds of failure reach the log
    // below, where ctrl tells an unknown handle from a live control of the wrong class.
    cCtrl* ctrl = FindLiveControl(Handle(L, 1));
    if (T* typed = dynamic_cast<T*>(ctrl))
        return typed;
    if (ctrl)
        Log(kSender, QIM_LOG_WARNING, "%s: argument 1 is a %s, not a %s", function, ctrl->GetClassName(), className);
    else
        Log(kSender, QIM_LOG_WARNING, "%s: argument 1 is not a control", function);
    return nullptr;
}

// The window of a create function: a handle must be a live window; anything
// else makes a control that belongs to no window. False refuses the call.
bool ArgOwner(lua_State* L, const char* function, cWindow*& owner) {
    // True with owner still null means a control without a window. createCtrl(nil, "a") comes out
    // this way, and so does a call without arguments.
    owner = nullptr;
    if (lua_type(L, 1) != LUA_TLIGHTUSERDATA)
        return true;
    owner = FindLiveWindow(lua_touserdata(L, 1));
    if (owner)
        return true;
    Log(kSender, QIM_LOG_WARNING, "%s: argument 1 is not a window", function);
    return false;
}

// Makes a control of class T from the window in argument 1 and the text in argument 2. The script
// gets its address as the handle that the other control functions take as argument 1. When the
// window is refused there are no results, which an assignment in the script reads as nil.
template <class T>
int CreateControl(lua_State* L, const char* function) {
    cWindow* owner = nullptr;
    if (!ArgOwner(L, function, owner))
        return 0;
    cCtrl* ctrl = nullptr;
    if (owner) {
        // The constructor adds the control to its window, which owns it.
        ctrl = new T(owner, Text(L, 2));
    } else {
        // The unique_ptr holds the control until the list has it, so a push_back that throws
        // deletes the control instead of leaking it. The raw pointer is taken before the move,
        // which leaves kept empty.
        std::unique_ptr<cCtrl> kept(new T(nullptr, Text(L, 2)));
        ctrl = kept.get();
        s_WindowlessControls.push_back(std::move(kept));
    }
    // Light userdata is a bare address: Lua neither owns nor collects the control, and a script
    // that drops the handle does not end the control's life.
    lua_pushlightuserdata(L, ctrl);
    return 1;
}

// The class is fixed by the template argument; the name passed along appears only in log lines.
int ScriptCreateCtrl(lua_State* L) { return CreateControl<cCtrl>(L, "createCtrl"); }
int ScriptCreateImageCtrl(lua_State* L) { return CreateControl<cImageCtrl>(L, "createImageCtrl"); }
int ScriptCreateLabelCtrl(lua_State* L) { return CreateControl<cLabelCtrl>(L, "createLabelCtrl"); }
int ScriptCreateFrameCtrl(lua_State* L) { return CreateControl<cFrameCtrl>(L, "createFrameCtrl"); }

int ScriptSetCtrlRect(lua_State* L) {
    cCtrl* ctrl = ArgCtrl(L, "setCtrlRect");
    if (!ctrl)
        return 0;
    // Zeroed because the reader leaves missing fields alone: {w = 100, h = 20} gives 0, 0, 100,
    // 20. A missing argument 3 reads as 0.
    sRectF rect{0.0f, 0.0f, 0.0f, 0.0f};
    if (!ReadScriptRect(L, 2, rect)) {
        Log(kSender, QIM_LOG_WARNING, "setCtrlRect: argument 2 is not a rect");
        return 0;
    }
    ctrl->SetRect(rect.x, rect.y, rect.width, rect.height, Int(L, 3));
    return 0;
}

int ScriptSetCtrlUVRect(lua_State* L) {
    cCtrl* ctrl = ArgCtrl(L, "setCtrlUVRect");
    if (!ctrl)
        return 0;
    // Zeroed for the same reason as in ScriptSetCtrlRect; a value that is no table leaves the
    // control unchanged.
    sRectF rect{0.0f, 0.0f, 0.0f, 0.0f};
    if (!ReadScriptRect(L, 2, rect)) {
        Log(kSender, QIM_LOG_WARNING, "setCtrlUVRect: argument 2 is not a rect");
        return 0;
    }
    ctrl->SetUVRect(rect.x, rect.y, rect.width, rect.height, Int(L, 3));
    return 0;
}

// The rect and the border of setCtrlFrame and setCtrlUVFrame; false (with a
// warning) when either is no table.
bool ArgFrame(lua_State* L, const char* function, sRectF& rect, vec2& border) {
    // Both are set here, as the callers pass fresh variables and the readers fill only the fields
    // they find.
    rect = sRectF{0.0f, 0.0f, 0.0f, 0.0f};
    border = vec2{0.0f, 0.0f};
    // The rect is checked first, so when both arguments are wrong only argument 2 is named in the
    // log.
    if (!ReadScriptRect(L, 2, rect)) {
        Log(kSender, QIM_LOG_WARNING, "%s: argument 2 is not a rect", function);
        return false;
    }
    if (!ReadScriptBorder(L, 3, border)) {
        Log(kSender, QIM_LOG_WARNING, "%s: argument 3 is not a border", function);
        return false;
    }
    return true;
}

int ScriptSetCtrlFrame(lua_State* L) {
    cCtrl* ctrl = ArgCtrl(L, "setCtrlFrame");
    sRectF rect;
    vec2 border;
    // The order of the test matters: without a live control ArgFrame is not called, so a bad
    // handle gives one warning, and rect and border are used only after ArgFrame has filled them.
    if (ctrl && ArgFrame(L, "setCtrlFrame", rect, border))
        ctrl->SetFrame(rect.x, rect.y, rect.width, rect.height, border.x, border.y, Int(L, 4));
    return 0;
}

int ScriptSetCtrlUVFrame(lua_State* L) {
    cCtrl* ctrl = ArgCtrl(L, "setCtrlUVFrame");
    sRectF rect;
    vec2 border;
    if (ctrl && ArgFrame(L, "setCtrlUVFrame", rect, border))
        ctrl->SetUVFrame(rect.x, rect.y, rect.width, rect.height, border.x, border.y, Int(L, 4));
    return 0;
}

int ScriptShowCtrl(lua_State* L) {
    // A missing argument 2 is false, so showCtrl(c) calls Show(false). By Lua's truth 0 counts as
    // true, so showCtrl(c, 0) calls Show(true). enableCtrl and ignoreCtrl read their flag the same
    // way.
    if (cCtrl* ctrl = ArgCtrl(L, "showCtrl"))
        ctrl->Show(Bool(L, 2));
    return 0;
}

int ScriptEnableCtrl(lua_State* L) {
    if (cCtrl* ctrl = ArgCtrl(L, "enableCtrl"))
        ctrl->Enable(Bool(L, 2));
    return 0;
}

int ScriptIgnoreCtrl(lua_State* L) {
    if (cCtrl* ctrl = ArgCtrl(L, "ignoreCtrl"))
        ctrl->Ignore(Bool(L, 2));
    return 0;
}

int ScriptAnchorCtrl(lua_State* L) {
    // Int cuts toward zero: 2.9 is passed as 2, and text that is no number as 0.
    if (cCtrl* ctrl = ArgCtrl(L, "anchorCtrl"))
        ctrl->SetAnchor(Int(L, 2));
    return 0;
}

int ScriptSetCtrlTexture(lua_State* L) {
    if (cCtrl* ctrl = ArgCtrl(L, "setCtrlTexture"))
        ctrl->SetTexture(Text(L, 2), Int(L, 3));
    return 0;
}

int ScriptSetCtrlColor(lua_State* L) {
    // The three parts go on as read, with no clamping here. A missing one is 0, and numeric text
    // such as "0.5" counts as a number.
    if (cCtrl* ctrl = ArgCtrl(L, "setCtrlColor"))
        ctrl->SetColor(Float(L, 2), Float(L, 3), Float(L, 4), Int(L, 5));
    return 0;
}

int ScriptSetCtrlText(lua_State* L) {
    // A number is accepted as text, while nil or a table gives an empty text, so setCtrlText(c)
    // sets an empty text rather than being refused.
    if (cCtrl* ctrl = ArgCtrl(L, "setCtrlText"))
        ctrl->SetText(Text(L, 2), Int(L, 3));
    return 0;
}

int ScriptSetCtrlFont(lua_State* L) {
    if (cCtrl* ctrl = ArgCtrl(L, "setCtrlFont"))
        ctrl->SetFont(Text(L, 2), Int(L, 3));
    return 0;
}

int ScriptSetCtrlAlign(lua_State* L) {
    if (cCtrl* ctrl = ArgCtrl(L, "setCtrlAlign"))
        ctrl->SetAlign(Int(L, 2), Int(L, 3));
    return 0;
}

// drawFrameCtrlInnerRect and setButtonSingleFrame: the first operation
// that a frame or a button adds to the control base.
int ScriptFirstAddedOperation(lua_State* L) {
    cCtrl* ctrl = ArgCtrl(L, "drawFrameCtrlInnerRect");
    if (!ctrl)
        return 0;
    const bool on = Bool(L, 2);
    // The button test comes first, so a control that passed both casts would take SetSingleFrame.
    // A control that passes neither is left as it is.
    if (cButtonSysCtrl* button = dynamic_cast<cButtonSysCtrl*>(ctrl))
        button->SetSingleFrame(on);
    else if (cFrameCtrl* frame = dynamic_cast<cFrameCtrl*>(ctrl))
        frame->SetDrawInner(on);
    else
        Log(kSender, QIM_LOG_WARNING, "drawFrameCtrlInnerRect: a %s is neither a frame nor a button",
            ctrl->GetClassName());
    return 0;
}

int ScriptCreateProgressBarSysCtrl(lua_State* L) {
    return CreateControl<cProgressBarSysCtrl>(L, "createProgressBarSysCtrl");
}
int ScriptCreateTextBoxSysCtrl(lua_State* L) { return CreateControl<cTextBoxSysCtrl>(L, "createTextBoxSysCtrl"); }
int ScriptCreateSliderSysCtrl(lua_State* L) { return CreateControl<cSliderSysCtrl>(L, "createSliderSysCtrl"); }
int ScriptCreateButtonSysCtrl(lua_State* L) { return CreateControl<cButtonSysCtrl>(L, "createButtonSysCtrl"); }
int ScriptCreateLinkSysCtrl(lua_State* L) { return CreateControl<cLinkSysCtrl>(L, "createLinkSysCtrl"); }
int ScriptCreateEditSysCtrl(lua_State* L) { return CreateControl<cEditSysCtrl>(L, "createEditSysCtrl"); }
int ScriptCreateCheckBoxSysCtrl(lua_State* L) { return CreateControl<cCheckBoxSysCtrl>(L, "createCheckBoxSysCtrl"); }

int ScriptSetProgressBarSysCtrlVertical(lua_State* L) {
    // The handle must point to this class or one derived from it; a live control of another class
    // gets a warning with both class names and stays unchanged.
    if (cProgressBarSysCtrl* bar =
            ArgCtrlOf<cProgressBarSysCtrl>(L, "setProgressBarSysCtrlVertical", "cProgressBarSysCtrl"))
        bar->SetVertical(Bool(L, 2));
    return 0;
}

int ScriptSetSliderCtrlMinMax(lua_State* L) {
    // The class asked for is cSliderCtrl, not the cSliderSysCtrl that createSliderSysCtrl makes,
    // so every class derived from cSliderCtrl is accepted. The two limits go on in the order
    // given, without a comparison here.
    if (cSliderCtrl* slider = ArgCtrlOf<cSliderCtrl>(L, "setSliderCtrlMinMax", "cSliderCtrl"))
        slider->SetRange(Float(L, 2), Float(L, 3));
    return 0;
}

int ScriptSetSliderCtrlVertical(lua_State* L) {
    if (cSliderCtrl* slider = ArgCtrlOf<cSliderCtrl>(L, "setSliderCtrlVertical", "cSliderCtrl"))
        slider->SetVertical(Bool(L, 2));
    return 0;
}

int ScriptSetEditCtrlMaxLength(lua_State* L) {
    // Int holds the value to the int range, so 1e12 becomes the largest int; a negative length
    // goes on unchanged.
    if (cEditCtrl* edit = ArgCtrlOf<cEditCtrl>(L, "setEditCtrlMaxLength", "cEditCtrl"))
        edit->SetMaxLength(Int(L, 2));
    return 0;
}

} // namespace

// Compares the handle with the addresses of controls that exist now and returns the pointer from
// the list, so a handle to a destroyed control is never dereferenced. The cost grows with the
// number of controls, as each call walks the lists.
cCtrl* FindLiveControl(const void* handle) {
    if (!handle)
        return nullptr;
    // Searched before the game is looked at, so windowless controls are found even without a game
    // or GUI.
    for (const std::unique_ptr<cCtrl>& ctrl : s_WindowlessControls)
        if (ctrl.get() == handle)
            return ctrl.get();
    if (!g_pGame || !g_pGame->m_pGUI)
        return nullptr;
    const cGUI& gui = *g_pGame->m_pGUI;
    // Searches one window's controls. The list may hold null entries, which are passed over.
    auto inWindow = [handle](const cWindow* window) -> cCtrl* {
        for (cCtrl* ctrl : window->m_vControls)
            if (ctrl && ctrl == handle)
                return ctrl;
        return nullptr;
    };
    for (const auto& entry : gui.GetWindows())
        if (entry.second)
            if (cCtrl* ctrl = inWindow(entry.second.get()))
                return ctrl;
    // Finds the controls of windows that are still shown but no longer registered.
    for (const auto& window : gui.GetShownWindows())
        if (cCtrl* ctrl = inWindow(window.get()))
            return ctrl;
    return nullptr;
}

void ReleaseWindowlessControls() {
    // One at a time from the newest, so that a destructor that looks the
    // others up still finds them.
    while (!s_WindowlessControls.empty()) {
        // The control leaves the list before it is destroyed at the end of this pass. With three
        // controls, GetWindowlessControlCount gives 2 while the newest is being destroyed, and a
        // lookup no longer finds that one.
        std::unique_ptr<cCtrl> ctrl = std::move(s_WindowlessControls.back());
        s_WindowlessControls.pop_back();
    }
}

size_t GetWindowlessControlCount() { return s_WindowlessControls.size(); }

namespace {

// Globals are set in this order. The names here are the ones scripts call; the names inside the
// functions serve only the log, so a rename has to change both. Each entry goes through Guarded,
// which turns a C++ exception, such as a failed allocation in CreateControl, into a log line and
// no results.
const sScriptFunction kControlFunctions[] = {
    {"createCtrl", Guarded<ScriptCreateCtrl>},
    {"setCtrlRect", Guarded<ScriptSetCtrlRect>},
    {"setCtrlUVRect", Guarded<ScriptSetCtrlUVRect>},
    {"setCtrlFrame", Guarded<ScriptSetCtrlFrame>},
    {"setCtrlUVFrame", Guarded<ScriptSetCtrlUVFrame>},
    {"showCtrl", Guarded<ScriptShowCtrl>},
    {"enableCtrl", Guarded<ScriptEnableCtrl>},
    {"ignoreCtrl", Guarded<ScriptIgnoreCtrl>},
    {"anchorCtrl", Guarded<ScriptAnchorCtrl>},
    {"setCtrlTexture", Guarded<ScriptSetCtrlTexture>},
    {"setCtrlColor", Guarded<ScriptSetCtrlColor>},
    {"setCtrlText", Guarded<ScriptSetCtrlText>},
    {"setCtrlFont", Guarded<ScriptSetCtrlFont>},
    {"setCtrlAlign", Guarded<ScriptSetCtrlAlign>},
    {"createImageCtrl", Guarded<ScriptCreateImageCtrl>},
    {"createLabelCtrl", Guarded<ScriptCreateLabelCtrl>},
    {"createFrameCtrl", Guarded<ScriptCreateFrameCtrl>},
    {"drawFrameCtrlInnerRect", Guarded<ScriptFirstAddedOperation>},
    {"createProgressBarSysCtrl", Guarded<ScriptCreateProgressBarSysCtrl>},
    {"setProgressBarSysCtrlVertical", Guarded<ScriptSetProgressBarSysCtrlVertical>},
    {"createTextBoxSysCtrl", Guarded<ScriptCreateTextBoxSysCtrl>},
    {"createSliderSysCtrl", Guarded<ScriptCreateSliderSysCtrl>},
    {"setSliderCtrlMinMax", Guarded<ScriptSetSliderCtrlMinMax>},
    {"setSliderCtrlVertical", Guarded<ScriptSetSliderCtrlVertical>},
    {"createButtonSysCtrl", Guarded<ScriptCreateButtonSysCtrl>},
    // The same function as drawFrameCtrlInnerRect: it dispatches by class.
    {"setButtonSingleFrame", Guarded<ScriptFirstAddedOperation>},
    {"createLinkSysCtrl", Guarded<ScriptCreateLinkSysCtrl>},
    {"createEditSysCtrl", Guarded<ScriptCreateEditSysCtrl>},
    {"setEditCtrlMaxLength", Guarded<ScriptSetEditCtrlMaxLength>},
    {"createCheckBoxSysCtrl", Guarded<ScriptCreateCheckBoxSysCtrl>},
};

} // namespace

// The array overload takes the length from the table, so a new entry needs no count changed. False
// for a null state or when setting a global fails.
bool RegisterCtrlScriptFunctions(lua_State* L) { return RegisterScriptFunctions(L, kControlFunctions); }

} // namespace qim
