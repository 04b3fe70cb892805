#pragma once

// The two pop-up menus of a level's building: "build" offers the five
// production kinds on an arc around a free plot, "build_update" the upgrade
// and the tearing down of a built production building. Both fade in and out
// by themselves (1/3 s), lock the level's hover while the pointer is over
// one of their buttons, and close on a key, a press beside their buttons or
// a choice. The target is the level screen's build-menu target.

#include <cstdint>
#include <string>

#include "engine/math2d.h"
#include "engine/window.h"
#include "scene/resource_amounts.h"

namespace qim {
class cCtrl;
}

// One button of a menu with the controls that move with it.
struct BuildMenuItem {
    qim::cCtrl* m_pButton = nullptr;
    qim::cCtrl* m_pImage = nullptr;
    qim::cCtrl* m_pLabel = nullptr; // may be none
    qim::cCtrl* m_pLock = nullptr;  // may be none; shown instead of the image
    ResourceAmounts m_Price;
    qim::vec2 m_ImageOffset{0.0f, 0.0f};
    qim::vec2 m_LabelOffset{0.0f, 0.0f};
    qim::vec2 m_LockOffset{0.0f, 0.0f};
    bool m_bPermitted = true;

    // An empty name finds no control. The offsets are each control's
    // origin less the button's.
    void Bind(const qim::cWindow* window, const std::string& button, const std::string& image, const std::string& label,
              const std::string& lock, const ResourceAmounts& price);
    // The button centred on the point, its controls following.
    void Place(const qim::vec2& point);
    void Show(bool on);
    // The button's hit test at a GUI point.
    bool IsOver(float x, float y) const;
};

// Which way a menu opens from its target, by the screen edges it is near.
enum BuildMenuSide : int {
    BUILD_SIDE_NONE = 0,
    BUILD_SIDE_LEFT = 1,  // open leftward
    BUILD_SIDE_RIGHT = 4, // open rightward
    BUILD_SIDE_UP = 8,
    BUILD_SIDE_DOWN = 32,
};

// The fade both menus share: +1 opening, -1 closing.
struct BuildMenuFade {
    float m_fDirection = 0.0f;
    float m_fValue = 0.0f;

    // One update of ms milliseconds; a finished closing hides the window.
    void Step(qim::cWindow* window, intptr_t ms);
    // While not fully open the window is drawn translucent: true when it
    // was drawn here.
    bool Render(qim::cWindow* window, int kind, intptr_t a, intptr_t b);
    bool IsClosing() const { return m_fDirection < 0.0f; }
};

// The horizontal (BUILD_SIDE_LEFT/RIGHT or 0) and vertical (UP/DOWN or 0)
// side of a menu whose buttons would reach from low to high on each axis
// (GUI units, y up) against the visible edges; with neither, it opens up.
void ChooseBuildMenuSides(float lowX, float highX, float lowY, float highY, int left, int right, int& horizontal,
                          int& vertical);

// The centre of button i (0..4) of the build menu around the point.
qim::vec2 BuildMenuPoint(const qim::vec2& centre, int horizontal, int vertical, int index);

class cBuildWF : public qim::cWindowFunction {
public:
    static constexpr int kKinds = 5;
    static const char* const kKindNames[kKinds];
    static const char* const kKindResources[kKinds];

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    const BuildMenuItem& GetItem(int i) const { return m_aItems[i]; }
    const BuildMenuFade& GetFade() const { return m_Fade; }

private:
    void MakeItems(qim::cWindow* window);
    void Lay(qim::cWindow* window);
    void Refresh(qim::cWindow* window);
    void Choose(qim::cWindow* window, intptr_t id);

    BuildMenuItem m_aItems[kKinds];
    bool m_bMade = false;
    BuildMenuFade m_Fade;
};

class cBuildUpdateWF : public qim::cWindowFunction {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    const BuildMenuItem& GetUpgrade() const { return m_aGroups[0]; }
    const BuildMenuItem& GetDestroy() const { return m_aGroups[1]; }
    const BuildMenuFade& GetFade() const { return m_Fade; }

private:
    void Lay(qim::cWindow* window);
    void Refresh(qim::cWindow* window);
    void Choose(qim::cWindow* window, intptr_t id);

    // The upgrade, then the destroy group.
    BuildMenuItem m_aGroups[2];
    BuildMenuFade m_Fade;
};
