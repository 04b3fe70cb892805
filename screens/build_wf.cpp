/*
 * Runs the two pop-up menus that open around a building or a free plot. When a menu is shown, it
 * is laid out around the level's build-menu target, away from the screen edges. Ticks keep prices
 * and enabled buttons up to date and drive the fade, and a click gives the order and closes the
 * menu. A message passes first through the menu's own switch, then through the handling both menus
 * share, and reaches the base window function only if neither has answered it. The target is
 * fetched from the level again for each step, because it may be gone by then.
 */
#include "screens/build_wf.h"

#include <cmath>

#include "app/gui_lookup.h"
#include "app/middle.h"
#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/build_site.h"
#include "rules/magic_widget.h"
#include "scene/game_object.h"

namespace {

// Fade units per second: at 3 a full fade takes a third of a second, and a 100 ms tick moves it by
// 0.3.
const float kFadeSpeed = 3.0f;
const float kTopEdge = 728.0f;
const float kPi = 3.14159265358979f;
const int32_t kHitBuild = 1;

qim::vec2 Origin(const qim::cCtrl* ctrl) {
    const qim::sRectF r = ctrl->GetRect();
    return qim::vec2{r.x, r.y};
}

void MoveTo(qim::cCtrl* ctrl, const qim::vec2& at) {
    if (!ctrl)
        return;
    const qim::sRectF r = ctrl->GetRect();
    ctrl->SetRect(at.x, at.y, r.width, r.height);
}

// Points exactly on the border count as outside, and so does any point over a hidden control, so a
// press where a hidden button lies closes the menu.
bool StrictlyInside(const qim::cCtrl* ctrl, float x, float y) {
    if (!ctrl || !ctrl->TestFlags(qim::CTRL_VISIBLE))
        return false;
    const qim::sRectF r = ctrl->GetRect();
    return x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height;
}

// Asks the owner to close the window by name. The window does not vanish at once: WMSG_CLOSE turns
// the fade round, and BuildMenuFade::Step hides it at zero.
void Close(qim::cWindow* window) {
    if (window && window->m_pOwner)
        window->m_pOwner->CloseWindow(window->m_sName);
}

// The target's position and rectangle on the GUI's virtual screen.
qim::vec2 TargetPoint(cMagicWidget* level, cGameObject* target) { return level->WorldToVirtual(target->GetPosition()); }

// Maps two opposite corners and sorts them, so width and height stay positive even if the mapping
// flips an axis. Corners at y 300 and 200 give y 200 and height 100.
qim::sRectF TargetRect(cMagicWidget* level, cGameObject* target) {
    const qim::sRectF r = target->GetRect(-1);
    const qim::vec2 a = level->WorldToVirtual(qim::vec2{r.x, r.y});
    const qim::vec2 b = level->WorldToVirtual(qim::vec2{r.x + r.width, r.y + r.height});
    return qim::sRectF{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Pointer moves come in a stream, so the level is told only when the lock really changes.
void LockLevelHover(bool on) {
    if (cMagicWidget* level = GetMagicWidget())
        if (level->IsHoverLocked() != on)
            level->LockHover(on);
}

// Ignored exactly when not enabled; true when that changed.
bool SetEnabled(qim::cCtrl* button, bool enabled) {
    // Both sides say "ignored", so equality means there is nothing to do. The result lets the
    // callers refresh the hover only after a real change.
    if (!button || button->TestFlags(qim::CTRL_IGNORED) == !enabled)
        return false;
    button->Ignore(!enabled);
    return true;
}

// Called on every tick, so an unchanged text is not set again.
void SetLabel(qim::cCtrl* label, const std::string& text) {
    if (label && label->GetText() != text)
        label->SetText(text);
}

// A press on a button that cannot be chosen says why, on the menu's target:
// a kind the level does not grant, a price not in store, or the target
// itself refusing the order.
void ExplainRefusal(const BuildMenuItem& item) {
    cMagicWidget* level = GetMagicWidget();
    cGameObject* target = level ? level->GetBuildMenuTarget() : nullptr;
    if (!target)
        return;
    std::string text;
    // The upgrade button is bound with an empty price, so the target's own current price stands in
    // for it.
    const ResourceAmounts price = item.m_Price.IsEmpty() ? target->GetPrice() : item.m_Price;
    // The first reason that applies wins: a kind that is not granted is reported as such even when
    // the resources are short as well.
    if (!item.m_bPermitted)
        text = qim::GetLocalizedText("BuildNotGranted");
    else if (!level->HasResources(price))
        text = qim::GetLocalizedText("NeedMore") + ": " + level->GetResources().GetShortfall(price).ToText(true);
    else if (target->GetActionStatus() != ACTION_POSSIBLE)
        text = level->GetNeedMoreHint(target);
    if (!text.empty())
        level->ShowObjectHint(target, text, cMagicWidget::kClickHintSeconds);
}

// What the two menus do alike: the fade, the level's hover under the
// buttons, a press beside the buttons or a key closing. 1 or 0 when the
// message is answered here, -1 when it goes on.
int FollowMenuMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b, BuildMenuFade& fade,
                      const BuildMenuItem* items, int count) {
    const float x = static_cast<float>(qim::UnpackGuiX(b));
    const float y = static_cast<float>(qim::UnpackGuiY(b));
    switch (kind) {
    case qim::WMSG_RENDER:
        // While fading, Render has already drawn the window, and the 0 keeps the base from drawing
        // it again at full strength. Once fully open, -1 leaves the drawing to the base.
        return fade.Render(window, kind, a, b) ? 0 : -1;
    case qim::WMSG_CLOSE:
        // Answered here so that the base does not act on the close; the fade finishes it over the
        // following ticks.
        fade.m_fDirection = -1.0f;
        return 0;
    case qim::WMSG_TICK:
        fade.Step(window, a);
        return -1;
    case qim::WMSG_POINTER_MOVED: {
        bool over = false;
        for (int i = 0; i < count; ++i)
            over = over || items[i].IsOver(x, y);
        LockLevelHover(over);
        return -1;
    }
    // An ignored button still counts as inside: the press explains the refusal and leaves the menu
    // open. The message goes on in either case, so that the window can handle the press on its
    // buttons.
    case qim::WMSG_LEFT_DOWN: {
        bool inside = false;
        for (int i = 0; i < count; ++i) {
            if (!StrictlyInside(items[i].m_pButton, x, y))
                continue;
            inside = true;
            if (items[i].m_pButton->TestFlags(qim::CTRL_IGNORED))
                ExplainRefusal(items[i]);
        }
        if (!inside)
            Close(window);
        return -1;
    }
    case qim::WMSG_KEY_DOWN:
        Close(window);
        return 1;
    case qim::WMSG_OTHER_BUTTON:
        // A right click dismisses the menu and only that: the level does
        // not call its orders back for it.
        Close(window);
        return 1;
    default:
        return -1;
    }
}

// The hints of the level stand clear of the menu's visible buttons.
void KeepHintsClear(const BuildMenuItem* items, int count) {
    cMagicWidget* level = GetMagicWidget();
    if (!level)
        return;
    qim::sRectF all{0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        const qim::cCtrl* button = items[i].m_pButton;
        if (!button || !button->TestFlags(qim::CTRL_VISIBLE))
            continue;
        const qim::sRectF r = button->GetRect();
        // A zero width means no button has been taken yet. If none is visible, the empty rectangle
        // goes to the level, just as LetHintsBack sends it.
        if (all.width <= 0.0f) {
            all = r;
            continue;
        }
        // The far edges must be taken before x and y move, since they are derived from the old
        // origin. Spans 100 to 150 and 300 to 360 join to x 100, width 260.
        const float right = std::fmax(all.x + all.width, r.x + r.width);
        const float top = std::fmax(all.y + all.height, r.y + r.height);
        all.x = std::fmin(all.x, r.x);
        all.y = std::fmin(all.y, r.y);
        all.width = right - all.x;
        all.height = top - all.y;
    }
    level->SetHintKeepClear(all);
}

void LetHintsBack() {
    if (cMagicWidget* level = GetMagicWidget())
        level->SetHintKeepClear(qim::sRectF{0.0f, 0.0f, 0.0f, 0.0f});
}

} // namespace

// Looks the controls up by name and records how they lie relative to the button, which Place later
// restores. A button at (100, 50) with its image at (110, 65) gives the offset (10, 15). Without a
// button the offsets stay zero, and Place does nothing.
void BuildMenuItem::Bind(const qim::cWindow* window, const std::string& button, const std::string& image,
                         const std::string& label, const std::string& lock, const ResourceAmounts& price) {
    m_pButton = button.empty() ? nullptr : FindWindowControl(window, button);
    m_pImage = image.empty() ? nullptr : FindWindowControl(window, image);
    m_pLabel = label.empty() ? nullptr : FindWindowControl(window, label);
    m_pLock = lock.empty() ? nullptr : FindWindowControl(window, lock);
    m_Price = price;
    // The picture, the price and the lock lie over the button: a press on
    // them is the button's.
    for (qim::cCtrl* over : {m_pImage, m_pLabel, m_pLock})
        if (over)
            over->Ignore(true);
    if (!m_pButton)
        return;
    const qim::vec2 origin = Origin(m_pButton);
    if (m_pImage)
        m_ImageOffset = qim::vec2::Subtract(Origin(m_pImage), origin);
    if (m_pLabel)
        m_LabelOffset = qim::vec2::Subtract(Origin(m_pLabel), origin);
    if (m_pLock)
        m_LockOffset = qim::vec2::Subtract(Origin(m_pLock), origin);
}

// The point is the button's centre, while rectangles start at their corner. A 100 by 60 button
// placed at (400, 300) gets its origin at (350, 270), and an image with offset (10, 15) lands at
// (360, 285).
void BuildMenuItem::Place(const qim::vec2& point) {
    if (!m_pButton)
        return;
    const qim::sRectF r = m_pButton->GetRect();
    const qim::vec2 origin{point.x - r.width / 2.0f, point.y - r.height / 2.0f};
    m_pButton->SetRect(origin.x, origin.y, r.width, r.height);
    MoveTo(m_pImage, qim::vec2{origin.x + m_ImageOffset.x, origin.y + m_ImageOffset.y});
    MoveTo(m_pLabel, qim::vec2{origin.x + m_LabelOffset.x, origin.y + m_LabelOffset.y});
    MoveTo(m_pLock, qim::vec2{origin.x + m_LockOffset.x, origin.y + m_LockOffset.y});
}

// Image and lock exclude each other through m_bPermitted, so that flag has to be right before this
// call.
void BuildMenuItem::Show(bool on) {
    if (m_pButton)
        m_pButton->Show(on);
    if (m_pImage)
        m_pImage->Show(on && m_bPermitted);
    if (m_pLabel)
        m_pLabel->Show(on);
    if (m_pLock)
        m_pLock->Show(on && !m_bPermitted);
}

bool BuildMenuItem::IsOver(float x, float y) const { return m_pButton && m_pButton->HitTest(x, y); }

void BuildMenuFade::Step(qim::cWindow* window, intptr_t ms) {
    if (m_fDirection == 0.0f)
        return;
    m_fValue += static_cast<float>(ms) / 1000.0f * m_fDirection * kFadeSpeed;
    if (m_fDirection > 0.0f && m_fValue >= 1.0f) {
        m_fDirection = 0.0f;
        m_fValue = 1.0f;
    } else if (m_fDirection < 0.0f && m_fValue <= 0.0f) {
        m_fDirection = 0.0f;
        m_fValue = 0.0f;
        if (window && window->m_pOwner)
            window->m_pOwner->HideWindow(window->m_sName);
    }
}

bool BuildMenuFade::Render(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (!(m_fValue < 1.0f))
        return false;
    qim::SetModulateColor(qim::MakeColor(1.0f, 1.0f, 1.0f, m_fValue));
    // The qualified call bypasses the virtual override. An ordinary call would come back through
    // the menu's OnWindowMessage into this method without end.
    window->m_pFunction->qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
    // The modulate colour outlives this call, so it goes back to white, or whatever is drawn next
    // would be translucent too.
    qim::SetModulateColor(0xFFFFFFFFu);
    return true;
}

// The bottom edge is tested before the top and the right before the left, so a menu too large for
// both opens up or leftward. With a visible left edge of 0, a reach from -60 to 220 opens
// rightward; a reach up to 740 passes the top edge of 728 and opens down.
void ChooseBuildMenuSides(float lowX, float highX, float lowY, float highY, int left, int right, int& horizontal,
                          int& vertical) {
    vertical = BUILD_SIDE_NONE;
    if (lowY <= 0.0f)
        vertical = BUILD_SIDE_UP;
    else if (highY >= kTopEdge)
        vertical = BUILD_SIDE_DOWN;
    horizontal = BUILD_SIDE_NONE;
    if (highX >= static_cast<float>(right))
        horizontal = BUILD_SIDE_LEFT;
    else if (static_cast<float>(left) >= lowX)
        horizontal = BUILD_SIDE_RIGHT;
    if (horizontal == BUILD_SIDE_NONE && vertical == BUILD_SIDE_NONE)
        vertical = BUILD_SIDE_UP;
}

// Spreads the five buttons over an arc, with angles counted from the right and y pointing up. The
// defaults are the upward menu: 180 degrees for button 0, then 45 less for each, so button 2 is
// straight above and button 4 on the right.
qim::vec2 BuildMenuPoint(const qim::vec2& centre, int horizontal, int vertical, int index) {
    const float corner = (kPi / 2.0f) / 3.75f;
    const float arc = kPi / 4.0f;
    const float degree = kPi / 180.0f;
    float radius = 110.0f;
    float start = 180.0f * degree;
    float step = -arc;
    if (horizontal != BUILD_SIDE_NONE && vertical != BUILD_SIDE_NONE) {
        // In a corner about a quarter circle is left, so the step shrinks to 90 / 3.75 = 24
        // degrees and the radius grows to keep neighbours apart: about 78 units between centres,
        // against 84 on the half circle. Opening right and up, the buttons stand at 90, 66, 42, 18
        // and -6 degrees.
        radius = 188.0f;
        const bool up = vertical == BUILD_SIDE_UP;
        if (horizontal == BUILD_SIDE_RIGHT)
            start = (up ? 90.0f : -90.0f) * degree;
        step = up ? -corner : corner;
    } else if (vertical == BUILD_SIDE_DOWN) {
        step = arc;
    } else if (horizontal == BUILD_SIDE_LEFT) {
        // Both sideways menus run from the bottom to the top: leftward from 270 down to 90
        // degrees, rightward from -90 up to 90.
        start = 270.0f * degree;
    } else if (horizontal == BUILD_SIDE_RIGHT) {
        start = -90.0f * degree;
        step = arc;
    }
    const float angle = start + static_cast<float>(index) * step;
    return qim::vec2{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// The order is binding: the index is also the bit in the level's granted mask, the entry in
// kKindResources and the place on the arc. The names are used to build the control names and as
// the kind of the new building, so they must match the window's layout.
const char* const cBuildWF::kKindNames[cBuildWF::kKinds] = {"sawmill", "burger", "house", "derrick", "dogfood"};
const char* const cBuildWF::kKindResources[cBuildWF::kKinds] = {"wood", "food", "money", "gas", "bone"};

// Runs once, at the first showing with a level; without one m_bMade stays false and the next
// showing tries again. The prices read here are kept from then on.
void cBuildWF::MakeItems(qim::cWindow* window) {
    cMagicWidget* level = GetMagicWidget();
    if (m_bMade || !level)
        return;
    m_bMade = true;
    // Prices can only be asked of an object, so a temporary building, parked far off the field,
    // takes on one kind after another. If it is no cGameObject, the prices stay empty.
    cObject* made = level->CreateObject(OBJECT_TYPE_BUILD, 0);
    cGameObject* sample = dynamic_cast<cGameObject*>(made);
    if (sample)
        sample->SetPosition(qim::vec2{-1000.0f, -1000.0f});
    for (int i = 0; i < kKinds; ++i) {
        const std::string kind = kKindNames[i];
        ResourceAmounts price;
        if (sample) {
            sample->SetKind(kind);
            price = sample->GetPrice();
        }
        m_aItems[i].Bind(window, "bt_" + kind, "img_" + kind, "lb_" + kind, "lock_" + kind, price);
    }
    if (made)
        level->RemoveObject(made);
}

void cBuildWF::Lay(qim::cWindow* window) {
    cMagicWidget* level = GetMagicWidget();
    cGameObject* target = level ? level->GetBuildMenuTarget() : nullptr;
    const uint32_t granted = level ? level->GetGranted() : 0;
    for (int i = 0; i < kKinds; ++i) {
        BuildMenuItem& item = m_aItems[i];
        // Bit i grants kind i: a mask of 5 permits items 0 and 2, the sawmill and the house.
        item.m_bPermitted = (granted & (1u << i)) != 0;
        if (item.m_pButton && item.m_pButton->TestFlags(qim::CTRL_VISIBLE)) {
            if (item.m_pImage)
                item.m_pImage->Show(item.m_bPermitted);
            if (item.m_pLock)
                item.m_pLock->Show(!item.m_bPermitted);
        }
    }
    if (target && m_aItems[0].m_pButton) {
        const qim::vec2 p = TargetPoint(level, target);
        const qim::sRectF button = m_aItems[0].m_pButton->GetRect();
        // Half the button's diagonal, the farthest a button reaches from its centre whatever the
        // angle. A 60 by 80 button gives 50, so the menu is taken to reach 150 units from the
        // target.
        const float d = std::sqrt(button.width * button.width + button.height * button.height) / 2.0f;
        int left = 0;
        int right = 1366;
        qim::GetVisibleEdges(left, right);
        int horizontal = 0;
        int vertical = 0;
        ChooseBuildMenuSides(p.x - 100.0f - d, p.x + 100.0f + d, p.y - 100.0f - d, p.y + 100.0f + d, left, right,
                             horizontal, vertical);
        for (int i = 0; i < kKinds; ++i)
            m_aItems[i].Place(BuildMenuPoint(p, horizontal, vertical, i));
    }
    (void)window;
    // Comes after the placing, since it reads the buttons' new rectangles.
    KeepHintsClear(m_aItems, kKinds);
    // Only the direction is set, so a menu shown again in the middle of closing brightens from
    // where it was.
    m_Fade.m_fDirection = 1.0f;
}

// Repeated on each tick, because the store and the target's status can change while the menu is
// open.
void cBuildWF::Refresh(qim::cWindow* window) {
    cMagicWidget* level = GetMagicWidget();
    cGameObject* target = level ? level->GetBuildMenuTarget() : nullptr;
    if (!target)
        return;
    const bool free = target->GetActionStatus() == 0;
    bool changed = false;
    for (BuildMenuItem& item : m_aItems) {
        const bool enabled = item.m_bPermitted && free && level->HasResources(item.m_Price);
        // SetEnabled stands first on purpose: with the operands swapped, the short circuit would
        // skip the remaining buttons after the first change.
        changed = SetEnabled(item.m_pButton, enabled) || changed;
        SetLabel(item.m_pLabel, item.m_bPermitted ? item.m_Price.ToPriceText(level->GetResources()) : std::string());
    }
    if (changed && window)
        window->RefreshHover();
}

void cBuildWF::Choose(qim::cWindow* window, intptr_t id) {
    cMagicWidget* level = GetMagicWidget();
    cGameObject* target = level ? level->GetBuildMenuTarget() : nullptr;
    // A closing menu still gets clicks while it fades, and this keeps a second click from placing
    // a second order.
    if (!target || m_Fade.IsClosing())
        return;
    for (int i = 0; i < kKinds; ++i) {
        if (!m_aItems[i].m_pButton || m_aItems[i].m_pButton->GetId() != id)
            continue;
        cBuildPlace* place = AsBuildPlace(target);
        cBuild* building = PlaceBuildingOnPlot(place, kKindNames[i]);
        // The plot is touched only when a building really came back. The menu closes in either
        // case, even if the id matched no button.
        if (building) {
            place->SetItemsResource(kKindResources[i]);
            level->QueueJob(building, kHitBuild, building->GetNeededUnitType());
        }
        break;
    }
    Close(window);
}

int cBuildWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    switch (kind) {
    case qim::WMSG_SHOWN:
        MakeItems(window);
        Lay(window);
        break;
    case qim::WMSG_TICK:
        Refresh(window);
        break;
    case qim::WMSG_CLICKED:
        Choose(window, b);
        return 1;
    case qim::WMSG_HIDDEN:
        // Undoes what the menu did to the level. The pointer may still be over a button when the
        // window hides, and no further move would then release the hover lock.
        LetHintsBack();
        if (cMagicWidget* level = GetMagicWidget()) {
            level->LockHover(false);
            level->SetBuildMenuTarget(nullptr);
        }
        break;
    default:
        break;
    }
    const int answer = FollowMenuMessage(window, kind, a, b, m_Fade, m_aItems, kKinds);
    return answer >= 0 ? answer : qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
}

void cBuildUpdateWF::Lay(qim::cWindow* window) {
    cMagicWidget* level = GetMagicWidget();
    cGameObject* target = level ? level->GetBuildMenuTarget() : nullptr;
    const cBuild* building = AsBuild(target);
    // No upgrade is offered at the maximum level or when the target is not a building.
    const bool upgrade = building && building->GetLevelNumber() < building->GetMaximumLevel();
    const bool destroy = level && level->IsBuildDestroyEnabled();
    m_aGroups[0].Show(upgrade);
    m_aGroups[1].Show(destroy);
    if (target && m_aGroups[0].m_pButton) {
        const qim::sRectF rect = TargetRect(level, target);
        const qim::sRectF button = m_aGroups[0].m_pButton->GetRect();
        const float r = std::fmin(button.width, button.height) / 2.0f;
        const float d = 2.0f * r;
        const float cx = rect.x + rect.width / 2.0f;
        const float cy = rect.y + rect.height / 2.0f;
        int left = 0;
        int right = 1366;
        qim::GetVisibleEdges(left, right);
        int horizontal = 0;
        int vertical = 0;
        // Two buttons side by side with a gap of 10 take up 2d + 10, hence 5 + d to either side of
        // the middle. Vertically, one button must fit beyond the rectangle.
        ChooseBuildMenuSides(cx - 5.0f - d, cx + 5.0f + d, rect.y - d, rect.y + rect.height + d, left, right,
                             horizontal, vertical);
        // The gap between the buttons. Without an upgrade it is -d, which puts both points on the
        // middle so that the destroy button stands there alone. For r = 30 and d = 60, the centres
        // lie at cx - 35 and cx + 35, or both at cx.
        const float s = upgrade ? 10.0f : -d;
        const float above = rect.y + rect.height + r;
        const float below = rect.y - r;
        const float leftOf = rect.x - r;
        const float rightOf = rect.x + rect.width + r;
        qim::vec2 u{cx, above};
        qim::vec2 v{cx, below};
        const bool up = vertical == BUILD_SIDE_UP;
        // In a corner the two buttons go round the rectangle instead of in a row: opening up, the
        // upgrade sits above and destroy beside; opening down, the upgrade sits beside and destroy
        // below.
        if (horizontal != BUILD_SIDE_NONE && vertical != BUILD_SIDE_NONE) {
            const float side = horizontal == BUILD_SIDE_RIGHT ? rightOf : leftOf;
            u = up ? qim::vec2{cx, above} : qim::vec2{side, cy};
            v = up ? qim::vec2{side, cy} : qim::vec2{cx, below};
        } else if (vertical != BUILD_SIDE_NONE) {
            const float y = up ? above : below;
            u = qim::vec2{cx - s / 2.0f - r, y};
            v = qim::vec2{cx + s / 2.0f + r, y};
        } else {
            const float x = horizontal == BUILD_SIDE_RIGHT ? rightOf : leftOf;
            u = qim::vec2{x, cy + s / 2.0f + r};
            v = qim::vec2{x, cy - s / 2.0f - r};
        }
        m_aGroups[0].Place(u);
        m_aGroups[1].Place(v);
    }
    (void)window;
    KeepHintsClear(m_aGroups, 2);
    m_Fade.m_fDirection = 1.0f;
}

void cBuildUpdateWF::Refresh(qim::cWindow* window) {
    cMagicWidget* level = GetMagicWidget();
    cGameObject* target = level ? level->GetBuildMenuTarget() : nullptr;
    if (!target)
        return;
    const ResourceAmounts price = target->GetPrice();
    // The price is read from the target each time rather than from the item, whose own price is
    // empty.
    const bool changed = SetEnabled(m_aGroups[0].m_pButton, level->HasResources(price));
    SetLabel(m_aGroups[0].m_pLabel, price.ToPriceText(level->GetResources()));
    if (changed && window)
        window->RefreshHover();
}

void cBuildUpdateWF::Choose(qim::cWindow* window, intptr_t id) {
    cMagicWidget* level = GetMagicWidget();
    cGameObject* target = level ? level->GetBuildMenuTarget() : nullptr;
    if (!target || m_Fade.IsClosing())
        return;
    if (m_aGroups[0].m_pButton && m_aGroups[0].m_pButton->GetId() == id) {
        level->QueueJob(target, kHitBuild, OBJECT_TYPE_WORKER);
    } else if (m_aGroups[1].m_pButton && m_aGroups[1].m_pButton->GetId() == id) {
        if (cBuildPlace* place = AsBuildPlace(level->DestroyBuilding(target)))
            place->SetBuilt(false);
        // The menu keeps ticking while it fades out; with the target cleared, Refresh returns
        // early instead of reaching for the destroyed building.
        level->SetBuildMenuTarget(nullptr);
        if (g_pMiddle)
            g_pMiddle->UnlockAchievement("achieve_004");
    }
    Close(window);
}

int cBuildUpdateWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    switch (kind) {
    case qim::WMSG_LOADED:
        // Binding can happen at loading, before any level is needed, because no prices are
        // sampled. The empty names leave out the lock and the destroy button's label.
        m_aGroups[0].Bind(window, "update", "img_update", "price", "", ResourceAmounts());
        m_aGroups[1].Bind(window, "destroy", "img_destroy", "", "", ResourceAmounts());
        break;
    case qim::WMSG_SHOWN:
        Lay(window);
        break;
    case qim::WMSG_TICK:
        Refresh(window);
        break;
    case qim::WMSG_CLICKED:
        Choose(window, b);
        return 1;
    case qim::WMSG_HIDDEN:
        LetHintsBack();
        if (cMagicWidget* level = GetMagicWidget())
            level->LockHover(false);
        break;
    default:
        break;
    }
    const int answer = FollowMenuMessage(window, kind, a, b, m_Fade, m_aGroups, 2);
    return answer >= 0 ? answer : qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
}
