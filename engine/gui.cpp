/*
 * Keeps windows by name in a map and the shown ones in a list, and carries messages to their
 * functions through Send. Drawing walks the shown list upwards, while input walks it downwards
 * until a window takes it. Posted messages wait in a queue that Update empties before it queues
 * the next ticks, so a tick arrives one Update after it was made. Handlers may call back into the
 * manager, so the walks that send messages run over copies of the lists.
 */
#include "engine/gui.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/log.h"
#include "engine/widget.h"

namespace qim {

namespace {

const char* const kSender = "cGUI";
// The width the 1366:768 picture needs per unit of height.
constexpr float kWideAspect = 1.7786459f;
constexpr float kNarrowAspect = 1.3333334f;
// Above this the alpha test lets a pixel through.
constexpr float kAlphaThreshold = 0.05f;

// Carries a float through an integer message argument bit for bit: 1.0f travels as 0x3F800000, and
// the receiver has to copy the low 32 bits back. Going through uint32_t keeps a negative value
// from being sign-extended where intptr_t has 64 bits.
intptr_t FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<intptr_t>(bits);
}

typedef std::vector<std::shared_ptr<cWindow>> Snapshot;

// The 2D vertex format and the whole screen as viewport.
void ResetVertexFormatAndViewport() {
    if (!g_pRender)
        return;
    g_pRender->SetVertexFormat(kVertexFormat2D);
    const sIntRect& screen = g_pRender->GetScreenRect();
    g_pRender->SetViewport(screen.x, screen.y, screen.width, screen.height);
}

} // namespace

cGUI::cGUI(float width, float height)
    : m_fVirtualWidth(width),
      m_fVirtualHeight(height),
      m_Viewport{0, 0, 0, 0},
      m_bCaretVisible(false),
      m_fCaretClock(0.0f) {}

cGUI::~cGUI() {
    // Emptied before the farewell messages, so to the handlers no window counts as shown and
    // HideWindow returns at once, while m_Windows still lets them find each other by name.
    m_Shown.clear();
    m_Posted.clear();
    Snapshot windows;
    for (const auto& entry : m_Windows)
        if (entry.second)
            windows.push_back(entry.second);
    for (const std::shared_ptr<cWindow>& window : windows)
        Send(window.get(), WMSG_GUI_ENDS, 0, 0);
    // Whatever the handlers did meanwhile goes too.
    m_Shown.clear();
    m_Posted.clear();
    m_Windows.clear();
}

// The raw pointer does not keep the window alive, so callers hold a shared_ptr to it for the
// length of the call.
int cGUI::Send(cWindow* window, int kind, intptr_t a, intptr_t b) {
    return window && window->m_pFunction ? window->m_pFunction->OnWindowMessage(window, kind, a, b) : 0;
}

std::shared_ptr<cWindow> cGUI::FindShared(const std::string& name) const {
    auto it = m_Windows.find(name);
    return it == m_Windows.end() ? std::shared_ptr<cWindow>() : it->second;
}

cWindow* cGUI::CreateWindow(const std::string& name, cWindowFunction* function) {
    std::shared_ptr<cWindow> window = std::make_shared<cWindow>(this, function);
    window->m_sName = name;
    // The older window of the name, if any, lives on while the shown list
    // (or a walk in progress) holds it.
    m_Windows[name] = window;
    // Sent after the registration, so the handler can already show or find its window by name.
    Send(window.get(), WMSG_CREATED, 0, 0);
    return window.get();
}

void cGUI::ShowWindow(const std::string& name) {
    auto it = m_Windows.find(name);
    if (it == m_Windows.end()) {
        Log(kSender, QIM_LOG_WARNING, "Window with name '%s' not found!", name);
        return;
    }
    std::shared_ptr<cWindow> window = it->second;
    if (!window) {
        Log(kSender, QIM_LOG_ERROR, "Window with name '%s' not found! After checking!!!", name);
        return;
    }
    if (window->m_bModal) {
        // Taken before the window joins the list, so a newly shown one does not cover itself. With
        // A, modal B and C shown from the bottom, C and then B get the message; A was covered when
        // B came and gets none.
        const Snapshot below(m_Shown.rbegin(), m_Shown.rend());
        for (const std::shared_ptr<cWindow>& other : below) {
            if (!IsWindowShown(other.get()))
                continue;
            Send(other.get(), WMSG_COVERED, 0, 0);
            if (other->m_bModal)
                break;
        }
    }
    // Asked only now, because a handler above may have shown this window already. The list holds a
    // window at most once.
    if (!IsWindowShown(window.get()))
        m_Shown.push_back(window);
    Send(window.get(), WMSG_SHOWN, 0, 0);
    Send(window.get(), WMSG_UNCOVERED, 0, 0);
}

void cGUI::HideWindow(const std::string& name) {
    std::shared_ptr<cWindow> window = FindShared(name);
    if (!window || !IsWindowShown(window.get()))
        return;
    Send(window.get(), WMSG_COVERED, 0, 0);
    if (window->m_bModal) {
        // The windows below it, nearest first, down to the next modal one.
        Snapshot below;
        auto self = std::find(m_Shown.begin(), m_Shown.end(), window);
        // Collected from the bottom and read backwards. With A, modal B, C and modal D shown from
        // the bottom, hiding D uncovers C, then B, and stops there: A is still covered by B.
        for (auto it = m_Shown.begin(); it != self; ++it)
            below.push_back(*it);
        for (auto it = below.rbegin(); it != below.rend(); ++it) {
            if (!IsWindowShown(it->get()))
                continue;
            Send(it->get(), WMSG_UNCOVERED, 0, 0);
            if ((*it)->m_bModal)
                break;
        }
    }
    Send(window.get(), WMSG_HIDDEN, 0, 0);
    // Removed last, so the window still counts as shown while the messages above are handled. If a
    // handler has already taken it out, remove finds nothing and does no harm.
    m_Shown.remove(window);
}

void cGUI::CloseWindow(const std::string& name) {
    std::shared_ptr<cWindow> window = FindShared(name);
    if (window)
        Send(window.get(), WMSG_CLOSE, 0, 0);
}

bool cGUI::IsWindowShown(const std::string& name) const {
    std::shared_ptr<cWindow> window = FindShared(name);
    return window && IsWindowShown(window.get());
}

bool cGUI::IsWindowShown(const cWindow* window) const {
    if (!window)
        return false;
    for (const std::shared_ptr<cWindow>& shown : m_Shown)
        if (shown.get() == window)
            return true;
    return false;
}

cWindow* cGUI::FindWindow(const std::string& name) const { return FindShared(name).get(); }

cWindow* cGUI::GetFirstWindow() const { return m_Windows.empty() ? nullptr : m_Windows.begin()->second.get(); }

cWindow* cGUI::GetNextWindow(const cWindow* window) const {
    if (!window)
        return nullptr;
    auto it = m_Windows.find(window->m_sName);
    if (it == m_Windows.end() || it->second.get() != window)
        return nullptr;
    ++it;
    return it == m_Windows.end() ? nullptr : it->second.get();
}

void cGUI::PostMessage(cWindow* window, int kind, intptr_t a, intptr_t b) {
    cPosted posted;
    posted.m_iKind = kind;
    // Only windows of a manager are shared; any other pointer is dropped at
    // delivery.
    if (window)
        posted.m_pWindow = window->weak_from_this();
    posted.m_iA = a;
    posted.m_iB = b;
    posted.m_bWhileShown = false;
    m_Posted.push_back(posted);
}

int cGUI::SendMessage(const std::string& name, int kind, intptr_t a, intptr_t b) {
    std::shared_ptr<cWindow> window = FindShared(name);
    if (!window) {
        Log("SendMessage", QIM_LOG_WARNING, "window '%s' not found\n", name);
        return 0;
    }
    return Send(window.get(), kind, a, b);
}

void cGUI::Render() {
    SetOrthoProjection(true, m_fVirtualWidth, m_fVirtualHeight);
    SetBlendMode(BLEND_MODE_ALPHA, kAlphaThreshold);
    const Snapshot shown(m_Shown.begin(), m_Shown.end());
    for (const std::shared_ptr<cWindow>& window : shown)
        if (IsWindowShown(window.get()))
            Send(window.get(), WMSG_RENDER, 0, 0);
    SetBlendMode(BLEND_MODE_NONE, 0.0f);
    ResetVertexFormatAndViewport();
    // The caller goes on in pixel coordinates.
    const float width = static_cast<float>(g_pRender ? g_pRender->GetScreenRect().width : m_Viewport.width);
    const float height = static_cast<float>(g_pRender ? g_pRender->GetScreenRect().height : m_Viewport.height);
    SetOrthoProjection(false, width, height);
    SetBlendMode(BLEND_MODE_ALPHA, kAlphaThreshold);
    SetBlendMode(BLEND_MODE_NONE, 0.0f);
    ResetVertexFormatAndViewport();
}

void cGUI::Update(float dt) {
    // Messages posted while these are delivered are delivered in this loop.
    while (!m_Posted.empty()) {
        // Copied and taken off the queue before the call, since the handler may post and so change
        // m_Posted.
        cPosted posted = m_Posted.front();
        m_Posted.pop_front();
        std::shared_ptr<cWindow> window = posted.m_pWindow.lock();
        // Gone, or replaced under its name: the message has no addressee.
        if (!window || FindShared(window->m_sName) != window)
            continue;
        // The ticks go to the shown windows: one hidden since (perhaps by
        // the tick handler of a window above it) hears no more of them.
        if (posted.m_bWhileShown && !IsWindowShown(window.get()))
            continue;
        Send(window.get(), posted.m_iKind, posted.m_iA, posted.m_iB);
    }
    // Whole milliseconds, cut off: a dt of 1/30 gives 33.
    const int ms = static_cast<int>(dt * 1000.0f);
    // Only posting happens here and no handler runs, so the list can be walked directly.
    for (auto it = m_Shown.rbegin(); it != m_Shown.rend(); ++it) {
        PostMessage(it->get(), WMSG_TICK, ms, 0);
        m_Posted.back().m_bWhileShown = true;
    }
    m_fCaretClock += dt;
    if (m_fCaretClock > 0.5f) {
        // The excess over half a second is dropped, and one long dt flips the caret only once.
        m_fCaretClock = 0.0f;
        m_bCaretVisible = !m_bCaretVisible;
    }
}

void cGUI::Resize(const sIntRect& rect) {
    m_Viewport = rect;
    Snapshot windows;
    for (const auto& entry : m_Windows)
        if (entry.second)
            windows.push_back(entry.second);
    for (const std::shared_ptr<cWindow>& window : windows)
        for (size_t i = 0; i < window->m_vControls.size(); ++i)
            if (window->m_vControls[i])
                window->m_vControls[i]->ApplyAnchor(rect);
}

void cGUI::Localize() {
    Snapshot windows;
    for (const auto& entry : m_Windows)
        if (entry.second)
            windows.push_back(entry.second);
    for (const std::shared_ptr<cWindow>& window : windows)
        Send(window.get(), WMSG_LOCALIZE, 0, 0);
}

void cGUI::ScreenToVirtual(int& x, int& y) const {
    const int vw = m_Viewport.width;
    const int vh = m_Viewport.height;
    if (vw == 0 || vh == 0)
        return;
    // The width the picture takes at this height. A wider client area has bars at the sides, and x
    // is first made relative to the picture: at 1920 by 768 the picture is 1366 wide and starts at
    // pixel 277.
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
        // How much of the picture's width does not fit on the screen. With screen and client at
        // 1024 by 768 it is 342, so left is 171, right is 1195 and pixel x becomes 171 + x.
        // Screens narrower than 4:3 keep the 4:3 amount. A wide screen gives zero or less, and the
        // plain scaling applies.
        const float bars = rw / rh < kNarrowAspect ? rh * kWideAspect - rh * kNarrowAspect : rh * kWideAspect - rw;
        const float left = static_cast<float>(static_cast<int>(bars * 0.5f / scale));
        const float right = 1366.0f - bars * 0.5f / scale;
        if (left > 0.0f)
            x = static_cast<int>(left) +
                (static_cast<int>(static_cast<float>(static_cast<int>(right)) - left) * x) / vw;
        else
            x = 1366 * x / vw;
    } else {
        x = 1366 * x / vw;
    }
    // Client rows count downwards, GUI units upwards: row 0 gives 768 and row vh gives 0.
    y = 768 - (768 * y) / vh;
    // The scaling divided by the full client width, but the picture covers only fit of it. At 1920
    // by 768, pixel 960 becomes 683 after the shift, 485 after the scaling and 681 here, as both
    // divisions cut off.
    if (fit < vw)
        x = x * vw / fit;
}

bool cGUI::OnKeyDown(int key) { return RouteInput(WMSG_KEY_DOWN, key, 0); }

bool cGUI::OnChar(int character) { return RouteInput(WMSG_CHAR, character, 0); }

bool cGUI::OnMouseMove(int x, int y) {
    // Converted only while a window is shown; with none there is no one to
    // tell, and the position stays in client pixels.
    if (HasShownWindows())
        ScreenToVirtual(x, y);
    return RouteInput(WMSG_POINTER_MOVED, 0, PackPosition(x, y));
}

bool cGUI::OnMouseButton(int x, int y, int button, bool up) {
    ScreenToVirtual(x, y);
    int kind = WMSG_OTHER_BUTTON;
    if (button == 0)
        kind = up ? WMSG_LEFT_UP : WMSG_LEFT_DOWN;
    else if (button == 1)
        kind = up ? WMSG_MIDDLE_UP : WMSG_MIDDLE_DOWN;
    return RouteInput(kind, 0, PackPosition(x, y));
}

bool cGUI::OnMouseWheel(float delta) { return RouteInput(WMSG_LEFT_UP, FloatBits(delta), 0); }

bool cGUI::RouteInput(int kind, intptr_t a, intptr_t b) {
    const Snapshot shown(m_Shown.rbegin(), m_Shown.rend());
    for (const std::shared_ptr<cWindow>& window : shown) {
        // Hidden by an earlier handler of this walk: no more messages.
        if (!IsWindowShown(window.get()))
            continue;
        if (window->m_bActive && window->m_pFunction && Send(window.get(), kind, a, b) == 1)
            return true;
        // Tested even for a window that is inactive or has just hidden itself in its handler, so
        // the click that closes a modal window does not reach the one beneath.
        if (window->m_bModal)
            return true;
    }
    return false;
}

} // namespace qim
