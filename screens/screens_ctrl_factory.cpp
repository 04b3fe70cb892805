/*
 * Creates the game's own controls for a requested kind and carries out operations on controls that
 * callers hold only as the engine's base pointer. Each operation finds out the real class with a
 * dynamic_cast and forwards to that control. When the cast fails, the operations that return a
 * value mostly hand over to cGameCtrlFactory, while those that return nothing simply do nothing.
 * No state is kept here, so calls may come in any order.
 */
#include "screens/screens_ctrl_factory.h"

#include "screens/animation_ctrl.h"
#include "screens/bonus_ctrl.h"
#include "screens/face_ctrl.h"
#include "screens/smooth_list_ctrl.h"
#include "screens/toolbar_ctrl.h"

namespace {

// Null comes back both for a null pointer and for a control of another class, so one test in the
// callers covers both.
cToolbarCtrl* AsToolbar(qim::cCtrl* ctrl) { return dynamic_cast<cToolbarCtrl*>(ctrl); }

} // namespace

qim::cCtrl* cScreensCtrlFactory::CreateCtrl(eGameCtrl kind, qim::cWindow* window, const std::string& name) {
    switch (kind) {
    case eGameCtrl::Toolbar:
        return new cToolbarCtrl(window, name);
    case eGameCtrl::Face:
        return new cFaceCtrl(window, name);
    case eGameCtrl::Animation:
        return new cAnimationCtrl(window, name);
    case eGameCtrl::Bonus:
        return new cBonusCtrl(window, name);
    case eGameCtrl::SmoothList:
        return new cSmoothListCtrl(window, name);
    }
    // Reached only for kinds without a case above; the base class decides what those give.
    return cGameCtrlFactory::CreateCtrl(kind, window, name);
}

// The kind and the control's real class must agree: a smooth list passed with the Toolbar kind
// fails the cast and gives false, with nothing changed.
bool cScreensCtrlFactory::SetMultiselect(eGameCtrl kind, qim::cCtrl* ctrl, bool multiselect) {
    if (kind == eGameCtrl::Toolbar) {
        if (cToolbarCtrl* toolbar = dynamic_cast<cToolbarCtrl*>(ctrl)) {
            toolbar->SetMultiselect(multiselect);
            return true;
        }
    } else if (kind == eGameCtrl::SmoothList) {
        if (cSmoothListCtrl* list = dynamic_cast<cSmoothListCtrl*>(ctrl)) {
            list->SetMultiselect(multiselect);
            return true;
        }
    }
    return false;
}

bool cScreensCtrlFactory::AddToolbarItem(qim::cCtrl* ctrl, const std::string& picture, int32_t type,
                                         const std::string& name, int frame) {
    cToolbarCtrl* toolbar = AsToolbar(ctrl);
    // True means that AddItem returned an item, not merely that the control was a toolbar.
    return toolbar ? toolbar->AddItem(picture, type, name, frame) != nullptr
                   : cGameCtrlFactory::AddToolbarItem(ctrl, picture, type, name, frame);
}

void cScreensCtrlFactory::ClearToolbar(qim::cCtrl* ctrl) {
    if (cToolbarCtrl* toolbar = AsToolbar(ctrl))
        toolbar->Clear();
}

int cScreensCtrlFactory::GetToolbarItemCount(qim::cCtrl* ctrl) {
    cToolbarCtrl* toolbar = AsToolbar(ctrl);
    return toolbar ? toolbar->GetItemCount() : cGameCtrlFactory::GetToolbarItemCount(ctrl);
}

void cScreensCtrlFactory::SelectToolbarItem(qim::cCtrl* ctrl, int index, bool selected, bool notify) {
    if (cToolbarCtrl* toolbar = AsToolbar(ctrl))
        toolbar->SelectItem(index, selected, notify);
}

bool cScreensCtrlFactory::IsToolbarItemSelected(qim::cCtrl* ctrl, int index) {
    cToolbarCtrl* toolbar = AsToolbar(ctrl);
    return toolbar ? toolbar->IsItemSelected(index) : cGameCtrlFactory::IsToolbarItemSelected(ctrl, index);
}

void cScreensCtrlFactory::SetToolbarItemEnabled(qim::cCtrl* ctrl, int index, bool enabled) {
    if (cToolbarCtrl* toolbar = AsToolbar(ctrl))
        toolbar->SetItemEnabled(index, enabled);
}

bool cScreensCtrlFactory::GetToolbarItem(qim::cCtrl* ctrl, int index, int32_t& type, std::string& name) {
    cToolbarCtrl* toolbar = AsToolbar(ctrl);
    if (!toolbar)
        return cGameCtrlFactory::GetToolbarItem(ctrl, index, type, name);
    cToolbarItemCtrl* item = toolbar->GetItem(index);
    // On this path type and name keep the values the caller passed in, so they may be read only
    // after a true result.
    if (!item)
        return false;
    type = item->GetData();
    name = item->GetItemName();
    return true;
}

std::string cScreensCtrlFactory::GetBonusDialIcon(qim::cCtrl* ctrl) {
    // The dial is cast here as in the two functions below, since AsToolbar serves toolbars alone.
    cBonusCtrl* dial = dynamic_cast<cBonusCtrl*>(ctrl);
    return dial ? dial->GetIconName() : cGameCtrlFactory::GetBonusDialIcon(ctrl);
}

bool cScreensCtrlFactory::IsBonusDialIdle(qim::cCtrl* ctrl) {
    cBonusCtrl* dial = dynamic_cast<cBonusCtrl*>(ctrl);
    return dial ? dial->IsIdle() : cGameCtrlFactory::IsBonusDialIdle(ctrl);
}

void cScreensCtrlFactory::StartBonusDial(qim::cCtrl* ctrl, const std::string& icon, float seconds) {
    if (cBonusCtrl* dial = dynamic_cast<cBonusCtrl*>(ctrl))
        dial->Start(icon, seconds);
}
