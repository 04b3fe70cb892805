#pragma once

// What the talk dialogs need of the game's portrait control, which lives
// with the game's windows above the scene: showing a speaker's sprites on a
// portrait and asking for their textures ahead of the loading. The screens
// layer installs the face control's (cFacePortraits) at start-up
// (RegisterScreensLayer); until then the default marks the textures wanted
// and shows nothing.

#include <string>

namespace qim {
class cCtrl;
}

class cTalkPortraits {
public:
    virtual ~cTalkPortraits();

    // Face, eye and mouth sprites on the portrait with the line's side (0
    // left, 1 right, 2 passed on as it is); empty names clear it.
    virtual void SetFace(qim::cCtrl* portrait, const std::string& face, const std::string& eye,
                         const std::string& mouth, int side);
    // Marks the file textures of the three sprites wanted for the next
    // loading (no warning for a missing sprite).
    virtual void PrepareFaceSprites(const std::string& face, const std::string& eye, const std::string& mouth);
};

// Never null: the installed portraits, or the default.
cTalkPortraits* GetTalkPortraits();
// Null goes back to the default. The caller keeps ownership.
void SetTalkPortraits(cTalkPortraits* portraits);
