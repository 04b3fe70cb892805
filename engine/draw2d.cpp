/*
 * Sets up the renderer's 2D state: projection, blending, modulate colour and clipping, with a
 * screen clear and a direct triangle draw beside it. The state is kept in g_pRender, and the
 * setters return early when there is none. SetOrthoProjection sets the viewport and matrices that
 * SetClipRect later reads back, so a clip rectangle has to be set after the projection it is meant
 * for.
 */
#include "engine/draw2d.h"

#include "engine/texture.h"

namespace qim {

namespace {

Matrix4 Identity4() {
    Matrix4 m = {};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    return m;
}

// Row vector times matrix, with the translation in the fourth row. There is no division by w,
// which suits the orthographic matrices used here but not a perspective one.
void Transform(const Matrix4& m, float x, float y, float& nx, float& ny) {
    nx = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
    ny = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
}

} // namespace

void ClearScreen(float r, float g, float b, float a) {
    cRender* render = g_pRender;
    if (!render)
        return;
    cDeviceRecord& record = render->GetDeviceRecord();
    // The colour is recorded even when there is no device to clear yet.
    record.m_uClearColor = MakeColor(r, g, b, a);
    if (record.m_pDevice)
        record.m_pDevice->Clear(0, nullptr, plat::CLEAR_TARGET, record.m_uClearColor, 1.0f, record.m_uClearStencil);
}

void GetVisibleEdges(int& left, int& right) {
    // Without a renderer the edge stays 0, so the whole width of 0 to 1366 counts as visible.
    float edge = 0.0f;
    if (g_pRender) {
        const sIntRect& screen = g_pRender->GetScreenRect();
        edge = VisibleLeftEdge(screen.width, screen.height);
    }
    left = TruncToInt(edge);
    right = TruncToInt(kVirtualWidth - edge);
}

bool SetOrthoProjection(bool visibleArea, float width, float height) {
    cRender* render = g_pRender;
    if (!render)
        return true;
    const sIntRect& screen = render->GetScreenRect();
    render->SetViewport(screen.x, screen.y, screen.width, screen.height);
    float left = 0.0f;
    float right = width;
    if (visibleArea) {
        int l, r;
        GetVisibleEdges(l, r);
        left = (float)l;
        right = (float)r;
    }
    Matrix4 projection = {};
    // Maps left to -1 and right to 1, and y from 0 at the bottom to height at the top. With edges
    // 171 and 1195 the scale is 2 / 1024 and the shift -1366 / 1024, so x = 171 gives 0.334 -
    // 1.334 = -1. Equal edges or a zero height would divide by zero.
    projection.m[0][0] = 2.0f / (right - left);
    projection.m[3][0] = -(right + left) / (right - left);
    projection.m[1][1] = 2.0f / height;
    projection.m[3][1] = -1.0f;
    projection.m[2][2] = -0.0078125f;
    projection.m[3][2] = 0.0f;
    projection.m[3][3] = 1.0f;
    render->SetMatrix(projection, MATRIX_PROJECTION);
    // Direct3D's pixel centres sit on whole numbers: half a pixel over.
    Matrix4 view = Identity4();
    view.m[3][0] = -0.5f;
    view.m[3][1] = 0.5f;
    render->SetMatrix(view, MATRIX_VIEW);
    render->SetMatrix(Identity4(), MATRIX_WORLD);
    // Images are stored top row first, texture coordinates count from the
    // bottom: v becomes 1 - v.
    Matrix4 texture = Identity4();
    texture.m[1][1] = -1.0f;
    texture.m[3][1] = 1.0f;
    render->SetMatrix(texture, MATRIX_TEXTURE);
    render->SetVertexFormat(kVertexFormat2D);
    return true;
}

void SetBlendMode(int mode, float alphaThreshold) {
    cRender* render = g_pRender;
    if (!render)
        return;
    if (mode == BLEND_MODE_ALPHA)
        render->SetBlendFunc(plat::BLEND_SRCALPHA, plat::BLEND_INVSRCALPHA);
    else if (mode == BLEND_MODE_ADD)
        render->SetBlendFunc(plat::BLEND_ONE, plat::BLEND_ONE);
    else
        render->SetBlendFunc(0, 0);
    // Set on every call, whatever the mode, so a threshold from an earlier call does not linger.
    render->SetAlphaTest(alphaThreshold);
}

void SetModulateColor(uint32_t color) {
    cRender* render = g_pRender;
    if (!render)
        return;
    if (color == 0xFFFFFFFFu) {
        render->SetTextureStage(kDefaultCombiner);
        return;
    }
    float a = (float)((color >> 24) & 0xFF) / 255.0f;
    float r = (float)((color >> 16) & 0xFF) / 255.0f;
    float g = (float)((color >> 8) & 0xFF) / 255.0f;
    float b = (float)(color & 0xFF) / 255.0f;
    render->SetTextureFactor(MakeColor(r, g, b, a));
    const int32_t modulate = plat::TOP_MODULATE, texture = plat::TA_TEXTURE, current = plat::TA_CURRENT,
                  factor = plat::TA_TFACTOR;
    // Only what differs from 1 goes through the factor. Full alpha tints the colour and keeps the
    // current alpha, a tint with partial alpha takes both from the factor, and white with partial
    // alpha, such as 0x80FFFFFF, fades only the alpha and keeps the current colour.
    if (a >= 1.0f)
        render->SetTextureStage(cStageCombiner{modulate, texture, factor, modulate, texture, current});
    else if (r < 1.0f || g < 1.0f || b < 1.0f)
        render->SetTextureStage(cStageCombiner{modulate, texture, factor, modulate, texture, factor});
    else
        render->SetTextureStage(cStageCombiner{modulate, texture, current, modulate, texture, factor});
}

void SetClipRect(const sRectF& rect) {
    cRender* render = g_pRender;
    if (!render)
        return;
    // A rectangle without area skips the transform and passes on all zeros.
    sIntRect pixels{0, 0, 0, 0};
    if (rect.width > 0.0f && rect.height > 0.0f) {
        Matrix4 worldView, m;
        MultiplyMatricesSafe(worldView, render->GetWorld(), render->GetView());
        MultiplyMatricesSafe(m, worldView, render->GetProjection());
        float nx1, ny1, nx2, ny2;
        Transform(m, rect.x, rect.y, nx1, ny1);
        Transform(m, rect.x + rect.width, rect.y + rect.height, nx2, ny2);
        const sIntRect& vp = render->GetViewport();
        float vw = (float)vp.width;
        float vh = (float)vp.height;
        // From -1..1 to viewport pixels. The view's half-pixel shift is included: at one unit per
        // pixel, x = 100 arrives as 99.5 before it is made whole. The size comes from the
        // difference of the two corners, where that shift cancels out.
        pixels.x = TruncToInt((nx1 + 1.0f) * vw * 0.5f + (float)vp.x);
        pixels.y = TruncToInt((ny1 + 1.0f) * vh * 0.5f + (float)vp.y);
        pixels.width = TruncToInt((nx2 - nx1) * vw * 0.5f);
        pixels.height = TruncToInt((ny2 - ny1) * vh * 0.5f);
    }
    render->SetClipViewport(pixels);
}

void DrawTriangles(const std::shared_ptr<cTexture>& texture, int primitiveCount, int vertexCount,
                   const cVertex* vertices) {
    cRender* render = g_pRender;
    if (!render)
        return;
    // A null texture is bound as null, so the triangles do not pick up the texture of an earlier
    // draw.
    render->BindTexture(texture ? texture->GetDeviceTexture() : nullptr);
    render->DrawPrimitives(primitiveCount, vertexCount, vertices);
}

} // namespace qim
