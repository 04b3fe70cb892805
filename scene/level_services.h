#pragma once

// What a game object asks of the level it stands in. The scene of a level
// (cLevelWidget, scene/level_widget.h) implements it and installs itself on
// its own scene (cBaseWidget::SetLevelServices) in its constructor; the
// game's level screen above derives from it and answers the night and light
// rules. Every other scene answers with the default: no route, no resources,
// no night, no popups, no overlay. The implementer deletes its objects before it goes (its destructor
// clears the level), as their destructors may still hide a popup.

#include <cstdint>
#include <string>

#include "engine/math2d.h"
#include "scene/hint_popup.h"
#include "scene/resource_amounts.h"

class cGameObject;
class cSprite;

class cLevelServices {
public:
    virtual ~cLevelServices();

    // 0 no route, 1 a unit can come, 2 no unit of the needed kind free.
    virtual int GetUnitAvailability(cGameObject* object);
    virtual bool HasResources(const ResourceAmounts& asked);
    virtual bool IsSpecialRulesLevel();
    virtual bool IsNightActive();
    virtual bool IsObjectLit(cGameObject* object);
    // Shows the text (the object's own hint for "") for the seconds; keeps
    // the popup in the object (SetHintPopup, SetHintTimer).
    virtual void ShowObjectHint(cGameObject* object, const std::string& text, float seconds);
    virtual void SetHintPopupText(HintPopupHandle popup, const std::string& text);
    virtual void HideHintPopup(HintPopupHandle popup);
    // A work progress bar centred on the virtual point.
    virtual void DrawProgressBar(const qim::vec2& centre, float fraction);
    // The icon of a unit on its way; null (or a sprite without texture)
    // shows none.
    virtual const cSprite* GetUnitIconSprite();
};

// The answers of a scene that is no level.
cLevelServices* GetDefaultLevelServices();
