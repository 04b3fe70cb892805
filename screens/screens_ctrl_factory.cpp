#include "screens/screens_ctrl_factory.h"

#include "screens/animation_ctrl.h"
#include "screens/bonus_ctrl.h"
#include "screens/face_ctrl.h"
#include "screens/smooth_list_ctrl.h"
#include "screens/toolbar_ctrl.h"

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
    return cGameCtrlFactory::CreateCtrl(kind, window, name);
}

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
