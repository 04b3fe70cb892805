#pragma once

// The renderer: the one object that talks to the drawing device. It caches
// every state it sets, so redundant state calls never reach the device, and
// works y-up throughout: viewport and clip rectangles count from the bottom
// of the window, projections come in the depth range -1..1.

#include <cstdint>
#include <memory>

#include "engine/image_data.h"
#include "engine/math2d.h"
#include "platform/gfx/gfx_device.h"

namespace qim {

// {x, y, width, height} in window pixels, y from the bottom.
struct sIntRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// x and y the larger origins, width and height up to the nearer far edges;
// an extent below 1 becomes 0.
sIntRect IntersectRect(const sIntRect& a, const sIntRect& b);

// The 2D vertex of the sprite batch.
struct cVertex {
    float x, y, z;  // z always 0
    uint32_t color; // ARGB
    float u, v;
};
static_assert(sizeof(cVertex) == 24, "the batch hands vertices to the device as they are");

struct cVertexFormat {
    bool m_bPosition;
    bool m_bNormal;
    bool m_bDiffuse;
    int32_t m_iTexCoords; // texture-coordinate components, 0 to 4

    // 12 bytes for the position, 12 for the normal, 4 for the colour and 4
    // per texture component, each only when present.
    int GetVertexSize() const;
    // The flexible vertex format of the device; 0 when nothing is present.
    uint32_t GetFvf() const;
    bool operator==(const cVertexFormat& other) const;
    bool operator!=(const cVertexFormat& other) const { return !(*this == other); }
};

// {position, no normal, colour, 2 components}: 24 bytes, a cVertex.
constexpr cVertexFormat kVertexFormat2D = {true, false, true, 2};

enum TextureFilter : int32_t {
    TEXTURE_FILTER_POINT = 0,
    TEXTURE_FILTER_LINEAR = 1,
    TEXTURE_FILTER_LINEAR_MIP_POINT = 2,
    TEXTURE_FILTER_LINEAR_MIP_LINEAR = 3,
};

enum MatrixKind : int32_t {
    MATRIX_PROJECTION = 0,
    MATRIX_VIEW = 1,
    MATRIX_WORLD = 2,
    MATRIX_TEXTURE = 3, // of the current stage
};

// Texture-stage combiner: device enumeration values.
struct cStageCombiner {
    int32_t m_iColorOp;
    int32_t m_iColorArg1;
    int32_t m_iColorArg2;
    int32_t m_iAlphaOp;
    int32_t m_iAlphaArg1;
    int32_t m_iAlphaArg2;

    bool operator==(const cStageCombiner& other) const;
    bool operator!=(const cStageCombiner& other) const { return !(*this == other); }
};

// MODULATE of TEXTURE and CURRENT, for colour and alpha.
constexpr cStageCombiner kDefaultCombiner = {4, 2, 1, 4, 2, 1};

// What CreateTexture is asked to make.
struct cTextureDesc {
    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;
    int32_t m_iDepth = 1;
    sImageFormatDesc m_Format = {0, 0, 0, 0};
    int32_t m_iFilter = TEXTURE_FILTER_POINT;
    int32_t m_iAddressMode = plat::TADDRESS_WRAP;
};

// A texture on the device, owned by its qim::cTexture. Deleting it releases
// the device texture and makes the renderer forget any binding of it.
class cDeviceTexture {
public:
    // Width, height and depth 0, format 0, filter 0, address mode wrap.
    cDeviceTexture();
    ~cDeviceTexture();
    cDeviceTexture(const cDeviceTexture&) = delete;
    cDeviceTexture& operator=(const cDeviceTexture&) = delete;

    int32_t m_iWidth;
    int32_t m_iHeight;
    int32_t m_iDepth;
    sImageFormatDesc m_Format;
    int32_t m_iFilter;
    int32_t m_iAddressMode;
    plat::ITexture* m_pTexture; // one reference, given back by the destructor
};

// Filled by the device set-up whenever the device is created, reset or
// released; the renderer never creates or releases the device itself.
struct cDeviceRecord {
    plat::IDevice* m_pDevice = nullptr;
    plat::PresentParams m_PresentParams = {};
    plat::ISurface* m_pDepthStencil = nullptr;
    uint32_t m_uClearColor = 0; // ARGB
    uint32_t m_uClearStencil = 0;
};

struct cDrawStats {
    int32_t m_iVertices = 0;
    int32_t m_iPrimitives = 0;
    int32_t m_iDrawCalls = 0;
};

// The renderer's view of one texture stage.
struct cStageRecord {
    plat::ITexture* m_pTexture = nullptr; // bound; null = none
    int32_t m_iFilter = TEXTURE_FILTER_POINT;
    int32_t m_iAddressMode = plat::TADDRESS_WRAP;
    cStageCombiner m_Combiner = kDefaultCombiner;
};

class cRender {
public:
    static constexpr int kStageCount = 4;

    cRender();
    ~cRender();
    cRender(const cRender&) = delete;
    cRender& operator=(const cRender&) = delete;

    cDeviceRecord& GetDeviceRecord() { return *m_pDeviceRecord; }
    plat::IDevice* GetDevice() const { return m_pDeviceRecord->m_pDevice; }

    // The cache alone, to known values; the device is not touched.
    void SetSoftwareDefaults();
    // The default device states, then the software defaults. After the
    // device is created and after every reset.
    void SetHardwareDefaults();

    void SetMaterialColor(float r, float g, float b, float a);
    // y from the bottom. A width or height below 1 restores the whole
    // screen (and forgets the stored viewport) when one is stored.
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
    // Confines drawing to the rectangle while everything keeps its place; a
    // rectangle without area ends the clipping. Clips do not nest.
    void SetClipViewport(const sIntRect& rect);
    void SetMatrix(const Matrix4& matrix, int kind);
    // Device blend factors; either one 0 switches blending off.
    void SetBlendFunc(int32_t source, int32_t destination);
    // 0 switches the alpha test off; otherwise pixels with alpha above
    // threshold x 255 pass.
    void SetAlphaTest(float threshold);
    // Not cached: the factor is set every time.
    void SetTextureFactor(uint32_t color);
    // Null without a device, for a format the device cannot hold, or when the
    // device refuses. The caller fills the levels.
    cDeviceTexture* CreateTexture(const cTextureDesc* desc);
    // To the current stage, with its filter and address mode; null unbinds.
    void BindTexture(const cDeviceTexture* texture);
    // The current stage holds no texture afterwards.
    void UnbindTexture();
    void SetTextureStage(const cStageCombiner& combiner);
    void SetVertexFormat(const cVertexFormat& format);
    // A triangle list from memory with the vertex size of the current format.
    void DrawPrimitives(int32_t primitiveCount, int32_t vertexCount, const void* vertices);
    // The window's picture as RGB bytes, bottom row first; the rectangle read
    // goes to outRect when given. Null without a device or on failure.
    std::unique_ptr<uint8_t[]> ReadFrontBuffer(sIntRect* outRect);

    // A device texture is going away: no stage may keep it bound.
    void ForgetTexture(plat::ITexture* texture);

    // The whole back buffer: {0, 0, width, height at least 1} after every
    // size change, zeroed when the device resources are freed.
    void SetScreenRect(const sIntRect& rect) { m_ScreenRect = rect; }
    const sIntRect& GetScreenRect() const { return m_ScreenRect; }
    // Width or height 0: none stored.
    const sIntRect& GetViewport() const { return m_Viewport; }

    const Matrix4& GetProjection() const { return m_Projection; }
    const Matrix4& GetView() const { return m_View; }
    const Matrix4& GetWorld() const { return m_World; }
    const cVertexFormat& GetVertexFormat() const { return m_VertexFormat; }
    int GetCurrentStage() const { return m_iCurrentStage; }
    const cStageRecord& GetStage(int stage) const { return m_aStages[stage]; }
    bool IsBlendEnabled() const { return m_bBlendEnabled; }
    int32_t GetSrcBlend() const { return m_iSrcBlend; }
    int32_t GetDestBlend() const { return m_iDestBlend; }
    bool IsAlphaTestEnabled() const { return m_bAlphaTestEnabled; }
    float GetAlphaThreshold() const { return m_fAlphaThreshold; }
    bool IsClipActive() const;

    // The engine core zeroes the frame's counters before drawing and keeps
    // them as the last frame's afterwards.
    void ResetFrameStats() { m_FrameStats = cDrawStats(); }
    void FinishFrameStats() { m_LastFrameStats = m_FrameStats; }
    const cDrawStats& GetFrameStats() const { return m_FrameStats; }
    const cDrawStats& GetLastFrameStats() const { return m_LastFrameStats; }

private:
    void ResetCache();
    void SetDeviceProjection(const Matrix4& projection);
    void ApplyDeviceViewport(int32_t x, int32_t y, int32_t width, int32_t height);

    cDeviceRecord* m_pDeviceRecord;
    sIntRect m_ScreenRect;
    sIntRect m_Viewport;
    Matrix4 m_Projection;
    Matrix4 m_View;
    Matrix4 m_World;
    cVertexFormat m_VertexFormat;
    bool m_bBlendEnabled;
    int32_t m_iSrcBlend;
    int32_t m_iDestBlend;
    int32_t m_iBlendOp;
    bool m_bAlphaTestEnabled;
    int32_t m_iAlphaFunc;
    float m_fAlphaThreshold;
    int m_iCurrentStage;
    cStageRecord m_aStages[kStageCount];
    cDrawStats m_FrameStats;
    cDrawStats m_LastFrameStats;
};

// The engine's renderer; null before CreateRender and after DestroyRender.
extern cRender* g_pRender;

// Makes the renderer unless one exists (then it says so and keeps it).
void CreateRender();
// Frees the device record, deletes the renderer and clears the global.
void DestroyRender();

// The left edge of the virtual screen's visible part for a window of that
// size, in units, before truncation: 0 for 1366:768, positive for narrower
// windows (down to the 4:3 part), negative for wider ones.
float VisibleLeftEdge(int32_t width, int32_t height);

} // namespace qim
