#pragma once

// The shared question box as the application object sees it. The box's
// window function lives with the game's windows above the application core;
// it implements this interface, and the application object keeps the one
// made for the window "messagebox" to fill it and read its answer.

#include <string>

// What a confirmed question does (restart the level, leave the level). The
// box owns its action and deletes it when the next one is set or the box
// goes.
class MessageBoxAction {
public:
    MessageBoxAction() = default;
    virtual ~MessageBoxAction();
    MessageBoxAction(const MessageBoxAction&) = delete;
    MessageBoxAction& operator=(const MessageBoxAction&) = delete;

    virtual void Run();
};

// Icon flags (low byte) and button flags (second byte) of ShowMessageBox.
enum MessageBoxFlag : int {
    MB_ICON_ERROR = 1,
    MB_ICON_INFO = 2,
    MB_ICON_WARNING = 4,
    MB_ICON_QUESTION = 8,
    MB_BUTTONS_OK = 0x100,
    MB_BUTTONS_OK_CANCEL = 0x200,
    MB_BUTTONS_YES_NO = 0x400,
};

// The answers GetResult gives.
const int kMessageBoxOk = 0;     // "ok" or "yes"
const int kMessageBoxCancel = 1; // "cancel" or "no"

class cMessageBoxFunction {
public:
    virtual ~cMessageBoxFunction();

    // The setters of the box's controls answer 1 and change nothing until
    // the box's window is known (it is filled), else 0.
    // The sprites of the controls "image" and "icon", each when present.
    virtual int SetIcon(const std::string& image, const std::string& icon) = 0;
    // The title to "title"; the body to "text", or split at line feeds into
    // "line0", "line1", ... (empty pieces dropped, lines left over emptied).
    virtual int SetText(const std::string& text, const std::string& title) = 0;
    // "ok" shows the first text; "cancel" shows the second, or is hidden
    // when it is empty.
    virtual int SetButtons(const std::string& ok, const std::string& cancel) = 0;
    // The question's id and its action are kept whether the window is known
    // or not; the box owns the action from here on and deletes the one it
    // held.
    virtual void SetId(const std::string& id) = 0;
    virtual void SetAction(MessageBoxAction* action) = 0;
    virtual std::string GetId() const = 0;
    virtual MessageBoxAction* GetAction() const = 0;
    // kMessageBoxOk or kMessageBoxCancel: the button the box was last closed
    // with (kMessageBoxCancel before any).
    virtual int GetResult() const = 0;
};
