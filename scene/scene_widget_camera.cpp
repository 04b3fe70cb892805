// The scene's camera: level size, camera position and offset, zoom, the view
// matrix built from them, and the conversions between window pixels,
// virtual-screen units and level coordinates.

#include <algorithm>
#include <cmath>

#include "engine/draw2d.h"
#include "engine/platform_layer.h"
#include "engine/render.h"
#include "platform/host/host.h"
#include "scene/scene_widget.h"

using qim::Matrix4;
using qim::vec2;

namespace {

// Keeps the zoom and camera within the level, builds the view matrix from them, and carries points
// from client pixels to virtual units to level coordinates and back. Each setter of level size,
// camera, offset or zoom stores its value and runs UpdateView, which writes the limited zoom and
// camera back into the members and rebuilds m_mView. The world conversions read only that matrix,
// so a member changed directly has no effect on them until UpdateView runs.
const float kMaxZoom = 4.0f;
const float kEdgeScrollSpeed = 1000.0f;

// The 3 x 3 minor of m without row r and column c.
float Minor(const Matrix4& m, int r, int c) {
    float a[3][3];
    for (int i = 0, ai = 0; i < 4; ++i) {
        if (i == r)
            continue;
        for (int j = 0, aj = 0; j < 4; ++j) {
            if (j == c)
                continue;
            a[ai][aj++] = m.m[i][j];
        }
        // Advances only for rows that are kept, so the nine remaining elements pack into a without
        // gaps.
        ++ai;
    }
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// The point is a row vector with z 0 and w 1, so the translation sits in row 3 and no divide by w
// follows.
vec2 Transform(const Matrix4& m, const vec2& p) {
    return vec2{m.m[0][0] * p.x + m.m[1][0] * p.y + m.m[3][0], m.m[0][1] * p.x + m.m[1][1] * p.y + m.m[3][1]};
}

} // namespace

// All sixteen cofactors are taken before the first write, because the result replaces the matrix
// they are read from.
void InvertMatrix(Matrix4& matrix) {
    float cofactor[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            cofactor[i][j] = ((i + j) % 2 ? -1.0f : 1.0f) * Minor(matrix, i, j);
    float det = 0.0f;
    for (int j = 0; j < 4; ++j)
        det += matrix.m[3][j] * cofactor[3][j];
    if (std::fabs(det) < 1.1920929e-7f) {
        matrix = Matrix4{};
        for (int i = 0; i < 4; ++i)
            matrix.m[i][i] = 1.0f;
        return;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            matrix.m[i][j] = cofactor[j][i] / det;
}

// Width and height always come out non-zero from the renderer's side: an empty screen rectangle
// leaves the virtual size, and ScreenToVirtual can divide by them.
void cBaseWidget::GetClientSize(float& width, float& height) {
    width = qim::kVirtualWidth;
    height = qim::kVirtualHeight;
    if (qim::g_pRender) {
        const qim::sIntRect& screen = qim::g_pRender->GetScreenRect();
        if (screen.width > 0 && screen.height > 0) {
            width = static_cast<float>(screen.width);
            height = static_cast<float>(screen.height);
        }
    }
}

// Both edges are truncated separately from the same margin: 10.5 gives a left edge of 10, while
// the right edge is cut from the virtual width less 10.5.
void cBaseWidget::GetVirtualEdges(float& margin, int& left, int& right) {
    float width, height;
    GetClientSize(width, height);
    margin = qim::VisibleLeftEdge(static_cast<int32_t>(width), static_cast<int32_t>(height));
    left = qim::TruncToInt(margin);
    right = qim::TruncToInt(qim::kVirtualWidth - margin);
}

void cBaseWidget::UpdateView() {
    // At this zoom the whole level is in view, with the tighter axis filled exactly.
    const float fit = std::min(qim::kVirtualWidth / m_fLevelWidth, qim::kVirtualHeight / m_fLevelHeight);
    // The cap is applied last, so a level small enough to need more than 4 to fill the screen
    // stays at 4.
    m_fZoom = std::min(std::max(fit, m_fZoom), kMaxZoom);
    // std::round takes halves away from zero.
    m_vCamera.x = std::round(m_vCamera.x);
    m_vCamera.y = std::round(m_vCamera.y);
    const float hw = 683.0f / m_fZoom;
    const float hh = 384.0f / m_fZoom;
    // Rounding came first, so a clamped or centred camera may still be fractional: at zoom 2, hw
    // is 341.5 and that is the leftmost x.
    if (m_fLevelWidth * m_fZoom > qim::kVirtualWidth)
        m_vCamera.x = std::min(std::max(hw, m_vCamera.x), m_fLevelWidth - hw);
    else
        m_vCamera.x = m_fLevelWidth / 2.0f;
    if (m_fLevelHeight * m_fZoom > qim::kVirtualHeight)
        m_vCamera.y = std::min(std::max(hh, m_vCamera.y), m_fLevelHeight - hh);
    else
        m_vCamera.y = m_fLevelHeight / 2.0f;

    Matrix4 translation, scale;
    // Translation comes before scale, hence the half extents divided by zoom: with no offset, the
    // camera's point moves to (hw, hh) and scales to (683, 384) at any zoom. The offset joins
    // after the clamps, so it can show space beyond the level's edge.
    qim::MakeTranslationMatrix(translation, hw - m_vCamera.x - m_vCameraOffset.x, hh - m_vCamera.y - m_vCameraOffset.y,
                               0.0f);
    qim::MakeScaleMatrix(scale, m_fZoom, m_fZoom, 1.0f);
    qim::MultiplyMatrices(m_mView, translation, scale);
}

vec2 cBaseWidget::ScreenToVirtual(const vec2& point) const {
    float width, height;
    GetClientSize(width, height);
    float margin;
    int left, right;
    GetVirtualEdges(margin, left, right);
    const float x = static_cast<float>(right - left) * point.x / width + static_cast<float>(left);
    // Flips the axis: pixel row 0 becomes the virtual height, the bottom edge becomes 0.
    const float y = (1.0f - point.y / height) * qim::kVirtualHeight;
    return vec2{x, y};
}

vec2 cBaseWidget::VirtualToWorld(const vec2& point) const {
    // Inverts a copy, since InvertMatrix works in place and m_mView must survive.
    Matrix4 inverse = m_mView;
    InvertMatrix(inverse);
    return Transform(inverse, point);
}

qim::sRectF cBaseWidget::WorldRectToVirtual(const qim::sRectF& rect) const {
    const vec2 origin = Transform(m_mView, vec2{rect.x, rect.y});
    return qim::sRectF{origin.x, origin.y, rect.width, rect.height};
}

vec2 cBaseWidget::WorldToVirtual(const vec2& point) const { return Transform(m_mView, point); }

vec2 cBaseWidget::GetCursorWorldPosition() const {
    plat::POINT point{0, 0};
    plat::GetCursorPos(point);
    plat::ScreenToClient(qim::g_Platform.m_hWnd, point);
    return VirtualToWorld(ScreenToVirtual(vec2{static_cast<float>(point.x), static_cast<float>(point.y)}));
}

void cBaseWidget::SetLevelSize(float width, float height) {
    m_fLevelWidth = width;
    m_fLevelHeight = height;
    UpdateView();
}

void cBaseWidget::SetCameraPosition(float x, float y) {
    m_vCamera = vec2{x, y};
    UpdateView();
}

void cBaseWidget::SetCameraOffset(float x, float y) {
    m_vCameraOffset = vec2{x, y};
    UpdateView();
}

// Leaves m_fZoomTarget alone; the camera may move too, as its limits depend on the zoom.
void cBaseWidget::SetZoom(float zoom) {
    m_fZoom = zoom;
    UpdateView();
}

void cBaseWidget::SetEdgeScrollMargins(float left, float right, float top, float bottom) {
    m_fEdgeLeft = left;
    m_fEdgeRight = right;
    m_fEdgeTop = top;
    m_fEdgeBottom = bottom;
}

// Writes only the axis whose margin holds the cursor and never zeroes the other, so a velocity set
// earlier stays until other code resets it. Where opposite margins overlap, the later test wins:
// right over left, top over bottom.
void cBaseWidget::UpdateEdgeScroll() {
    plat::POINT point{0, 0};
    plat::GetCursorPos(point);
    plat::ScreenToClient(qim::g_Platform.m_hWnd, point);
    const vec2 cursor = ScreenToVirtual(vec2{static_cast<float>(point.x), static_cast<float>(point.y)});
    float margin;
    int left, right;
    GetVirtualEdges(margin, left, right);
    if (cursor.x < static_cast<float>(left) + m_fEdgeLeft)
        m_vScrollVelocity.x = -kEdgeScrollSpeed;
    if (cursor.x > static_cast<float>(right) - m_fEdgeRight)
        m_vScrollVelocity.x = kEdgeScrollSpeed;
    if (cursor.y < m_fEdgeBottom)
        m_vScrollVelocity.y = -kEdgeScrollSpeed;
    if (cursor.y > qim::kVirtualHeight - m_fEdgeTop)
        m_vScrollVelocity.y = kEdgeScrollSpeed;
}
