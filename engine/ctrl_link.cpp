/*
 * Makes a label behave as a link: pointer messages switch between two stored colours, play sounds
 * and post the click. The label draws with a single colour, so the hover flag decides which of the
 * two is copied into it, both when the pointer enters or leaves and when a colour is set.
 */
#include "engine/ctrl_link.h"

#include "engine/ctrl_feedback.h"
#include "engine/window.h"

namespace qim {

cLinkSysCtrl::cLinkSysCtrl(cWindow* owner, const std::string& name)
    : cLabelCtrl(owner, name),
      m_NormalColor{1.0f, 1.0f, 1.0f, 1.0f},
      m_HoverColor{1.0f, 1.0f, 1.0f, 1.0f},
      m_bHovered(false) {}

int cLinkSysCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    switch (msg) {
    case WMSG_LEFT_DOWN:
        PlayCtrlSound("click");
        break;
    case WMSG_LEFT_UP:
        // No press needed: the window hands a release to the hovered
        // control and to the focused one.
        PostCtrlMessage(*this, WMSG_CLICKED, 0);
        break;
    case WMSG_POINTER_ENTERED:
        PlayCtrlSound("mouse_in");
        m_bHovered = true;
        ApplyColor(m_HoverColor);
        break;
    case WMSG_POINTER_LEFT:
        m_bHovered = false;
        ApplyColor(m_NormalColor);
        break;
    default:
        break;
    }
    return cLabelCtrl::OnCtrlMessage(msg, a, b);
}

// A link draws only text, so texture calls end here and do not reach the base class.
void cLinkSysCtrl::SetUVRect(float, float, float, float, int) {}

void cLinkSysCtrl::SetTexture(const std::string&, int) {}

void cLinkSysCtrl::SetColor(float r, float g, float b, int variant) {
    if (variant != 0) {
        m_HoverColor = vec4{r, g, b, 1.0f};
        if (m_bHovered)
            ApplyColor(m_HoverColor);
    } else {
        m_NormalColor = vec4{r, g, b, 1.0f};
        if (!m_bHovered)
            ApplyColor(m_NormalColor);
    }
}

const char* cLinkSysCtrl::GetClassName() const { return "cLinkSysCtrl"; }

// Goes through SetColorValue because SetColor is overridden here: it would store the colour as the
// normal one and, while not hovered, call this method again without end.
void cLinkSysCtrl::ApplyColor(const vec4& color) { SetColorValue(MakeCtrlColor(color.x, color.y, color.z)); }

} // namespace qim
