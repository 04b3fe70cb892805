#pragma once

// The scene under the main menu: its objects come from the application's
// menu scene buffer, go back there when the screen loses the focus (so
// edits and the objects' positions last for the run), and are written to
// the menu file on the editor's save; entering play opens its window.

#include <string>

#include "scene/scene_widget.h"

class cMenuBaseWidget : public cBaseWidget {
public:
    explicit cMenuBaseWidget(const std::string& name);
    ~cMenuBaseWidget() override;

    // The scene from the menu buffer, then loading.
    void OnFocus() override;
    // The scene into the menu buffer, then the base (cleared).
    void OnLostFocus() override;
    // The window named by the window name, with mode 1; the name is "menu"
    // again afterwards.
    int OnEnterPlay() override;
    // Every shown window closes but the achievement popup.
    int OnLeavePlay() override;
    // "_save" (type 0): the scene into the buffer and the buffer to the
    // menu file. The rest goes to the base.
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override;

    // Decodes ahead what the menu's scene loads first as it takes the focus:
    // the background of the level in the menu buffer.
    static void PrefetchScene();

    const std::string& GetWindowName() const { return m_sWindowName; }
    // The window the next entry into play opens.
    void SetWindowName(const std::string& name) { m_sWindowName = name; }

private:
    void SaveToBuffer();

    std::string m_sWindowName;
};
