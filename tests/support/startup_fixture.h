#pragma once

// The program's start-up as main.cpp wires it (every layer's registration,
// the game's application object), on the fake host with the software device
// drawing into memory and the silent audio output, in temporary folders,
// driven one frame at a time with a fixed step. {StaticPath} is either the
// built data set or the fixture's own "static" folder for small stub data.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/garden.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/widget.h"
#include "engine/window.h"
#include "platform/audio/audio_null.h"
#include "platform/host/fake/fake_host.h"
#include "tests/support/temp_folders.h"

namespace qim_test {

// The data set the build made (build/data).
std::string BuiltDataFolder();

class cStartupFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // {StaticPath} becomes the built data set; call before Start.
    void UseBuiltData();
    // {StaticPath} becomes a copy of the built data set in the fixture's
    // folders with one file replaced by a fixture's (a level's script, a
    // window's): the data set a test needs, made once for that test.
    void UseBuiltDataWith(const std::string& relative, const std::string& fixture);
    // Writes a file below {StaticPath} (the fixture's own folder).
    void WriteStatic(const std::string& relative, const std::string& text) {
        m_Folders.WriteFile("static/" + relative, text);
    }
    void WriteApp(const std::string& relative, const std::string& text) {
        m_Folders.WriteFile("app/" + relative, text);
    }
    std::string AppFile(const std::string& relative) const { return m_Folders.App() + "/" + relative; }

    // The platform layer's start with the game's application object.
    void Start();
    // Handles what the host has queued, advances its clock by the step and
    // runs one frame.
    void Frame(int milliseconds = 33);
    void Frames(int count, int milliseconds = 33);
    // Frames until the screen of that name has the focus; false when it did
    // not within the count.
    bool RunUntilFocused(const std::string& name, int maxFrames = 3000);
    // The start-up up to the main menu with the built data set, plus enough
    // frames for the menu's window to stand fully open.
    void StartToMenu();

    // Key and character input through the host, then handled.
    void Key(int vk);
    void Type(const std::string& utf8);
    // The pointer moved to a GUI point (x right, y up from the bottom),
    // scaled to the client's size; not yet handled.
    void MovePointer(float x, float y);
    // The client pixel of a GUI point.
    void ClientPoint(float x, float y, int& px, int& py) const;
    // The pointer rests on the point for a few frames, as a player's would
    // before a click.
    void RestPointerAt(float x, float y);
    // A click at a GUI point (button 0 left, 2 right), the pointer brought
    // there with it.
    void ClickAt(float x, float y, int button = 0);
    // A click on the named control of a window, as a player's click.
    bool ClickControl(const std::string& window, const std::string& control);

    // A plain screen of that name, unless the program has one: a stand-in
    // for a screen that the program does not make yet. Gone before the
    // program ends.
    void StandInScreen(const std::string& name);
    // Deletes the program's screen of that name, for a test's own to take
    // its place.
    void DeleteScreen(const std::string& name);

    const std::string FocusedName() const;
    cGarden& Garden() const;
    qim::cGUI& Gui() const { return *qim::g_pGame->m_pGUI; }
    bool Shown(const std::string& window) const { return Gui().IsWindowShown(window); }
    // The console lines so far, without colour codes.
    std::vector<std::string> Log() const;
    // The index of the first line holding the text at or after from; -1.
    int FindLine(const std::string& text, int from = 0) const;

    cTempFolders m_Folders;
    plat::fake::cFakeHost m_Host;
    plat::cScopedNullAudio m_Audio;
    qim::cPlatformSetup m_Setup;
    bool m_bStarted = false;
    std::vector<std::unique_ptr<qim::cWidget>> m_vStandIns;
};

} // namespace qim_test
