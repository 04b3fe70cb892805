#include "engine/gui.h"

#include <cstring>

#include "engine/widget.h"

namespace qim {

namespace {

// The width the 1366:768 picture needs per unit of height.
constexpr float kWideAspect = 1.7786459f;
constexpr float kNarrowAspect = 1.3333334f;

intptr_t FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<intptr_t>(bits);
}

} // namespace

cGUI::cGUI(float width, float height)
    : m_fVirtualWidth(width), m_fVirtualHeight(height), m_Viewport{0, 0, 0, 0}, m_bCaretVisible(false),
      m_fCaretClock(0.0f) {}

cGUI::~cGUI() = default;

void cGUI::Render() { ++m_iRenders; }

void cGUI::Update(float dt) {
    ++m_iUpdates;
    m_fCaretClock += dt;
    if (m_fCaretClock > 0.5f) {
        m_fCaretClock = 0.0f;
        m_bCaretVisible = !m_bCaretVisible;
    }
}

void cGUI::Resize(const sIntRect& rect) { m_Viewport = rect; }

void cGUI::Localize() { ++m_iLocalizes; }

void cGUI::ScreenToVirtual(int& x, int& y) const {
    const int vw = m_Viewport.width;
    const int vh = m_Viewport.height;
    if (vw == 0 || vh == 0)
        return;
    const int fit = static_cast<int>(static_cast<float>(vh) * kWideAspect);
    if (fit < vw)
        x -= (vw - fit) / 2;
    float rw = static_cast<float>(vw);
    float rh = static_cast<float>(vh);
    if (g_pRender) {
        rw = static_cast<float>(g_pRender->GetScreenRect().width);
        rh = static_cast<float>(g_pRender->GetScreenRect().height);
    }
    if (rh > 0.0f) {
        const float scale = rh / 768.0f;
        const float bars = rw / rh < kNarrowAspect ? rh * kWideAspect - rh * kNarrowAspect : rh * kWideAspect - rw;
        const float left = static_cast<float>(static_cast<int>(bars * 0.5f / scale));
        const float right = 1366.0f - bars * 0.5f / scale;
        if (left > 0.0f)
            x = static_cast<int>(left) + (static_cast<int>(static_cast<float>(static_cast<int>(right)) - left) * x) / vw;
        else
            x = 1366 * x / vw;
    } else {
        x = 1366 * x / vw;
    }
    y = 768 - (768 * y) / vh;
    if (fit < vw)
        x = x * vw / fit;
}

bool cGUI::OnKeyDown(int key) { return RouteInput(WM_KIND_KEY_DOWN, key, 0); }

bool cGUI::OnChar(int character) { return RouteInput(WM_KIND_CHAR, character, 0); }

bool cGUI::OnMouseMove(int x, int y) {
    // Converted only while a window is shown; with none there is no one to
    // tell, and the position stays in client pixels.
    if (HasShownWindows())
        ScreenToVirtual(x, y);
    return RouteInput(WM_KIND_POINTER_MOVED, 0, PackPosition(x, y));
}

bool cGUI::OnMouseButton(int x, int y, int button, bool up) {
    ScreenToVirtual(x, y);
    int kind = WM_KIND_OTHER_BUTTON;
    if (button == 0)
        kind = up ? WM_KIND_LEFT_UP : WM_KIND_LEFT_DOWN;
    else if (button == 1)
        kind = up ? WM_KIND_MIDDLE_UP : WM_KIND_MIDDLE_DOWN;
    return RouteInput(kind, 0, PackPosition(x, y));
}

bool cGUI::OnMouseWheel(float delta) { return RouteInput(WM_KIND_LEFT_UP, FloatBits(delta), 0); }

bool cGUI::RouteInput(int kind, intptr_t a, intptr_t b) {
    return m_fnShownWindows ? m_fnShownWindows(kind, a, b) : false;
}

} // namespace qim
