/*
 * Draws textured triangles through a fixed-function Direct3D-style device and keeps a record of
 * the state it has sent, so most state setters reach the device only when a value changes. A
 * caller picks matrices, blending, stage and texture, sets a vertex format and then hands vertices
 * to DrawPrimitives, which takes its stride from that format. Engine rectangles count y up from
 * the bottom, and the device's viewports count down from the top. Textures report their
 * destruction through g_pRender, so no stage record keeps a dead pointer. The records must match
 * the device: state changed behind the renderer's back makes a later setter skip a call it needed.
 */
#include "engine/render.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"

namespace qim {

// Null before CreateRender and again from the start of DestroyRender; texture destructors test it,
// since a texture may outlive the renderer.
cRender* g_pRender = nullptr;

namespace {

const char* const kSender = "cRender";
const char* const kDefaultsSender = "  cRender";

// The clip viewport saves the viewport and projection it replaces. There is
// one renderer, so one saved pair for the program; a new renderer starts
// without a clip.
bool g_bClipActive = false;
// Both are read back from the device, so they are in its own form: y from the top, and depth
// already converted in the projection. They mean something only while g_bClipActive is true.
plat::Viewport g_ClipSavedViewport;
plat::Matrix g_ClipSavedProjection;

// A plain byte copy, so both matrix types must keep the same 4x4 float layout.
plat::Matrix ToDevice(const Matrix4& m) {
    plat::Matrix r;
    std::memcpy(r.m, m.m, sizeof(r.m));
    return r;
}

Matrix4 Identity4() {
    Matrix4 m = {};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    return m;
}

// Maps an image format to a device format. 24-bit RGB has no device format of its own here and
// shares the 32-bit one, so its texels take four bytes in the texture, not three. CreateTexture
// refuses whatever ends up as FMT_UNKNOWN.
uint32_t DeviceFormat(int32_t imageFormat) {
    switch (imageFormat) {
    case IMAGE_FORMAT_L8:
        return plat::FMT_L8;
    case IMAGE_FORMAT_L8A8:
        return plat::FMT_A8L8;
    case IMAGE_FORMAT_R5G6B5:
        return plat::FMT_R5G6B5;
    case IMAGE_FORMAT_R8G8B8:
    case IMAGE_FORMAT_R8G8B8X8:
        return plat::FMT_X8R8G8B8;
    case IMAGE_FORMAT_R8G8B8A8:
        return plat::FMT_A8R8G8B8;
    case IMAGE_FORMAT_DXT1:
        return plat::FMT_DXT1;
    case IMAGE_FORMAT_DXT3:
        return plat::FMT_DXT3;
    case IMAGE_FORMAT_DXT5:
        return plat::FMT_DXT5;
    default:
        return plat::FMT_UNKNOWN;
    }
}

} // namespace

// Overlap of two rectangles; when they don't meet, a side comes out as 0, never negative, so
// callers test for a size below 1. Example: {0,0,800,600} and {700,500,200,200} give
// {700,500,100,100}.
sIntRect IntersectRect(const sIntRect& a, const sIntRect& b) {
    // 64-bit far edges: rectangles near the int32 limits must not overflow.
    int32_t x = std::max(a.x, b.x);
    int32_t y = std::max(a.y, b.y);
    int64_t right = std::min((int64_t)a.x + a.width, (int64_t)b.x + b.width);
    int64_t top = std::min((int64_t)a.y + a.height, (int64_t)b.y + b.height);
    int64_t w = right - x;
    int64_t h = top - y;
    // The casts back to 32 bits can't overflow: the overlap is never wider or higher than either
    // input.
    return sIntRect{x, y, w < 1 ? 0 : (int32_t)w, h < 1 ? 0 : (int32_t)h};
}

// Bytes per vertex, used as the stride in DrawPrimitives, so it must agree with the layout GetFvf
// describes. Position and normal are three floats each and diffuse is one packed 32-bit colour.
// Position, diffuse and two texture coordinates make 12 + 4 + 8 = 24.
int cVertexFormat::GetVertexSize() const {
    int size = 0;
    if (m_bPosition)
        size += 12;
    if (m_bNormal)
        size += 12;
    if (m_bDiffuse)
        size += 4;
    if (m_iTexCoords > 0)
        size += 4 * m_iTexCoords;
    return size;
}

// The device's vertex code for this format. m_iTexCoords counts the floats of a single coordinate
// set, not the number of sets, which is why the flag is FVF_TEX1 in each case.
uint32_t cVertexFormat::GetFvf() const {
    uint32_t fvf = 0;
    if (m_bPosition)
        fvf |= plat::FVF_XYZ;
    if (m_bNormal)
        fvf |= plat::FVF_NORMAL;
    if (m_bDiffuse)
        fvf |= plat::FVF_DIFFUSE;
    switch (m_iTexCoords) {
    case 1:
        fvf |= plat::FVF_TEX1 | plat::FvfTexCoordSize1(0);
        break;
    case 2:
        // Two floats per set is the size the device assumes, so no size flag is needed.
        fvf |= plat::FVF_TEX1;
        break;
    case 3:
        fvf |= plat::FVF_TEX1 | plat::FvfTexCoordSize3(0);
        break;
    case 4:
        fvf |= plat::FVF_TEX1 | plat::FvfTexCoordSize4(0);
        break;
    default:
        break;
    }
    return fvf;
}

// SetVertexFormat skips the device when this says equal, so a new field has to be compared here
// too.
bool cVertexFormat::operator==(const cVertexFormat& o) const {
    return m_bPosition == o.m_bPosition && m_bNormal == o.m_bNormal && m_bDiffuse == o.m_bDiffuse &&
           m_iTexCoords == o.m_iTexCoords;
}

// Decides whether SetTextureStage sends anything; a field left out here would let a change to it
// go unsent.
bool cStageCombiner::operator==(const cStageCombiner& o) const {
    return m_iColorOp == o.m_iColorOp && m_iColorArg1 == o.m_iColorArg1 && m_iColorArg2 == o.m_iColorArg2 &&
           m_iAlphaOp == o.m_iAlphaOp && m_iAlphaArg1 == o.m_iAlphaArg1 && m_iAlphaArg2 == o.m_iAlphaArg2;
}

// An empty texture until CreateTexture fills it in. With a null m_pTexture, binding it works as an
// unbind and the destructor has nothing to release.
cDeviceTexture::cDeviceTexture()
    : m_iWidth(0),
      m_iHeight(0),
      m_iDepth(0),
      m_Format(GetImageFormatDesc(0)),
      m_iFilter(TEXTURE_FILTER_POINT),
      m_iAddressMode(plat::TADDRESS_WRAP),
      m_pTexture(nullptr) {}

cDeviceTexture::~cDeviceTexture() {
    if (!m_pTexture)
        return;
    // A new texture may later get the same address; a stage record still
    // naming this one would then skip binding it.
    if (g_pRender)
        g_pRender->ForgetTexture(m_pTexture);
    m_pTexture->Release();
}

// Left edge of the visible part of a picture 768 units high and about 1366 wide (768 * 1.7786459),
// centred in the window. At 1024x768 the span is 1366 - 1024 = 342, so the edge is at 171; at
// 1366x768 it is about 0, and wider windows give a negative value. Below 4:3 the width counts as
// 4:3, so the edge stays at 171.
float VisibleLeftEdge(int32_t width, int32_t height) {
    if (height < 1)
        return 0.0f;
    float w = (float)width;
    float h = (float)height;
    float span = (w / h < 1.3333334f) ? h * 1.7786459f - h * 1.3333334f : h * 1.7786459f - w;
    return span * 0.5f / (h / 768.0f);
}

cRender::cRender()
    : m_pDeviceRecord(new cDeviceRecord()),
      m_ScreenRect{0, 0, 0, 0},
      m_Viewport{0, 0, 0, 0},
      m_VertexFormat{false, false, false, 0} {
    g_bClipActive = false;
    ResetCache();
}

cRender::~cRender() { delete m_pDeviceRecord; }

// Resets the records alone and sends nothing to the device.
void cRender::SetSoftwareDefaults() {
    ResetCache();
    Log(kDefaultsSender, QIM_LOG_INFO, "Set software defaults - ok");
}

// Puts each record back to its starting value without touching the device, so it belongs where the
// device is at its defaults as well. The zero blend factors and alpha function are no value the
// setters send, so the first real one always goes out.
void cRender::ResetCache() {
    m_VertexFormat = cVertexFormat{false, false, false, 0};
    m_Projection = Identity4();
    m_View = Identity4();
    m_World = Identity4();
    m_bAlphaTestEnabled = false;
    m_iAlphaFunc = 0;
    m_fAlphaThreshold = 0.0f;
    m_bBlendEnabled = false;
    m_iSrcBlend = 0;
    m_iDestBlend = 0;
    m_iBlendOp = plat::BLENDOP_ADD;
    m_iCurrentStage = 0;
    for (cStageRecord& s : m_aStages)
        s = cStageRecord();
}

// Sends the few states where the engine departs from the device's own defaults, then resets the
// records to match. Without a device only the records are reset.
void cRender::SetHardwareDefaults() {
    if (plat::IDevice* d = GetDevice()) {
        d->SetRenderState(plat::RS_CULLMODE, plat::CULL_NONE);
        // Without an automatic depth buffer the depth test is already off by default.
        if (m_pDeviceRecord->m_PresentParams.EnableAutoDepthStencil)
            d->SetRenderState(plat::RS_ZENABLE, 0);
        d->SetRenderState(plat::RS_ZFUNC, plat::CMP_LESS);
        // By default the device takes only the first alpha argument; modulating lets both count.
        d->SetTextureStageState(0, plat::TSS_ALPHAOP, plat::TOP_MODULATE);
        // Makes each stage pass two coordinates through its texture matrix, which the matrix built
        // for MATRIX_TEXTURE relies on.
        for (uint32_t stage = 0; stage < (uint32_t)kStageCount; ++stage)
            d->SetTextureStageState(stage, plat::TSS_TEXTURETRANSFORMFLAGS, plat::TTFF_COUNT2);
        d->SetRenderState(plat::RS_LIGHTING, 0);
    }
    SetSoftwareDefaults();
    Log(kDefaultsSender, QIM_LOG_INFO, "Set hardware defaults - ok");
}

// Emissive colour shows without any light, while the alpha of a lit vertex comes from the diffuse
// part, so alpha is written to both.
void cRender::SetMaterialColor(float r, float g, float b, float a) {
    plat::IDevice* d = GetDevice();
    if (!d)
        return;
    plat::Material m = {};
    m.Emissive = plat::ColorValue{r, g, b, a};
    m.Diffuse.a = a;
    d->SetMaterial(&m);
}

void cRender::ApplyDeviceViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    plat::IDevice* d = GetDevice();
    if (!d)
        return;
    plat::Viewport vp;
    vp.X = (uint32_t)x;
    vp.Y = (uint32_t)(m_ScreenRect.height - y - height);
    vp.Width = (uint32_t)width;
    vp.Height = (uint32_t)height;
    vp.MinZ = 0.0f;
    vp.MaxZ = 1.0f;
    d->SetViewport(&vp);
}

// A width or height below 1 means back to the whole screen. An all-zero m_Viewport marks that
// state, and asking for it again sends nothing.
void cRender::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width >= 1 && height >= 1) {
        m_Viewport = sIntRect{x, y, width, height};
    } else {
        if (m_Viewport.width < 1 || m_Viewport.height < 1)
            return;
        m_Viewport = sIntRect{0, 0, 0, 0};
        x = m_ScreenRect.x;
        y = m_ScreenRect.y;
        width = m_ScreenRect.width;
        height = m_ScreenRect.height;
    }
    ApplyDeviceViewport(x, y, width, height);
}

bool cRender::IsClipActive() const { return g_bClipActive; }

// Limits drawing to a rectangle without moving or scaling the picture: the device viewport shrinks
// to the rectangle and the projection is enlarged and shifted to make up for it. A rectangle that
// misses the screen ends the clip and restores the saved pair.
void cRender::SetClipViewport(const sIntRect& rect) {
    plat::IDevice* d = GetDevice();
    if (!d)
        return;
    sIntRect r = IntersectRect(rect, m_ScreenRect);
    if (r.width < 1 || r.height < 1) {
        if (g_bClipActive) {
            d->SetTransform(plat::TS_PROJECTION, &g_ClipSavedProjection);
            d->SetViewport(&g_ClipSavedViewport);
            g_bClipActive = false;
        }
        return;
    }
    // Saved only on the first clip. A further clip is computed from the same saved pair, so it
    // replaces the earlier one instead of piling up on it, and the end of the clip restores the
    // state from before both.
    if (!g_bClipActive) {
        d->GetViewport(&g_ClipSavedViewport);
        d->GetTransform(plat::TS_PROJECTION, &g_ClipSavedProjection);
        g_bClipActive = true;
    }
    const plat::Matrix& p = g_ClipSavedProjection;
    float x0 = (float)g_ClipSavedViewport.X;
    float y0 = (float)g_ClipSavedViewport.Y;
    float w = (float)g_ClipSavedViewport.Width;
    float h = (float)g_ClipSavedViewport.Height;
    float left = (float)TruncToInt(VisibleLeftEdge(m_ScreenRect.width, m_ScreenRect.height));
    float rw = (float)r.width;
    float rh = (float)r.height;
    // How much the projection must grow to cancel the smaller viewport: 1024 pixels clipped to 512
    // give 2.
    float sx = w / rw;
    float sy = h / rh;
    // The visible left edge turned from 768-high units into pixels of the saved viewport.
    float k = (h / 768.0f) * left;
    float offset;
    // Scaling would also move the left margin, and the offset takes that back. Below 4:3 the
    // margin first shrinks with the width: 960x768 gives a factor of 960 / 1024 = 0.9375.
    if (w / h < 1.3333334f)
        offset = (w / (h * 1.3333334f)) * k * (1.0f - rw / w);
    else
        offset = (1.0f - rw / w) * k;
    // The shift is applied before the projection, so dividing by its scale turns clip units into
    // the projection's input units; p._11 and p._22 must not be zero. Example: a 1024x768 view
    // showing x from 171 to 1195, clipped to its left 512 pixels, has offset 85.5 and tx = -171.
    // Then x = 171 maps to 2 * 171 - 171 = 171 and stays at the left edge, while 683 maps to 1195,
    // the right edge.
    float tx = (x0 - (float)r.x - offset) * sx / p._11 * 2.0f / w;
    float ty = (y0 - (float)r.y) * sy / p._22 * 2.0f / h;
    plat::Matrix m = {};
    m._11 = sx;
    m._22 = sy;
    m._33 = 1.0f;
    m._41 = tx;
    m._42 = ty;
    m._44 = 1.0f;
    // The adjustment goes on the left because vectors are rows: it acts first, then the saved
    // projection.
    plat::Matrix clipped = plat::MultiplyMatrix(m, p);
    d->SetTransform(plat::TS_PROJECTION, &clipped);
    plat::Viewport vp;
    vp.X = (uint32_t)r.x;
    vp.Y = (uint32_t)(m_ScreenRect.height - r.y - r.height);
    vp.Width = (uint32_t)r.width;
    vp.Height = (uint32_t)r.height;
    vp.MinZ = 0.0f;
    vp.MaxZ = 1.0f;
    d->SetViewport(&vp);
}

void cRender::SetDeviceProjection(const Matrix4& projection) {
    plat::IDevice* d = GetDevice();
    if (!d)
        return;
    // Depth -1..1 becomes the device's 0..1.
    plat::Matrix m = ToDevice(projection);
    m._33 *= 0.5f;
    m._43 += 0.5f;
    d->SetTransform(plat::TS_PROJECTION, &m);
}

// Records the projection, view or world matrix even without a device. A texture matrix is not
// recorded and goes straight to the current stage.
void cRender::SetMatrix(const Matrix4& matrix, int kind) {
    plat::IDevice* d = GetDevice();
    switch (kind) {
    case MATRIX_PROJECTION:
        m_Projection = matrix;
        SetDeviceProjection(matrix);
        break;
    case MATRIX_VIEW:
        m_View = matrix;
        if (d) {
            plat::Matrix m = ToDevice(matrix);
            d->SetTransform(plat::TS_VIEW, &m);
        }
        break;
    case MATRIX_WORLD:
        m_World = matrix;
        if (d) {
            plat::Matrix m = ToDevice(matrix);
            d->SetTransform(plat::TS_WORLD, &m);
        }
        break;
    case MATRIX_TEXTURE:
        if (d) {
            // Two coordinates: the 2D affine part, translation in the third row.
            plat::Matrix m = plat::IdentityMatrix();
            // The third column is copied too but has no effect, since the stages use two
            // coordinates. A shift of 0.25 in matrix.m[3][0] lands in m.m[2][0] and is added to u.
            for (int c = 0; c < 3; ++c) {
                m.m[0][c] = matrix.m[0][c];
                m.m[1][c] = matrix.m[1][c];
                m.m[2][c] = matrix.m[3][c];
            }
            d->SetTransform(plat::TS_TEXTURE0 + (uint32_t)m_iCurrentStage, &m);
        }
        break;
    default:
        break;
    }
}

// A zero factor on either side turns blending off. The last factors stay recorded meanwhile, so
// turning it on again with the same pair sends only the enable.
void cRender::SetBlendFunc(int32_t source, int32_t destination) {
    plat::IDevice* d = GetDevice();
    if (source == 0 || destination == 0) {
        if (m_bBlendEnabled && d)
            d->SetRenderState(plat::RS_ALPHABLENDENABLE, 0);
        m_bBlendEnabled = false;
        return;
    }
    if (d) {
        if (!m_bBlendEnabled)
            d->SetRenderState(plat::RS_ALPHABLENDENABLE, 1);
        if (source != m_iSrcBlend)
            d->SetRenderState(plat::RS_SRCBLEND, (uint32_t)source);
        if (destination != m_iDestBlend)
            d->SetRenderState(plat::RS_DESTBLEND, (uint32_t)destination);
        if (m_iBlendOp != plat::BLENDOP_ADD)
            d->SetRenderState(plat::RS_BLENDOP, plat::BLENDOP_ADD);
    }
    m_bBlendEnabled = true;
    m_iSrcBlend = source;
    m_iDestBlend = destination;
    m_iBlendOp = plat::BLENDOP_ADD;
}

// Pixels pass when their alpha is greater than the threshold, given as 0 to 1; exactly 0 turns the
// test off. Function and threshold stay recorded while it is off, so they are not sent again for
// the same value.
void cRender::SetAlphaTest(float threshold) {
    plat::IDevice* d = GetDevice();
    if (threshold == 0.0f) {
        if (m_bAlphaTestEnabled && d)
            d->SetRenderState(plat::RS_ALPHATESTENABLE, 0);
        m_bAlphaTestEnabled = false;
        return;
    }
    if (!m_bAlphaTestEnabled) {
        if (d)
            d->SetRenderState(plat::RS_ALPHATESTENABLE, 1);
        m_bAlphaTestEnabled = true;
    }
    if (m_iAlphaFunc != plat::CMP_GREATER) {
        if (d)
            d->SetRenderState(plat::RS_ALPHAFUNC, plat::CMP_GREATER);
        m_iAlphaFunc = plat::CMP_GREATER;
    }
    if (m_fAlphaThreshold != threshold) {
        // The device takes the reference as 0 to 255, with the fraction dropped: 0.5 becomes 127.
        if (d)
            d->SetRenderState(plat::RS_ALPHAREF, (uint32_t)TruncToInt(threshold * 255.0f));
        m_fAlphaThreshold = threshold;
    }
}

void cRender::SetTextureFactor(uint32_t color) {
    if (plat::IDevice* d = GetDevice())
        d->SetRenderState(plat::RS_TEXTUREFACTOR, color);
}

// Makes a device texture of the described size and format without filling in pixels. Returns null
// without a device or description, for an unknown format, a size below 1 or a device failure. The
// caller owns the result, and deleting it releases the device texture.
cDeviceTexture* cRender::CreateTexture(const cTextureDesc* desc) {
    plat::IDevice* d = GetDevice();
    if (!d || !desc)
        return nullptr;
    uint32_t format = DeviceFormat(desc->m_Format.iFormat);
    if (format == plat::FMT_UNKNOWN || desc->m_iWidth < 1 || desc->m_iHeight < 1)
        return nullptr;
    // Filters without mipmaps get a single level; 0 asks the device for the full chain down to
    // 1x1.
    uint32_t levels = desc->m_iFilter < TEXTURE_FILTER_LINEAR_MIP_POINT ? 1u : 0u;
    plat::ITexture* texture = nullptr;
    plat::HRes hr = d->CreateTexture((uint32_t)desc->m_iWidth, (uint32_t)desc->m_iHeight, levels, 0, format,
                                     plat::POOL_MANAGED, &texture);
    if (plat::Failed(hr) || !texture)
        return nullptr;
    cDeviceTexture* t = new cDeviceTexture();
    t->m_iWidth = desc->m_iWidth;
    t->m_iHeight = desc->m_iHeight;
    t->m_iDepth = desc->m_iDepth;
    t->m_Format = desc->m_Format;
    t->m_iFilter = desc->m_iFilter;
    t->m_iAddressMode = desc->m_iAddressMode;
    t->m_pTexture = texture;
    return t;
}

// Binds to the current stage; null unbinds. Filter and address mode travel with the texture and
// are compared with the stage's record, which outlives an unbind, so textures sharing them cost
// one call each.
void cRender::BindTexture(const cDeviceTexture* texture) {
    plat::IDevice* d = GetDevice();
    uint32_t stage = (uint32_t)m_iCurrentStage;
    cStageRecord& s = m_aStages[m_iCurrentStage];
    if (!texture || !texture->m_pTexture) {
        if (s.m_pTexture) {
            if (d)
                d->SetTexture(stage, nullptr);
            s.m_pTexture = nullptr;
        }
        return;
    }
    if (s.m_pTexture == texture->m_pTexture)
        return;
    if (d)
        d->SetTexture(stage, texture->m_pTexture);
    s.m_pTexture = texture->m_pTexture;
    if (texture->m_iFilter != s.m_iFilter) {
        s.m_iFilter = texture->m_iFilter;
        uint32_t minMag = s.m_iFilter <= TEXTURE_FILTER_POINT ? plat::TEXF_POINT : plat::TEXF_LINEAR;
        uint32_t mip = s.m_iFilter == TEXTURE_FILTER_LINEAR_MIP_POINT    ? plat::TEXF_POINT
                       : s.m_iFilter >= TEXTURE_FILTER_LINEAR_MIP_LINEAR ? plat::TEXF_LINEAR
                                                                         : plat::TEXF_NONE;
        if (d) {
            d->SetTextureStageState(stage, plat::TSS_MINFILTER, minMag);
            d->SetTextureStageState(stage, plat::TSS_MAGFILTER, minMag);
            d->SetTextureStageState(stage, plat::TSS_MIPFILTER, mip);
        }
    }
    if (texture->m_iAddressMode != s.m_iAddressMode) {
        s.m_iAddressMode = texture->m_iAddressMode;
        if (d) {
            d->SetTextureStageState(stage, plat::TSS_ADDRESSU, (uint32_t)s.m_iAddressMode);
            d->SetTextureStageState(stage, plat::TSS_ADDRESSV, (uint32_t)s.m_iAddressMode);
            d->SetTextureStageState(stage, plat::TSS_ADDRESSW, (uint32_t)s.m_iAddressMode);
        }
    }
}

void cRender::UnbindTexture() { BindTexture(nullptr); }

// Clears the texture from whichever stages hold it, not just the current one. The texture's
// destructor calls this before its release, while the pointer is still valid.
void cRender::ForgetTexture(plat::ITexture* texture) {
    if (!texture)
        return;
    plat::IDevice* d = GetDevice();
    for (int i = 0; i < kStageCount; ++i) {
        if (m_aStages[i].m_pTexture != texture)
            continue;
        if (d)
            d->SetTexture((uint32_t)i, nullptr);
        m_aStages[i].m_pTexture = nullptr;
    }
}

void cRender::SetTextureStage(const cStageCombiner& c) {
    cStageRecord& s = m_aStages[m_iCurrentStage];
    if (c == s.m_Combiner)
        return;
    if (plat::IDevice* d = GetDevice()) {
        uint32_t stage = (uint32_t)m_iCurrentStage;
        d->SetTextureStageState(stage, plat::TSS_COLOROP, (uint32_t)c.m_iColorOp);
        d->SetTextureStageState(stage, plat::TSS_COLORARG1, (uint32_t)c.m_iColorArg1);
        d->SetTextureStageState(stage, plat::TSS_COLORARG2, (uint32_t)c.m_iColorArg2);
        d->SetTextureStageState(stage, plat::TSS_ALPHAOP, (uint32_t)c.m_iAlphaOp);
        d->SetTextureStageState(stage, plat::TSS_ALPHAARG1, (uint32_t)c.m_iAlphaArg1);
        d->SetTextureStageState(stage, plat::TSS_ALPHAARG2, (uint32_t)c.m_iAlphaArg2);
    }
    s.m_Combiner = c;
}

// Must come before DrawPrimitives, which takes its stride from the recorded format. A format with
// no parts is recorded but not sent, as the device has no code for it.
void cRender::SetVertexFormat(const cVertexFormat& format) {
    if (format == m_VertexFormat)
        return;
    m_VertexFormat = format;
    uint32_t fvf = format.GetFvf();
    if (fvf == 0)
        return;
    if (plat::IDevice* d = GetDevice())
        d->SetVertexShader(fvf);
}

// Draws a triangle list straight from the caller's memory, which must be laid out as the current
// vertex format says. Eight vertices with three triangles asked for draw two, since 8 / 3 = 2.
void cRender::DrawPrimitives(int32_t primitiveCount, int32_t vertexCount, const void* vertices) {
    // A list never reads past the vertices it was given.
    if (vertexCount > 0 && primitiveCount > vertexCount / 3)
        primitiveCount = vertexCount / 3;
    if (primitiveCount <= 0 || vertexCount <= 0 || !vertices) {
        Log(kSender, QIM_LOG_WARNING, "Trying to draw empty primitive.");
        return;
    }
    plat::IDevice* d = GetDevice();
    if (!d)
        return;
    plat::HRes hr = d->DrawPrimitiveUP(plat::PT_TRIANGLELIST, (uint32_t)primitiveCount, vertices,
                                       (uint32_t)m_VertexFormat.GetVertexSize());
    if (plat::Failed(hr))
        Log(kSender, QIM_LOG_WARNING, "DrawPrimitives. DIP return code: 0x%08X", (unsigned int)hr);
    // Counts what was handed over, so leftover vertices and a draw the device refused are
    // included.
    m_FrameStats.m_iVertices += vertexCount;
    m_FrameStats.m_iPrimitives += primitiveCount;
    m_FrameStats.m_iDrawCalls += 1;
}

// Copies the visible client area as tightly packed 24-bit RGB, bottom row first. Returns null on
// any failure, and outRect is written only on success. The caller owns the pixels.
std::unique_ptr<uint8_t[]> cRender::ReadFrontBuffer(sIntRect* outRect) {
    plat::IDevice* d = GetDevice();
    if (!d)
        return nullptr;
    plat::DisplayMode mode;
    if (plat::Failed(d->GetDisplayMode(&mode)))
        return nullptr;
    // The device shows the client area at the display's origin.
    sIntRect client{0, 0, m_ScreenRect.width, m_ScreenRect.height};
    sIntRect src = IntersectRect(client, sIntRect{0, 0, (int32_t)mode.Width, (int32_t)mode.Height});
    if (src.width < 1 || src.height < 1)
        return nullptr;
    plat::ISurface* surface = nullptr;
    // The device copies its whole front buffer in this one format, so the surface has the size of
    // the display, not of the window.
    if (plat::Failed(d->CreateImageSurface(mode.Width, mode.Height, plat::FMT_A8R8G8B8, &surface)) || !surface)
        return nullptr;
    if (plat::Failed(d->GetFrontBuffer(surface))) {
        surface->Release();
        return nullptr;
    }
    plat::LockedRect locked;
    if (plat::Failed(surface->LockRect(&locked, nullptr,
                                       plat::LOCK_READONLY | plat::LOCK_NOSYSLOCK | plat::LOCK_NO_DIRTY_UPDATE))) {
        surface->Release();
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[(size_t)src.width * src.height * 3]);
    uint8_t* out = pixels.get();
    for (int32_t row = 0; row < src.height; ++row) {
        const uint8_t* in = static_cast<const uint8_t*>(locked.pBits) +
                            (size_t)(src.y + src.height - 1 - row) * locked.Pitch + (size_t)src.x * 4;
        // Each source pixel is stored as blue, green, red, alpha; reading bytes 2, 1, 0 gives RGB
        // and drops alpha.
        for (int32_t x = 0; x < src.width; ++x, in += 4) {
            *out++ = in[2];
            *out++ = in[1];
            *out++ = in[0];
        }
    }
    surface->UnlockRect();
    surface->Release();
    if (outRect)
        *outRect = src;
    return pixels;
}

// A second call keeps the existing renderer and its state.
void CreateRender() {
    if (g_pRender)
        Log("CreateRender", QIM_LOG_WARNING, "Already exist");
    else
        g_pRender = new cRender();
    Log("CreateRender", QIM_LOG_INFO, "Ok");
}

void DestroyRender() {
    if (!g_pRender)
        return;
    Log(kSender, QIM_LOG_INFO, "Destroyed.");
    cRender* render = g_pRender;
    // Cleared before the delete, so nothing that runs during it can reach a half-destroyed
    // renderer through the global.
    g_pRender = nullptr;
    delete render;
    Log("DestroyRender", QIM_LOG_INFO, "Ok");
}

} // namespace qim
