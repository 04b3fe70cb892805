// The OpenGL device. One shader pair, specialised per combiner setting,
// stands for the fixed-function stage the engine uses. Drawing goes into a
// framebuffer object; every position is snapped as the software device
// snaps it and moves half a pixel right and down, so that pixel centres
// fall where the Windows device put them, at whole coordinates (a quad's
// corner halfway between two steps of the grid goes to the upper one before
// the shader sees it: both sides of a sprite snap alike). Sprites read one to
// one in one colour each are left to the 8-bit spans of the driver's
// rasteriser, which draw their pixels exactly (KEY_SPANS). Present
// copies the back buffer into the window; the framebuffer it came from
// stays as the front image for read-back. Where the driver does not pace
// the swap and the window's GLX can copy parts of its back buffer to the
// window, Present does not swap: it copies only what the frame redrew.
// Where, besides, the X server shares memory with us, Present hands the
// framebuffer to a thread of the device's that shows what the frame redrew
// while the next frame is drawn into the other one (shm_show.h).
//
// Where the driver has clip control, the framebuffer's first row is the
// picture's top (upper-left origin): the driver keeps its fill rules and
// facing as they are for the picture, and the framebuffer's memory is laid
// out as the window's, so that showing it is a plain copy rather than a
// flipping draw over every pixel. Without clip control the rows count
// upwards, as OpenGL's always do.

#include "platform/gfx/gl/gl_device.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/gfx/device_base.h"
#include "platform/gfx/draw_bounds.h"
#include "platform/gfx/fingerprint.h"
#include "platform/gfx/gl/gl_functions.h"
#include "platform/gfx/gl/gl_program.h"
#include "platform/gfx/gl/glx_copy.h"
#include "platform/gfx/gl/shm_show.h"
#include "platform/gfx/gl/show_choice.h"
#include "platform/gfx/texel_convert.h"
#include "platform/gfx/tile_grid.h"

namespace plat {
namespace gl {

namespace {

class cGlDevice;

// A managed texture: level 0 lives in an OpenGL texture (the devices sample
// level 0 only), the other levels in memory. Level 0's bytes stay in memory
// until its first upload; after that the driver's copy is the only one of an
// A8R8G8B8 texture (the engine locks textures seldom), and a lock reads it
// back.
class cGlTexture : public cTextureBase {
public:
    cGlTexture(std::shared_ptr<cDeviceLink> link, const cGlFunctions& gl, int width, int height, int levels,
               uint32_t format, uint32_t pool);
    GLuint Name() const { return m_uName; }
    HRes GetLevelDesc(uint32_t level, SurfaceDesc* desc) override;
    HRes LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) override;
    HRes UnlockRect(uint32_t level) override;
    HRes AdoptLevel(uint32_t level, tNoInitBytes& bytes) override;
    HRes ReleaseIntoLevels(std::vector<tNoInitBytes>& levels) override;
    // Level 0's bytes are only in the driver.
    bool HeldByDriverOnly() const { return m_bDropped; }
    // Every texel of level 0 has full alpha.
    bool Opaque() const { return m_bOpaque; }
    // The device's record list that last took a draw reading this texture.
    uint64_t m_uRecordedIn = 0;
    // Sampler state kept on the texture object, set only when it changes.
    GLint m_iMin = -1, m_iWrapS = -1, m_iWrapT = -1;

protected:
    ~cGlTexture() override;
    void OnLevelWritten(uint32_t level) override;
    void OnSetOnStage() override;

private:
    // Level 0's bytes to the driver: the storage with them the first time.
    void Upload();
    // Lets level 0's bytes go once the driver holds them, where a read-back
    // gives them again exactly.
    void DropLevelBytes();
    // Level 0's bytes in memory again: read back from the driver, or left
    // undefined for a caller that writes all of them.
    void RestoreLevelBytes(bool readBack);

    const cGlFunctions& m_Gl;
    GLuint m_uName = 0;
    bool m_bOpaque = false;
    bool m_bDropped = false;
    size_t m_uLevelBytes = 0;
    // Level 0 has reached the driver (at the texture's first use on a stage).
    bool m_bUploaded = false;
};

// A draw or clear held back until the present, with everything that decides
// its pixels.
struct cRecordedOp {
    bool m_bClear = false;
    cFingerprint m_Fp; // all that decides its pixels
    Rect m_Bounds{0, 0, 0, 0};
    uint32_t m_uColor = 0;
    std::vector<Rect> m_vRects;
    uint32_t m_uType = 0, m_uPrimitives = 0, m_uStride = 0;
    // Quads are kept four vertices each (m_uQuads of them), as they are drawn.
    size_t m_uQuads = 0;
    std::vector<uint8_t> m_vVertices;
    // The shortcuts chosen when it was recorded (where the recording needed
    // them anyway): its vertices and state are the same at every replay.
    bool m_bChosen = false, m_bPoint = false, m_bSkipBlend = false, m_bFlat = false, m_bDiffuseOne = false,
         m_bSpans = false;
    cDeviceState m_State; // the stage's texture held by a reference; no other
};

// Quads of a triangle list as the sprite batch writes them: six vertices,
// the third and fourth the same, the second and fifth the same. 0 for any
// other draw.
size_t ListQuads(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride) {
    if (type != PT_TRIANGLELIST || primitiveCount % 2 != 0)
        return 0;
    const size_t quads = primitiveCount / 2;
    for (size_t q = 0; q < quads; ++q) {
        const uint8_t* v = vertices + q * 6 * stride;
        if (std::memcmp(v + 3 * stride, v + 2 * stride, stride) != 0 ||
            std::memcmp(v + 4 * stride, v + 1 * stride, stride) != 0)
            return 0;
    }
    return quads;
}

// Four vertices a quad: the first three and the sixth. bytes: how far the
// vertices may be read (the last may end at its size rather than the
// stride; the rest of its stride is zeros).
void CompactQuads(const uint8_t* vertices, size_t quads, uint32_t stride, size_t bytes, std::vector<uint8_t>& out) {
    out.resize(quads * 4 * stride);
    for (size_t q = 0; q < quads; ++q) {
        const uint8_t* v = vertices + q * 6 * stride;
        uint8_t* o = out.data() + q * 4 * stride;
        std::memcpy(o, v, 3 * stride);
        const size_t last = q * 6 * stride + 5 * stride;
        const size_t have = bytes > last ? std::min<size_t>(stride, bytes - last) : 0;
        std::memcpy(o + 3 * stride, v + 5 * stride, have);
        std::memset(o + 3 * stride + have, 0, stride - have);
    }
}

// Whether the transform (WorldViewProjection) gives every vertex a w of
// exactly one (the pre-transformed ones have it anyway).
bool AffineTransform(const Matrix& m) { return m._14 == 0.0f && m._24 == 0.0f && m._34 == 0.0f && m._44 == 1.0f; }

// Whether a place in pixels lies so near the middle between two steps of the
// vertex shader's 1/16-pixel grid that its float arithmetic may snap it
// either way.
bool HalfwayOnGrid(double v) { return std::fabs(v * 16.0 - std::floor(v * 16.0) - 0.5) < 1.0 / 64.0; }

// The step of the grid a place snaps to, one near the middle always the
// upper one: two corners a whole number of pixels apart snap alike, where
// rounding would take the arithmetic's last bits for the sides they lie on.
double SnapOnGrid(double v) {
    return HalfwayOnGrid(v) ? (std::floor(v * 16.0) + 1.0) / 16.0 : std::floor(v * 16.0 + 0.5) / 16.0;
}

// Whether SnapHalfwayCorners moves the corners of quads drawn through this
// transform (WorldViewProjection): it keeps the axes and gives w one, or the
// vertices are pre-transformed.
bool SnapsHalfwayCorners(const Matrix& m, bool pre) {
    return pre || (AffineTransform(m) && m._12 == 0.0f && m._21 == 0.0f && m._11 != 0.0f && m._22 != 0.0f);
}

// Quads' corners halfway between two steps of the grid, moved to the step
// SnapOnGrid gives, near enough that the shader snaps them there: its float
// arithmetic would snap some of them either way, and a quad's opposite sides
// then lie a sixteenth of a pixel nearer or further than its texels.
void SnapHalfwayCorners(const cDeviceState& ds, bool pre, uint8_t* vertices, size_t count, uint32_t stride) {
    const Matrix m = WorldViewProjection(ds);
    if (!SnapsHalfwayCorners(m, pre))
        return;
    const Viewport& vp = ds.m_Viewport;
    const double hw = 0.5 * vp.Width, hh = 0.5 * vp.Height;
    for (size_t i = 0; i < count; ++i) {
        float p[3];
        uint8_t* at = vertices + i * stride;
        std::memcpy(p, at, sizeof(p));
        double px = 0, py = 0;
        if (!ScreenPlace(m, vp, pre, p, px, py))
            continue;
        // In pixels of the viewport, as the vertex shader snaps them.
        px -= vp.X;
        py -= vp.Y;
        if (HalfwayOnGrid(px))
            p[0] = pre ? (float)(SnapOnGrid(px) + vp.X)
                       : (float)((SnapOnGrid(px) / hw - 1.0 - (double)p[2] * m._31 - m._41) / m._11);
        if (HalfwayOnGrid(py))
            p[1] = pre ? (float)(SnapOnGrid(py) + vp.Y)
                       : (float)((1.0 - SnapOnGrid(py) / hh - (double)p[2] * m._32 - m._42) / m._22);
        std::memcpy(at, p, sizeof(p));
    }
}

// For each quad of four vertices, whether a corner comes within a pixel of
// the viewport's edges or beyond them (or behind the eye). The driver's vertex
// stage sends a run with such a vertex whole through its clipping stages,
// which hand its triangles on in pieces of their own: none of its quads is
// then drawn as a rectangle.
void MarkEdgeQuads(const cDeviceState& ds, bool pre, const uint8_t* vertices, size_t quads, uint32_t stride,
                   std::vector<uint8_t>& out) {
    const Viewport& vp = ds.m_Viewport;
    const Matrix m = WorldViewProjection(ds);
    const double x0 = vp.X + 1.0, x1 = (double)vp.X + vp.Width - 1.0, y0 = vp.Y + 1.0,
                 y1 = (double)vp.Y + vp.Height - 1.0;
    out.assign(quads, 0);
    for (size_t q = 0; q < quads; ++q)
        for (int i = 0; i < 4 && !out[q]; ++i) {
            float p[3];
            std::memcpy(p, vertices + (q * 4 + (size_t)i) * stride, sizeof(p));
            double px = 0, py = 0;
            out[q] = !ScreenPlace(m, vp, pre, p, px, py) || !(px >= x0 && px <= x1 && py >= y0 && py <= y1);
        }
}

// Whether every quad of a sprite-batch list (ListQuads) stays a rectangle
// with the window's axes: its corners share their x and y in pairs, and the
// transform neither turns nor shears it, nor gives its corners different w.
// The rasteriser draws such a quad as one rectangle, without edge tests and
// without shading the blocks along its diagonal twice, where the quad's
// attributes are interpolated.
bool AxisAlignedQuads(const cDeviceState& ds, bool pre, const uint8_t* vertices, size_t quads, uint32_t stride) {
    if (!pre) {
        const Matrix m = WorldViewProjection(ds);
        if (m._12 != 0.0f || m._21 != 0.0f || m._14 != 0.0f || m._24 != 0.0f)
            return false;
    }
    for (size_t q = 0; q < quads; ++q) {
        const uint8_t* v = vertices + q * 6 * stride;
        float p[4][4];
        for (int i = 0; i < 4; ++i)
            std::memcpy(p[i], v + (size_t)(i == 3 ? 5 : i) * stride, sizeof(float) * (pre ? 4 : 3));
        // The diagonal runs from the second corner to the third.
        const bool across = p[0][0] == p[2][0] && p[1][0] == p[3][0] && p[0][1] == p[1][1] && p[2][1] == p[3][1];
        const bool down = p[0][0] == p[1][0] && p[2][0] == p[3][0] && p[0][1] == p[2][1] && p[1][1] == p[3][1];
        // One z at all four corners and, pre-transformed, one rhw.
        bool level = true;
        for (int i = 1; i < 4; ++i)
            for (int k = 2; k < (pre ? 4 : 3); ++k)
                level = level && p[i][k] == p[0][k];
        if (!(across || down) || !level)
            return false;
    }
    return true;
}

// How a triangle maps pixels to texels: each axis kept or turned over,
// never scaled or turned (one to one), with texel corners on the 1/16-pixel
// grid the vertex shader snaps to, or with texel centres on pixel centres
// besides; else none of these.
enum class eTexelMap { None, OneToOne, Centred };

class cTexelMapper {
public:
    // quads: the vertices are a sprite batch's quads, whose corners halfway
    // between two steps of the grid are snapped before the vertex shader
    // sees them (SnapHalfwayCorners).
    cTexelMapper(const cDeviceState& ds, const sVertexLayout& layout, int texWidth, int texHeight, bool quads);
    eTexelMap Triangle(const uint8_t* a, const uint8_t* b, const uint8_t* c) const;

private:
    // A corner where the vertex shader puts it (snapped, in pixels of the
    // viewport, a pixel's centre at whole coordinates) and the texel
    // position its coordinates name.
    struct cCorner {
        double px, py, tx, ty;
    };
    bool Corner(const uint8_t* vtx, cCorner& c) const;

    const sVertexLayout& m_Layout;
    const Viewport& m_Vp;
    Matrix m_M;
    float m_aTu[3], m_aTv[3];
    int m_iTexWidth, m_iTexHeight;
    bool m_bSnapped;
};

class cGlDevice : public cDeviceBase {
public:
    cGlDevice(SDL_Window* window, SDL_GLContext context, int glslVersion)
        : cDeviceBase(window, 1, 1),
          m_pContext(context),
          m_iGlsl(glslVersion) {}

    bool Start(const GfxConfig& config);
    HRes Begin(const PresentParams& params) { return Init(params); }
    const cGlFunctions& Gl() const { return m_Gl; }
    std::string Describe() const override { return m_sDescription; }
    const sGlPresentCounts& PresentCounts() const { return m_Counts; }
    bool SharesMemory() const { return m_bShm; }
    void WaitShown() { m_Shm.Finish(); }
    bool ContextAlive() const { return m_pContext != nullptr; }
    void MakeCurrent() {
        if (SDL_GL_GetCurrentContext() != m_pContext)
            SDL_GL_MakeCurrent(Window(), m_pContext);
    }
    // A texture was bound for an upload or deleted: the stage's texture
    // must be bound again before the next draw.
    void TextureBindingChanged() { m_bDirty = true; }
    // Draws the held-back operations whole before a texture that one of them
    // reads gets new texels.
    void BeforeTexelsChange(cGlTexture& tex) {
        if (m_uOps && tex.m_uRecordedIn == m_uRecordEpoch)
            Flush();
    }

protected:
    ~cGlDevice() override;
    HRes CreateBackBuffer(int width, int height) override;
    cTextureBase* NewTexture(int width, int height, int levels, uint32_t format, uint32_t pool) override;
    HRes DoDraw(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride) override;
    void DoClear(const std::vector<Rect>& rects, uint32_t color) override;
    HRes DoPresent() override;
    void ReadFront(uint32_t* dest, int destPitchPixels, int width, int height) override;
    void OnStateChanged() override {
        m_bDirty = true;
        m_bStateKnown = false;
    }

private:
    bool MakeTarget(GLuint& fbo, GLuint& tex, int width, int height);
    // The framebuffer's y of a band of rows given from the picture's top.
    GLint RowsY(int top, int height) const { return m_bTopDown ? top : BackBufferHeight() - (top + height); }
    // Draws go to the back target; Present shows it and it becomes the
    // front one. The next write goes to the other target, which first gets
    // a copy of the front unless the write is a clear of everything (the
    // back buffer keeps its content across Present, but a frame that starts
    // with a full clear needs no copy).
    void BeforeWrite(bool fullClear);
    cProgram* Program(uint64_t key);
    void Apply(uint32_t fvf);
    // What a draw's vertices allow without changing a pixel: point sampling
    // where bilinear filtering reads every pixel at a texel centre, no
    // blending where the source alpha is one everywhere, a colour not
    // interpolated where each triangle's corners share it.
    // quads: ListQuads of the vertices.
    void ChooseShortcuts(uint32_t type, int count, const uint8_t* vertices, uint32_t stride,
                         const sVertexLayout& layout, size_t quads);
    // The least of the texel maps of the draw's triangles; quads: ListQuads
    // of the vertices.
    eTexelMap TexelMap(uint32_t type, int count, const uint8_t* vertices, uint32_t stride, const sVertexLayout& layout,
                       const cGlTexture& tex, size_t quads) const;
    HRes DrawNow(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride);
    // The draw to the driver with the shortcuts already chosen; quads: the
    // vertices are four a quad (ListQuads of the list they came from).
    void Submit(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride, size_t quads);
    // Quads go to the driver in runs (see Submit), long lists in pieces of
    // a few runs (see DrawNow).
    static constexpr size_t kRunQuads = 170, kPieceQuads = 6 * kRunQuads;
    // The driver rasterises what it was given when flushed, and not before:
    // a flush every few thousand triangles lets its threads start on them,
    // and the frame's first flush comes after its first few hundred, so that
    // they do not wait for this thread to set up thousands. Where presents
    // are shown while the next frame is drawn, the threads still have the
    // last frame to shade meanwhile: fewer, larger flushes then spare them
    // the waits for one another at the end of each.
    static constexpr size_t kFlushTriangles = 4096, kOverlappedFlushTriangles = 16384,
                            kFirstFlushTriangles = 2 * kRunQuads;
    void Submitted(size_t triangles) {
        m_uUnflushed += triangles;
        const size_t every = m_bShm ? kOverlappedFlushTriangles : kFlushTriangles;
        if (m_uUnflushed >= (m_bFrameFlushed ? every : kFirstFlushTriangles)) {
            m_Gl.Flush();
            m_uUnflushed = 0;
            m_bFrameFlushed = true;
        }
    }
    void ClearNow(const std::vector<Rect>& rects, uint32_t color);
    // Deferred drawing: the frame's operations are held back and, at the
    // present, only the tiles whose fingerprint changed are drawn again, into
    // the target that holds the last frame. Anything that must see the
    // pixels, or changes what a held operation reads, flushes first: the
    // held operations are drawn whole and the rest of the frame with them.
    cRecordedOp& NewOp();
    void Replay(cRecordedOp& op);
    void Flush();
    void DropOps();
    // True where it drew all of the picture from the frame's first op.
    bool ReplayChangedTiles();
    // The rectangles become the whole picture where they cover about all of
    // it (true then).
    bool AboutAll(std::vector<Rect>& rects) const;
    bool CoversAll(const std::vector<Rect>& rects) const {
        return rects.size() == 1 && rects[0].left == 0 && rects[0].top == 0 && rects[0].right == BackBufferWidth() &&
               rects[0].bottom == BackBufferHeight();
    }
    // The frame's first ops as the last frames had them: their picture is
    // kept in a target of its own once it repeats, so that the changed tiles
    // start from a copy of it and replay only the ops after it.
    size_t PrefixToCopy(const std::vector<Rect>& rects);
    bool DrawPrefix(size_t count);
    const cFingerprint& StateFingerprint();

    cGlFunctions m_Gl;
    SDL_GLContext m_pContext;
    int m_iGlsl;
    std::string m_sDescription;
    bool m_bTopDown = false; // the first row is the picture's top (clip control)
    GLuint m_uVao = 0, m_uVbo = 0, m_uQuadIndices = 0;
    size_t m_uQuadCapacity = 0;        // quads the index buffer holds
    std::vector<uint8_t> m_vCompact;   // four vertices a quad
    std::vector<uint8_t> m_vEdgeQuads; // a draw's quads at its viewport's edges
    GLuint m_aFbo[2] = {0, 0}, m_aTex[2] = {0, 0};
    int m_iBack = 0, m_iFront = -1;
    bool m_bShared = false;                    // the back target is the front one
    int m_iShownWidth = 0, m_iShownHeight = 0; // the client size at the last Present
    // Presents copy into the window's back buffer and from there show only
    // the rectangles the frame redrew, with no swap: the back buffer then
    // always holds the last presented picture.
    cGlxCopy m_Glx;
    // Or, where the X server shares memory with us, presents hand the frame
    // to a thread that shows it while the next one is drawn; the window's
    // back buffer is then not used.
    cShmShow m_Shm;
    bool m_bShm = false;
    bool m_bKeepsAllowed = false; // no pacing swap; FAIRHAVEN_GL_PARTIAL_PRESENT not off
    bool m_bWindowKeeps = false;
    bool m_bWindowHolds = false;                 // it holds the last present, unstretched
    int m_iWindowWidth = 0, m_iWindowHeight = 0; // its size then
    bool m_bRedrewRects = false;                 // this frame redrew only m_vRedrawn
    std::vector<Rect> m_vRedrawn;
    GLuint m_uScaledFbo = 0, m_uScaledTex = 0;
    int m_iScaledWidth = 0, m_iScaledHeight = 0;
    std::map<uint64_t, cProgram> m_Programs;
    cProgram* m_pCurrent = nullptr;
    bool m_bDirty = true;
    bool m_bPointForLinear = false; // the draw samples texel centres only
    bool m_bSkipBlend = false;      // the draw's source alpha is one
    bool m_bFlatColor = false;      // each of the draw's triangles has one colour
    bool m_bDiffuseOne = false;     // every vertex's diffuse alpha is one
    bool m_bSpans = false;          // the rasteriser's 8-bit spans draw it exactly (KEY_SPANS)
    bool m_bFlatAllowed = true;     // FAIRHAVEN_GL_FLAT=off interpolates every colour
    bool m_bRectsAllowed = true;    // FAIRHAVEN_GL_RECTS=off keeps upright sprites flat too
    bool m_bAffineAllowed = true;   // FAIRHAVEN_GL_AFFINE=off interpolates with perspective always
    bool m_bSpansAllowed = true;    // FAIRHAVEN_GL_SPANS=off keeps every draw out of the 8-bit spans
    bool m_bDefer = true;
    bool m_bFlushed = false; // the frame draws whole since a flush
    // After a frame that began with a clear of everything and drew about all
    // of the picture again, the next one draws as it comes (as after a
    // flush): the rasteriser's threads start on its first draws while it
    // is still being drawn, instead of at the present. Its present shows the
    // tiles whose operations changed.
    bool m_bEager = false;           // this frame draws as it comes
    bool m_bEagerAllowed = true;     // FAIRHAVEN_GL_EAGER=off
    size_t m_uFrameOps = 0;          // draws and clears since the present
    bool m_bClearedFirst = false;    // the frame's first op cleared all of the picture
    std::vector<cRecordedOp> m_vOps; // the first m_uOps are the frame's
    size_t m_uOps = 0;
    uint64_t m_uRecordEpoch = 1; // bumped whenever the held list empties
    cTileGrid m_Tiles;
    std::vector<Rect> m_vCovered;
    std::vector<double> m_vScreen, m_vTriangles; // a draw's vertices and triangles in pixels
    size_t m_uReplacedAfter = 0;                 // ops after which every tile was replaced (0: not yet)
    std::vector<cFingerprint> m_vLastFps;        // the last frame's ops
    size_t m_uLastStable = 0;                    // ops the last frame began with as the one before
    static constexpr size_t kPrefixPause = 30;   // frames
    size_t m_uSincePrefix = kPrefixPause;        // frames since the prefix was drawn
    GLuint m_uPrefixFbo = 0, m_uPrefixTex = 0;
    std::vector<cFingerprint> m_vPrefixFps; // the ops whose picture the prefix target holds
    GLuint m_uRedirect = 0;                 // drawing goes here instead of the back target
    bool m_bClipped = false;                // replaying: scissor within m_Clip too
    Rect m_Clip{0, 0, 0, 0};
    cFingerprint m_StateFp;
    bool m_bStateKnown = false;
    sGlPresentCounts m_Counts;
    bool m_bDrewOpaque = false;   // the last DrawNow's source alpha was one everywhere
    size_t m_uUnflushed = 0;      // triangles given to the driver since its last flush
    bool m_bFrameFlushed = false; // the frame has flushed once
};

cGlTexture::cGlTexture(std::shared_ptr<cDeviceLink> link, const cGlFunctions& gl, int width, int height, int levels,
                       uint32_t format, uint32_t pool)
    : cTextureBase(std::move(link), width, height, levels, format, pool),
      m_Gl(gl) {
    // Only a name: the driver gets the storage and the texels when the
    // texture is first set on a stage, so textures loaded but not drawn yet
    // cost the driver nothing. The level's own bytes always hold the texels.
    m_Gl.GenTextures(1, &m_uName);
}

void cGlTexture::OnSetOnStage() {
    if (!m_bUploaded)
        Upload();
}

cGlTexture::~cGlTexture() {
    auto* d = static_cast<cGlDevice*>(m_pLink->m_pDevice);
    if (d && d->ContextAlive()) {
        d->MakeCurrent();
        m_Gl.DeleteTextures(1, &m_uName);
        d->TextureBindingChanged();
    }
}

void cGlTexture::OnLevelWritten(uint32_t level) {
    // Before its first use on a stage no draw can read the texture.
    if (level == 0 && m_bUploaded)
        Upload();
}

void cGlTexture::Upload() {
    auto* d = static_cast<cGlDevice*>(m_pLink->m_pDevice);
    if (!d || !d->ContextAlive())
        return;
    const bool first = !m_bUploaded;
    m_bUploaded = true;
    d->MakeCurrent();
    if (!first)
        d->BeforeTexelsChange(*this);
    m_Gl.BindTexture(GL_TEXTURE_2D, m_uName);
    d->TextureBindingChanged();
    if (first)
        m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    m_Gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    m_Gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const size_t count = (size_t)m_iWidth * m_iHeight;
    std::vector<uint32_t> argb;
    const uint32_t* texels;
    if (m_uFormat == FMT_A8R8G8B8) {
        texels = reinterpret_cast<const uint32_t*>(Level(0).m_vData.data());
    } else {
        argb.resize(count);
        ConvertToArgb(m_uFormat, Level(0).m_vData.data(), m_iWidth, m_iHeight, argb.data());
        texels = argb.data();
    }
    m_bOpaque = AllOpaque(texels, count);
    // Stored as BGRA (unsized): the software rasteriser reads it a few
    // percent faster, and takes its 8-bit spans only from such textures
    // (where the device's shaders let it: KEY_SPANS).
    if (first)
        m_Gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_iWidth, m_iHeight, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        texels);
    else
        m_Gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_iWidth, m_iHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels);
    DropLevelBytes();
}

void cGlTexture::DropLevelBytes() {
    cLevel& lv = m_vLevels[0];
    // Other formats are converted on the way up and could not come back.
    if (m_bDropped || !m_bUploaded || lv.m_bLocked || m_uFormat != FMT_A8R8G8B8)
        return;
    auto* d = static_cast<cGlDevice*>(m_pLink->m_pDevice);
    if (!d || !d->ContextAlive())
        return;
    m_uLevelBytes = lv.m_vData.size();
    tNoInitBytes().swap(lv.m_vData);
    m_bDropped = true;
}

void cGlTexture::RestoreLevelBytes(bool readBack) {
    if (!m_bDropped)
        return;
    cLevel& lv = m_vLevels[0];
    lv.m_vData.resize(m_uLevelBytes);
    m_bDropped = false;
    auto* d = static_cast<cGlDevice*>(m_pLink->m_pDevice);
    if (!readBack || !d || !d->ContextAlive()) {
        // Gone with its context: it reads as zeros, as a level never written.
        lv.m_bUndefined = true;
        return;
    }
    d->MakeCurrent();
    m_Gl.BindTexture(GL_TEXTURE_2D, m_uName);
    d->TextureBindingChanged();
    m_Gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    m_Gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
    m_Gl.GetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, lv.m_vData.data());
    lv.m_bUndefined = false;
}

HRes cGlTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) {
    const HRes result = cTextureBase::GetLevelDesc(level, desc);
    if (!Failed(result) && level == 0 && m_bDropped)
        desc->Size = (uint32_t)m_uLevelBytes;
    return result;
}

HRes cGlTexture::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) {
    if (level == 0 && m_bDropped && locked && !m_vLevels[0].m_bLocked) {
        // A writing lock of the whole level with LOCK_DISCARD overwrites it all.
        const bool discard = !rect && !(flags & LOCK_READONLY) && (flags & LOCK_DISCARD);
        RestoreLevelBytes(!discard);
    }
    const HRes result = cTextureBase::LockRect(level, locked, rect, flags);
    if (Failed(result) && level == 0)
        DropLevelBytes();
    return result;
}

HRes cGlTexture::UnlockRect(uint32_t level) {
    // A writing unlock uploads the level, which lets its bytes go.
    const HRes result = cTextureBase::UnlockRect(level);
    if (level == 0)
        DropLevelBytes();
    return result;
}

HRes cGlTexture::AdoptLevel(uint32_t level, tNoInitBytes& bytes) {
    if (level == 0 && m_bDropped && !m_vLevels[0].m_bLocked && bytes.size() == m_uLevelBytes)
        RestoreLevelBytes(false);
    return cTextureBase::AdoptLevel(level, bytes);
}

HRes cGlTexture::ReleaseIntoLevels(std::vector<tNoInitBytes>& levels) {
    RestoreLevelBytes(true);
    const HRes result = cTextureBase::ReleaseIntoLevels(levels);
    if (Failed(result))
        DropLevelBytes();
    return result;
}

bool cGlDevice::Start(const GfxConfig& config) {
    if (!m_Gl.Load())
        return false;
    const GLubyte* version = m_Gl.GetString(GL_VERSION);
    const GLubyte* renderer = m_Gl.GetString(GL_RENDERER);
    m_sDescription = std::string(m_iGlsl >= 330 ? "OpenGL 3.3 core" : "OpenGL 3.0") + " (" +
                     (version ? reinterpret_cast<const char*>(version) : "version unknown") + ", " +
                     (renderer ? reinterpret_cast<const char*>(renderer) : "renderer unknown") + ")";
    const char* clip = std::getenv("FAIRHAVEN_GL_CLIP_CONTROL");
    if (m_Gl.ClipControl && !(clip && std::strcmp(clip, "off") == 0)) {
        m_Gl.ClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
        m_bTopDown = m_Gl.GetError() == GL_NO_ERROR;
    }
    const char* defer = std::getenv("FAIRHAVEN_GL_DEFER");
    m_bDefer = !(defer && std::strcmp(defer, "off") == 0);
    const char* flat = std::getenv("FAIRHAVEN_GL_FLAT");
    m_bFlatAllowed = !(flat && std::strcmp(flat, "off") == 0);
    const char* rects = std::getenv("FAIRHAVEN_GL_RECTS");
    m_bRectsAllowed = !(rects && std::strcmp(rects, "off") == 0);
    const char* affine = std::getenv("FAIRHAVEN_GL_AFFINE");
    m_bAffineAllowed = !(affine && std::strcmp(affine, "off") == 0);
    const char* spans = std::getenv("FAIRHAVEN_GL_SPANS");
    m_bSpansAllowed = !(spans && std::strcmp(spans, "off") == 0);
    const char* eager = std::getenv("FAIRHAVEN_GL_EAGER");
    m_bEagerAllowed = !(eager && std::strcmp(eager, "off") == 0);
    // Paced presents wait for the display where the driver can; the pacer
    // waits where it cannot.
    bool driverPaces = IsPaced() && SDL_GL_SetSwapInterval(1) == 0;
    if (!driverPaces)
        driverPaces = SDL_GL_SetSwapInterval(config.iSwapInterval) == 0 && config.iSwapInterval != 0;
    // A swap the driver paces stays: a copy would not wait for the display.
    const char* partial = std::getenv("FAIRHAVEN_GL_PARTIAL_PRESENT");
    const char* shm = std::getenv("FAIRHAVEN_GL_SHM");
    m_bKeepsAllowed = !driverPaces && !(partial && std::strcmp(partial, "off") == 0);
    // The thread reads the target's rows as the window's: top first.
    m_bShm = m_bKeepsAllowed && m_bTopDown && !(shm && std::strcmp(shm, "off") == 0) &&
             m_Shm.Start(Window(), m_pContext, m_Gl);
    m_bWindowKeeps = m_bKeepsAllowed && (m_bShm || m_Glx.Start(Window(), m_pContext));
    m_Gl.GenVertexArrays(1, &m_uVao);
    m_Gl.BindVertexArray(m_uVao);
    m_Gl.GenBuffers(1, &m_uVbo);
    // The index buffer belongs to the vertex array, bound once.
    m_Gl.GenBuffers(1, &m_uQuadIndices);
    m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uQuadIndices);
    m_Gl.Enable(GL_SCISSOR_TEST);
    m_Gl.FrontFace(GL_CCW);
    // The common key: modulate texture by diffuse, no alpha test.
    return Program(0) != nullptr;
}

cGlDevice::~cGlDevice() {
    MakeCurrent();
    // Its thread reads our targets through a context of our share group.
    m_Shm.Stop();
    DropOps();
    UnbindAll();
    for (auto& p : m_Programs)
        m_Gl.DeleteProgram(p.second.m_uProgram);
    GLuint fbos[4] = {m_aFbo[0], m_aFbo[1], m_uScaledFbo, m_uPrefixFbo};
    GLuint texs[4] = {m_aTex[0], m_aTex[1], m_uScaledTex, m_uPrefixTex};
    m_Gl.DeleteFramebuffers(4, fbos);
    m_Gl.DeleteTextures(4, texs);
    m_Gl.DeleteBuffers(1, &m_uVbo);
    m_Gl.DeleteBuffers(1, &m_uQuadIndices);
    m_Gl.DeleteVertexArrays(1, &m_uVao);
    SDL_GL_MakeCurrent(Window(), nullptr);
    SDL_GL_DeleteContext(m_pContext);
    m_pContext = nullptr;
}

bool cGlDevice::MakeTarget(GLuint& fbo, GLuint& tex, int width, int height) {
    if (!fbo) {
        m_Gl.GenFramebuffers(1, &fbo);
        m_Gl.GenTextures(1, &tex);
    }
    m_Gl.BindTexture(GL_TEXTURE_2D, tex);
    m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // BGRA storage, as the window's (a sized GL_RGBA8 is stored as RGBA):
    // the present and the copies between targets stay plain copies.
    m_Gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    m_Gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    m_Gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    bool ok = m_Gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    m_Gl.Disable(GL_SCISSOR_TEST);
    m_Gl.ColorMask(1, 1, 1, 1);
    m_Gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_Gl.Clear(GL_COLOR_BUFFER_BIT);
    m_Gl.Enable(GL_SCISSOR_TEST);
    m_bDirty = true;
    return ok;
}

HRes cGlDevice::CreateBackBuffer(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return kErrInvalidCall;
    MakeCurrent();
    // The thread may still be reading the old targets.
    m_Shm.Finish();
    // What was held back would have been drawn into the old targets.
    DropOps();
    m_bFlushed = false;
    m_bEager = false;
    m_uFrameOps = 0;
    m_bClearedFirst = false;
    m_bStateKnown = false;
    m_Tiles.Reset(width, height);
    m_vLastFps.clear();
    m_uLastStable = 0;
    m_vPrefixFps.clear();
    if (m_uPrefixFbo && !MakeTarget(m_uPrefixFbo, m_uPrefixTex, width, height))
        return kErrOutOfVideoMemory;
    // The front image goes with the old targets: black until the next Present.
    if (!MakeTarget(m_aFbo[0], m_aTex[0], width, height) || !MakeTarget(m_aFbo[1], m_aTex[1], width, height))
        return kErrOutOfVideoMemory;
    m_iBack = 0;
    m_iFront = -1;
    m_bShared = false;
    m_bWindowHolds = false;
    m_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_aFbo[m_iBack]);
    return kOk;
}

void cGlDevice::BeforeWrite(bool fullClear) {
    if (m_bShared) {
        int other = 1 - m_iFront;
        if (!fullClear) {
            int w = BackBufferWidth(), h = BackBufferHeight();
            m_Gl.Disable(GL_SCISSOR_TEST);
            m_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_aFbo[m_iFront]);
            m_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_aFbo[other]);
            m_Gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            m_Gl.Enable(GL_SCISSOR_TEST);
            m_bDirty = true;
        }
        m_iBack = other;
        m_bShared = false;
    }
    m_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_uRedirect ? m_uRedirect : m_aFbo[m_iBack]);
}

cTextureBase* cGlDevice::NewTexture(int width, int height, int levels, uint32_t format, uint32_t pool) {
    MakeCurrent();
    return new cGlTexture(m_pLink, m_Gl, width, height, levels, format, pool);
}

cProgram* cGlDevice::Program(uint64_t key) {
    auto it = m_Programs.find(key);
    if (it != m_Programs.end())
        return &it->second;
    cProgram p;
    if (!BuildProgram(m_Gl, key, m_iGlsl, m_bTopDown, p))
        return nullptr;
    return &(m_Programs[key] = p);
}

// The texture coordinates' rows for the shader: the stage's transform where
// it is on, else as they come.
void TextureRows(const cDeviceState& ds, float u[3], float v[3]) {
    uint32_t ttff = ds.m_aStage[0][TSS_TEXTURETRANSFORMFLAGS] & 0xFF;
    if (ttff >= TTFF_COUNT2 && ttff <= TTFF_COUNT4) {
        const Matrix& t = ds.m_aTexture[0];
        u[0] = t._11, u[1] = t._21, u[2] = t._31;
        v[0] = t._12, v[1] = t._22, v[2] = t._32;
    } else {
        u[0] = 1.0f, u[1] = 0.0f, u[2] = 0.0f;
        v[0] = 0.0f, v[1] = 1.0f, v[2] = 0.0f;
    }
}

GLenum BlendFactor(uint32_t b) {
    switch (b) {
    case BLEND_ZERO:
        return GL_ZERO;
    case BLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case BLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE;
    }
}

GLenum BlendEquation(uint32_t op) {
    switch (op) {
    case BLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case BLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case BLENDOP_MIN:
        return GL_MIN;
    case BLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

void cGlDevice::Apply(uint32_t fvf) {
    const cDeviceState& ds = State();
    const uint32_t* rs = ds.m_aRender;
    const uint32_t* ts = ds.m_aStage[0];
    auto* tex = static_cast<cGlTexture*>(static_cast<cTextureBase*>(ds.m_apTexture[0]));
    bool pre = (fvf & FVF_POSITION_MASK) == FVF_XYZRHW;
    bool lit = rs[RS_LIGHTING] && !pre;
    uint64_t key = 0;
    uint32_t cop = ts[TSS_COLOROP], aop = ts[TSS_ALPHAOP];
    if (tex && cop != TOP_DISABLE)
        key |= KEY_TEX;
    bool linear = ts[TSS_MAGFILTER] >= TEXF_LINEAR && !m_bPointForLinear;
    if ((key & KEY_TEX) && linear)
        key |= KEY_LINEAR;
    if (rs[RS_ALPHATESTENABLE])
        key |= KEY_ALPHATEST | ((uint64_t)(rs[RS_ALPHAFUNC] & 15) << 8);
    if (lit) {
        key |= KEY_LIT;
        if (rs[RS_COLORVERTEX] && (fvf & FVF_DIFFUSE) && rs[RS_DIFFUSEMATERIALSOURCE] == MCS_COLOR1)
            key |= KEY_LITVERTEX;
    }
    if (pre)
        key |= KEY_PRE;
    if (m_bFlatColor)
        key |= KEY_FLAT;
    const Matrix m = WorldViewProjection(ds);
    if (m_bAffineAllowed && (pre || AffineTransform(m)))
        key |= KEY_AFFINE;
    if (m_bSpans)
        key |= KEY_SPANS;
    // Only flat or affine does the interpolation give exactly one. (The
    // spans do not take a shader that makes the alpha one.)
    if (m_bDiffuseOne && !lit && !m_bSpans && (key & (KEY_FLAT | KEY_AFFINE)))
        key |= KEY_DIFFUSE_ONE;
    key |= (uint64_t)(cop & 15) << 12 | (uint64_t)(aop & 15) << 16;
    key |= (uint64_t)(ts[TSS_COLORARG1] & 0xFF) << 20 | (uint64_t)(ts[TSS_COLORARG2] & 0xFF) << 28;
    key |= (uint64_t)(ts[TSS_ALPHAARG1] & 0xFF) << 36 | (uint64_t)(ts[TSS_ALPHAARG2] & 0xFF) << 44;
    cProgram* p = Program(key);
    if (!p)
        p = Program(0);
    if (p != m_pCurrent) {
        m_Gl.UseProgram(p->m_uProgram);
        m_pCurrent = p;
    }
    m_Gl.UniformMatrix4fv(p->m_iTransform, 1, GL_FALSE, &m._11);
    const Viewport& vp = ds.m_Viewport;
    // Half the viewport's size: pixels per unit of normalised coordinates.
    m_Gl.Uniform2f(p->m_iHalfPixel, 0.5f * (float)vp.Width, 0.5f * (float)vp.Height);
    m_Gl.Uniform4f(p->m_iVp, (float)vp.X, (float)vp.Y, 2.0f / (float)vp.Width, 2.0f / (float)vp.Height);
    float tu[3], tv[3];
    TextureRows(ds, tu, tv);
    m_Gl.Uniform3f(p->m_iTexU, tu[0], tu[1], tu[2]);
    m_Gl.Uniform3f(p->m_iTexV, tv[0], tv[1], tv[2]);
    uint32_t f = rs[RS_TEXTUREFACTOR];
    m_Gl.Uniform4f(p->m_iFactor, (float)((f >> 16) & 0xFF) / 255.0f, (float)((f >> 8) & 0xFF) / 255.0f,
                   (float)(f & 0xFF) / 255.0f, (float)(f >> 24) / 255.0f);
    m_Gl.Uniform1f(p->m_iAlphaRef, (float)(rs[RS_ALPHAREF] & 0xFF));
    m_Gl.Uniform1i(p->m_iTex, 0);
    if (lit) {
        const Material& mt = ds.m_Material;
        uint32_t amb = rs[RS_AMBIENT];
        auto clamp = [](float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; };
        m_Gl.Uniform4f(p->m_iLit, clamp(mt.Emissive.r + (float)((amb >> 16) & 0xFF) / 255.0f * mt.Ambient.r),
                       clamp(mt.Emissive.g + (float)((amb >> 8) & 0xFF) / 255.0f * mt.Ambient.g),
                       clamp(mt.Emissive.b + (float)(amb & 0xFF) / 255.0f * mt.Ambient.b), clamp(mt.Diffuse.a));
    }
    if (tex && (key & KEY_TEX)) {
        m_Gl.ActiveTexture(GL_TEXTURE0);
        m_Gl.BindTexture(GL_TEXTURE_2D, tex->Name());
        GLint filter = linear ? GL_LINEAR : GL_NEAREST;
        GLint ws = ts[TSS_ADDRESSU] == TADDRESS_WRAP ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        GLint wt = ts[TSS_ADDRESSV] == TADDRESS_WRAP ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        if (tex->m_iMin != filter) {
            m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            tex->m_iMin = filter;
        }
        if (tex->m_iWrapS != ws) {
            m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ws);
            tex->m_iWrapS = ws;
        }
        if (tex->m_iWrapT != wt) {
            m_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wt);
            tex->m_iWrapT = wt;
        }
    }
    GLint vy = RowsY((int)vp.Y, (int)vp.Height);
    m_Gl.Viewport((GLint)vp.X, vy, (GLsizei)vp.Width, (GLsizei)vp.Height);
    if (m_bClipped) {
        const Rect vr{(int32_t)vp.X, (int32_t)vp.Y, (int32_t)(vp.X + vp.Width), (int32_t)(vp.Y + vp.Height)};
        const Rect c = RectIntersection(vr, m_Clip);
        const int w = std::max(0, c.right - c.left), h = std::max(0, c.bottom - c.top);
        m_Gl.Scissor(c.left, RowsY(c.top, h), w, h);
    } else {
        m_Gl.Scissor((GLint)vp.X, vy, (GLsizei)vp.Width, (GLsizei)vp.Height);
    }
    if (rs[RS_ALPHABLENDENABLE] && !m_bSkipBlend) {
        m_Gl.Enable(GL_BLEND);
        m_Gl.BlendFunc(BlendFactor(rs[RS_SRCBLEND]), BlendFactor(rs[RS_DESTBLEND]));
        m_Gl.BlendEquation(BlendEquation(rs[RS_BLENDOP]));
    } else {
        m_Gl.Disable(GL_BLEND);
    }
    uint32_t cw = rs[RS_COLORWRITEENABLE];
    m_Gl.ColorMask((cw & 1) != 0, (cw & 2) != 0, (cw & 4) != 0, (cw & 8) != 0);
    // Windings are seen with y down there and y up in normalised
    // coordinates here (clip control keeps facing as it is there): a
    // triangle that winds counter-clockwise there is a front face
    // (counter-clockwise) here.
    if (rs[RS_CULLMODE] == CULL_CW || rs[RS_CULLMODE] == CULL_CCW) {
        m_Gl.Enable(GL_CULL_FACE);
        m_Gl.CullFace(rs[RS_CULLMODE] == CULL_CCW ? GL_FRONT : GL_BACK);
    } else {
        m_Gl.Disable(GL_CULL_FACE);
    }
    m_bDirty = false;
}

cTexelMapper::cTexelMapper(const cDeviceState& ds, const sVertexLayout& layout, int texWidth, int texHeight, bool quads)
    : m_Layout(layout),
      m_Vp(ds.m_Viewport),
      m_M(WorldViewProjection(ds)),
      m_iTexWidth(texWidth),
      m_iTexHeight(texHeight),
      m_bSnapped(quads && SnapsHalfwayCorners(m_M, layout.m_bPre)) {
    TextureRows(ds, m_aTu, m_aTv);
}

bool cTexelMapper::Corner(const uint8_t* vtx, cCorner& c) const {
    float pos[3], uv[2];
    std::memcpy(pos, vtx, sizeof(pos));
    std::memcpy(uv, vtx + m_Layout.m_iTex, sizeof(uv));
    const Matrix& m = m_M;
    // w as the vertex shader works it out.
    if (!m_Layout.m_bPre && pos[0] * m._14 + pos[1] * m._24 + pos[2] * m._34 + m._44 != 1.0f)
        return false;
    if (!ScreenPlace(m, m_Vp, m_Layout.m_bPre, pos, c.px, c.py))
        return false;
    c.px -= m_Vp.X;
    c.py -= m_Vp.Y;
    // Halfway between two steps of the grid, the shader's float arithmetic
    // may snap the other way, unless the corner was snapped before.
    if (!m_bSnapped && (HalfwayOnGrid(c.px) || HalfwayOnGrid(c.py)))
        return false;
    c.px = SnapOnGrid(c.px);
    c.py = SnapOnGrid(c.py);
    c.tx = (uv[0] * m_aTu[0] + uv[1] * m_aTu[1] + m_aTu[2]) * m_iTexWidth;
    c.ty = (uv[0] * m_aTv[0] + uv[1] * m_aTv[1] + m_aTv[2]) * m_iTexHeight;
    return true;
}

eTexelMap cTexelMapper::Triangle(const uint8_t* va, const uint8_t* vb, const uint8_t* vc) const {
    cCorner a, b, c;
    if (!Corner(va, a) || !Corner(vb, b) || !Corner(vc, c))
        return eTexelMap::None;
    const double bx = b.px - a.px, by = b.py - a.py, cx = c.px - a.px, cy = c.py - a.py;
    const double det = bx * cy - cx * by;
    if (det == 0.0)
        return eTexelMap::Centred; // no pixels
    // Bilinear filtering reads a pixel's texel alone where the pixel's
    // centre falls on the texel's centre. One to one, with texel corners on
    // the grid, pixel centres fall at least 1/256 texel (the vertex shader's
    // shift) from a texel's edge: a sampler that steps in fixed point picks
    // the texels a float one does.
    const double kEps = 1.0 / 1024.0;
    auto unit = [](double v) { return v > 0.5 ? 1.0 : v < -0.5 ? -1.0 : 0.0; };
    auto centred = [&](double o) { return std::fabs(o - std::floor(o) - 0.5) <= kEps; };
    auto onGrid = [&](double o) { return std::fabs(o * 16.0 - std::floor(o * 16.0 + 0.5)) <= kEps * 16.0; };
    // texel = X * px + Y * py + offset, for each texel axis.
    const double xx = unit(((b.tx - a.tx) * cy - (c.tx - a.tx) * by) / det);
    const double xy = unit((bx * (c.tx - a.tx) - cx * (b.tx - a.tx)) / det);
    const double yx = unit(((b.ty - a.ty) * cy - (c.ty - a.ty) * by) / det);
    const double yy = unit((bx * (c.ty - a.ty) - cx * (b.ty - a.ty)) / det);
    if (xy != 0.0 || yx != 0.0 || xx == 0.0 || yy == 0.0)
        return eTexelMap::None;
    const double ox = a.tx - xx * a.px, oy = a.ty - yy * a.py;
    for (const cCorner* k : {&b, &c})
        if (std::fabs(k->tx - xx * k->px - ox) > kEps || std::fabs(k->ty - yy * k->py - oy) > kEps)
            return eTexelMap::None;
    if (centred(ox) && centred(oy))
        return eTexelMap::Centred;
    return onGrid(ox) && onGrid(oy) ? eTexelMap::OneToOne : eTexelMap::None;
}

eTexelMap cGlDevice::TexelMap(uint32_t type, int count, const uint8_t* vertices, uint32_t stride,
                              const sVertexLayout& layout, const cGlTexture& tex, size_t quads) const {
    if (layout.m_iTex < 0 || layout.m_iTexComponents < 2 || count < 3)
        return eTexelMap::None;
    const cTexelMapper mapper(State(), layout, tex.Width(), tex.Height(), quads != 0);
    auto at = [&](int t, int k) { return vertices + (size_t)ListIndex(type, t, k) * stride; };
    eTexelMap map = eTexelMap::Centred;
    for (int t = 0; t < count / 3 && map != eTexelMap::None; ++t)
        map = std::min(map, mapper.Triangle(at(t, 0), at(t, 1), at(t, 2)));
    return map;
}

void cGlDevice::ChooseShortcuts(uint32_t type, int count, const uint8_t* vertices, uint32_t stride,
                                const sVertexLayout& layout, size_t quads) {
    const cDeviceState& ds = State();
    // A corner's vertex; lists, the sprite batch's, without a call each.
    auto at = [type](int triangle, int corner) {
        return type == PT_TRIANGLELIST ? triangle * 3 + corner : ListIndex(type, triangle, corner);
    };
    const uint32_t* rs = ds.m_aRender;
    const uint32_t* ts = ds.m_aStage[0];
    auto* tex = static_cast<cGlTexture*>(static_cast<cTextureBase*>(ds.m_apTexture[0]));
    const bool textured = tex && ts[TSS_COLOROP] != TOP_DISABLE;
    const bool lit = rs[RS_LIGHTING] && !layout.m_bPre;
    bool point = false, skipBlend = false;
    if (textured && ts[TSS_MAGFILTER] >= TEXF_LINEAR)
        point = TexelMap(type, count, vertices, stride, layout, *tex, quads) == eTexelMap::Centred;
    // Whether each triangle's corners share one colour.
    auto oneColourEach = [&] {
        if (layout.m_iColor < 0)
            return true;
        for (int t = 0; t + 2 < count; t += 3) {
            const uint8_t* c0 = vertices + (size_t)at(t / 3, 0) * stride + layout.m_iColor;
            if (std::memcmp(c0, vertices + (size_t)at(t / 3, 1) * stride + layout.m_iColor, 4) != 0 ||
                std::memcmp(c0, vertices + (size_t)at(t / 3, 2) * stride + layout.m_iColor, 4) != 0)
                return false;
        }
        return true;
    };
    // The rasteriser shades upright rectangles of the simplest shaders in 8
    // bits a channel, in spans. Its pixels are those of its float way where
    // the texture is read one to one, each triangle has one colour (its
    // interpolated colours are rounded otherwise) and the stage only
    // multiplies or selects the texture and the diffuse colour (it reads
    // the texture factor wrong).
    auto plain = [](uint32_t arg) { return arg == TA_TEXTURE || arg == TA_DIFFUSE || arg == TA_CURRENT; };
    auto simple = [](uint32_t op) { return op == TOP_MODULATE || op == TOP_SELECTARG1 || op == TOP_SELECTARG2; };
    bool spans = m_bSpansAllowed && textured && !lit && !rs[RS_ALPHATESTENABLE] && simple(ts[TSS_COLOROP]) &&
                 (simple(ts[TSS_ALPHAOP]) || ts[TSS_ALPHAOP] == TOP_DISABLE) && plain(ts[TSS_COLORARG1]) &&
                 plain(ts[TSS_COLORARG2]) && plain(ts[TSS_ALPHAARG1]) && plain(ts[TSS_ALPHAARG2]);
    if (spans)
        spans = (ts[TSS_MAGFILTER] >= TEXF_LINEAR
                     ? point
                     : TexelMap(type, count, vertices, stride, layout, *tex, quads) != eTexelMap::None) &&
                oneColourEach();
    bool diffuseOne = true;
    if (layout.m_iColor >= 0)
        for (int i = 0; i < count && diffuseOne; ++i)
            diffuseOne = vertices[(size_t)at(i / 3, i % 3) * stride + layout.m_iColor + 3] == 0xFF;
    const uint32_t src = rs[RS_SRCBLEND], dst = rs[RS_DESTBLEND];
    if (rs[RS_ALPHABLENDENABLE] && !lit && rs[RS_BLENDOP] == BLENDOP_ADD &&
        ((src == BLEND_SRCALPHA && dst == BLEND_INVSRCALPHA) || (src == BLEND_ONE && dst == BLEND_ZERO))) {
        // The shader's alpha is exactly one when every argument it reads is.
        auto argOne = [&](uint32_t arg) {
            if (arg & TA_COMPLEMENT)
                return false;
            const uint32_t which = arg & TA_SELECTMASK;
            return which == TA_TEXTURE   ? !textured || tex->Opaque()
                   : which == TA_TFACTOR ? (rs[RS_TEXTUREFACTOR] >> 24) == 0xFF
                                         : diffuseOne;
        };
        const uint32_t aop = ts[TSS_ALPHAOP];
        if (ts[TSS_COLOROP] == TOP_DISABLE || aop == TOP_DISABLE)
            skipBlend = diffuseOne;
        else if (aop == TOP_SELECTARG1)
            skipBlend = argOne(ts[TSS_ALPHAARG1]);
        else if (aop == TOP_SELECTARG2)
            skipBlend = argOne(ts[TSS_ALPHAARG2]);
        else
            skipBlend = argOne(ts[TSS_ALPHAARG1]) && argOne(ts[TSS_ALPHAARG2]);
    }
    // Sprites give all four corners of a quad one colour. Textured quads that
    // stay upright rectangles keep it interpolated all the same: only then
    // does the rasteriser take them as rectangles, which saves more than the
    // interpolation costs. (Untextured ones stay flat: as rectangles the
    // rasteriser may shade them in 8 bits, off its float pixels.)
    // The spans' shader interpolates every colour.
    bool flat = m_bFlatAllowed && !spans;
    if (flat && textured && m_bRectsAllowed)
        flat = !(quads && AxisAlignedQuads(ds, layout.m_bPre, vertices, quads, stride));
    flat = flat && oneColourEach();
    // Without a diffuse colour every vertex's is opaque white.
    diffuseOne = diffuseOne && layout.m_iColor >= 0;
    if (point != m_bPointForLinear || skipBlend != m_bSkipBlend || flat != m_bFlatColor ||
        diffuseOne != m_bDiffuseOne || spans != m_bSpans) {
        m_bPointForLinear = point;
        m_bSkipBlend = skipBlend;
        m_bFlatColor = flat;
        m_bDiffuseOne = diffuseOne;
        m_bSpans = spans;
        m_bDirty = true;
    }
}

HRes cGlDevice::DoDraw(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride) {
    MakeCurrent();
    if (!m_bDefer)
        return DrawNow(type, primitiveCount, vertices, stride);
    ++m_uFrameOps;
    // Drawn as it comes, the draw goes to the driver before its tiles are
    // worked out, so that the rasteriser's threads start on it meanwhile.
    const bool drawn = m_bFlushed;
    if (drawn)
        DrawNow(type, primitiveCount, vertices, stride);
    const cDeviceState& ds = State();
    const int count = TriangleVertexCount(type, primitiveCount);
    const bool pre = (ds.m_uFvf & FVF_POSITION_MASK) == FVF_XYZRHW;
    // The triangles themselves decide which tiles a draw touches (a turned
    // quad's bounding box holds much that it never reaches), while a few
    // tests a tile are cheap; a large draw goes by its bounds.
    const int triangles = count - (type == PT_TRIANGLELIST ? count / 3 * 2 : 2);
    const bool byTriangles = triangles <= 256;
    const Rect bounds = DrawBounds(ds, pre, count, vertices, stride, BackBufferWidth(), BackBufferHeight(),
                                   byTriangles ? &m_vScreen : nullptr);
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom)
        return kOk; // outside its viewport: no pixel to draw
    // The caller's last vertex may end at its size rather than the stride.
    const size_t bytes = (size_t)(count - 1) * stride + (size_t)FvfVertexSize(ds.m_uFvf);
    auto* tex = static_cast<cGlTexture*>(static_cast<cTextureBase*>(ds.m_apTexture[0]));
    cFingerprintHasher f;
    f.Add(StateFingerprint());
    const uint64_t head[6] = {'D', type, primitiveCount, stride, tex ? tex->Serial() : 0, tex ? tex->Generation() : 0};
    f.Add(head, sizeof(head));
    f.Add(vertices, bytes);
    // A draw that writes its pixels whatever was there replaces the tiles it
    // covers whole.
    const uint32_t* rs = ds.m_aRender;
    m_vCovered.clear();
    bool chosen = false; // the shortcuts for these vertices
    size_t quads = 0;    // and the quads they found
    if (!rs[RS_ALPHATESTENABLE] && (rs[RS_COLORWRITEENABLE] & 15) == 15 && rs[RS_CULLMODE] == CULL_NONE) {
        bool replaces = !rs[RS_ALPHABLENDENABLE];
        if (!replaces) {
            quads = ListQuads(type, primitiveCount, vertices, stride);
            if (!drawn) // else the draw chose them for its pieces
                ChooseShortcuts(type, count, vertices, stride, FvfLayout(ds.m_uFvf, ds.m_aStage[0][TSS_TEXCOORDINDEX]),
                                quads);
            chosen = true;
            replaces =
                (drawn ? m_bDrewOpaque : m_bSkipBlend) ||
                (rs[RS_BLENDOP] == BLENDOP_ADD && rs[RS_SRCBLEND] == BLEND_ONE && rs[RS_DESTBLEND] == BLEND_ZERO);
        }
        if (replaces)
            CoveredRects(ds, pre, type, count, vertices, stride, BackBufferWidth(), BackBufferHeight(), m_vCovered);
    }
    m_vTriangles.clear();
    if (byTriangles && !m_vScreen.empty())
        for (int t = 0; t < triangles; ++t)
            for (int k = 0; k < 3; ++k) {
                const int i = ListIndex(type, t, k);
                m_vTriangles.push_back(m_vScreen[2 * i]);
                m_vTriangles.push_back(m_vScreen[2 * i + 1]);
            }
    const cFingerprint fp = f.Done();
    m_Tiles.AddOp(fp, bounds, m_vCovered.data(), m_vCovered.size(),
                  m_vTriangles.empty() ? nullptr : m_vTriangles.data(), m_vTriangles.size() / 6);
    if (drawn)
        return kOk;
    cRecordedOp& op = NewOp();
    if (!m_uReplacedAfter && m_Tiles.AllReplaced())
        m_uReplacedAfter = m_uOps;
    op.m_Fp = fp;
    op.m_bClear = false;
    op.m_Bounds = bounds;
    op.m_uType = type;
    op.m_uPrimitives = primitiveCount;
    op.m_uStride = stride;
    // Where the shortcuts were chosen, what the replays draw is kept as they
    // draw it, compacted once: the vertices and the state are the same at
    // each. Else it is left to the replays, as a frame that changed little
    // replays few of its draws.
    op.m_bChosen = chosen;
    op.m_bPoint = m_bPointForLinear;
    op.m_bSkipBlend = m_bSkipBlend;
    op.m_bFlat = m_bFlatColor;
    op.m_bDiffuseOne = m_bDiffuseOne;
    op.m_bSpans = m_bSpans;
    op.m_uQuads = quads;
    if (op.m_uQuads) {
        CompactQuads(vertices, op.m_uQuads, stride, bytes, op.m_vVertices);
        SnapHalfwayCorners(ds, pre, op.m_vVertices.data(), op.m_uQuads * 4, stride);
    } else {
        op.m_vVertices.assign(vertices, vertices + bytes);
        op.m_vVertices.resize((size_t)count * stride, 0);
    }
    op.m_State = ds;
    for (uint32_t s = 1; s < kStageCount; ++s)
        op.m_State.m_apTexture[s] = nullptr;
    if (tex) {
        tex->AddRef();
        tex->m_uRecordedIn = m_uRecordEpoch;
    }
    return kOk;
}

const cFingerprint& cGlDevice::StateFingerprint() {
    if (!m_bStateKnown) {
        const cDeviceState& ds = State();
        cFingerprintHasher f;
        f.Add(ds.m_aRender, sizeof(ds.m_aRender));
        f.Add(ds.m_aStage[0], sizeof(ds.m_aStage[0]));
        for (const Matrix* m : {&ds.m_World, &ds.m_View, &ds.m_Projection, &ds.m_aTexture[0]})
            f.Add(m, sizeof(*m));
        f.Add(&ds.m_Viewport, sizeof(ds.m_Viewport));
        f.Add(&ds.m_Material, sizeof(ds.m_Material));
        f.Add(&ds.m_uFvf, sizeof(ds.m_uFvf));
        m_StateFp = f.Done();
        m_bStateKnown = true;
    }
    return m_StateFp;
}

cRecordedOp& cGlDevice::NewOp() {
    if (m_uOps == m_vOps.size())
        m_vOps.emplace_back();
    return m_vOps[m_uOps++];
}

void cGlDevice::DropOps() {
    for (size_t i = 0; i < m_uOps; ++i) {
        cRecordedOp& op = m_vOps[i];
        if (!op.m_bClear && op.m_State.m_apTexture[0])
            op.m_State.m_apTexture[0]->Release();
        op.m_State.m_apTexture[0] = nullptr;
    }
    m_uOps = 0;
    m_uReplacedAfter = 0;
    ++m_uRecordEpoch;
}

void cGlDevice::Replay(cRecordedOp& op) {
    if (op.m_bClear) {
        if (!m_bClipped) {
            ClearNow(op.m_vRects, op.m_uColor);
            return;
        }
        std::vector<Rect> rects;
        for (const Rect& r : op.m_vRects)
            if (RectsMeet(r, m_Clip))
                rects.push_back(RectIntersection(r, m_Clip));
        ClearNow(rects, op.m_uColor);
        return;
    }
    // The draw sees the state it was given; the device's own comes back
    // after (a plain copy: the references stay where they are).
    const cDeviceState saved = m_State;
    m_State = op.m_State;
    m_bDirty = true;
    if (op.m_bChosen) {
        m_bPointForLinear = op.m_bPoint;
        m_bSkipBlend = op.m_bSkipBlend;
        m_bFlatColor = op.m_bFlat;
        m_bDiffuseOne = op.m_bDiffuseOne;
        m_bSpans = op.m_bSpans;
        Submit(op.m_uType, op.m_uPrimitives, op.m_vVertices.data(), op.m_uStride, op.m_uQuads);
    } else {
        DrawNow(op.m_uType, op.m_uPrimitives, op.m_vVertices.data(), op.m_uStride);
    }
    m_State = saved;
    m_bDirty = true;
}

void cGlDevice::Flush() {
    if (!m_bDefer || m_bFlushed || m_uOps == 0)
        return;
    m_bFlushed = true;
    for (size_t i = 0; i < m_uOps; ++i)
        Replay(m_vOps[i]);
    DropOps();
}

bool cGlDevice::AboutAll(std::vector<Rect>& rects) const {
    const long whole = (long)m_Tiles.Width() * m_Tiles.Height();
    long changed = 0;
    for (const Rect& r : rects)
        changed += (long)(r.right - r.left) * (r.bottom - r.top);
    if (changed * 8 < whole * 7)
        return false;
    rects.assign(1, Rect{0, 0, m_Tiles.Width(), m_Tiles.Height()});
    return true;
}

bool cGlDevice::ReplayChangedTiles() {
    // Only the changed tiles' pixels are drawn, into the target that holds
    // the last frame's picture (the fresh one before any present).
    const int target = m_iFront >= 0 ? m_iFront : m_iBack;
    m_iBack = target;
    m_bShared = false;
    m_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_aFbo[target]);
    // A few rectangles: each costs every draw that meets it once more.
    std::vector<Rect> rects = m_Tiles.ChangedRects(6);
    const size_t from = PrefixToCopy(rects);
    // Where they cover about all of the picture, all of it is drawn once:
    // the few unchanged pixels cost less than the draws given once more for
    // each rectangle. Exact where what the frame shows does not depend on
    // what the target held: its ops replace every tile, or it starts from
    // the kept picture, which was drawn whole.
    if (rects.size() > 1 && (from || m_uReplacedAfter))
        AboutAll(rects);
    // Outside them the target holds the last presented picture.
    m_bRedrewRects = m_iFront == target;
    m_vRedrawn = rects;
    if (from) {
        // All copies first: a copy waits for the drawing queued on its
        // target, and none is queued yet.
        m_Gl.Disable(GL_SCISSOR_TEST);
        m_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_uPrefixFbo);
        m_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_aFbo[target]);
        for (const Rect& r : rects) {
            const int h = r.bottom - r.top, y = RowsY(r.top, h);
            m_Gl.BlitFramebuffer(r.left, y, r.right, y + h, r.left, y, r.right, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        m_Gl.Enable(GL_SCISSOR_TEST);
        m_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_aFbo[target]);
    }
    for (const Rect& r : rects) {
        m_bClipped = true;
        m_Clip = r;
        m_bDirty = true;
        for (size_t i = from; i < m_uOps; ++i)
            if (RectsMeet(m_vOps[i].m_Bounds, r))
                Replay(m_vOps[i]);
    }
    m_bClipped = false;
    m_bDirty = true;
    return from == 0 && CoversAll(rects);
}

size_t cGlDevice::PrefixToCopy(const std::vector<Rect>& rects) {
    // The ops this frame begins with as the last one did.
    size_t stable = 0;
    while (stable < m_uOps && stable < m_vLastFps.size() && m_vOps[stable].m_Fp == m_vLastFps[stable])
        ++stable;
    const size_t lastStable = m_uLastStable;
    m_uLastStable = stable;
    m_vLastFps.resize(m_uOps);
    for (size_t i = 0; i < m_uOps; ++i)
        m_vLastFps[i] = m_vOps[i].m_Fp;
    if (rects.empty())
        return 0;
    size_t held = m_vPrefixFps.size();
    for (size_t i = 0; i < held; ++i)
        if (i >= m_uOps || m_vOps[i].m_Fp != m_vPrefixFps[i]) {
            held = 0;
            break;
        }
    // A new prefix is drawn (whole) from ops that began three frames in a
    // row, and only as far as they replace every tile: before that, its
    // picture would depend on what the pixels held. It is drawn at most
    // every half second, so that frames whose first ops change now and then
    // do not pay for it over and over.
    size_t repeated = std::min(stable, lastStable);
    // Clears alone are cheaper done again than copied: the rasteriser fills
    // its tiles in its own threads, while the copy is a pass over memory
    // before any of them can start.
    auto onlyClears = [this](size_t count) {
        for (size_t i = 0; i < count; ++i)
            if (!m_vOps[i].m_bClear)
                return false;
        return true;
    };
    if (onlyClears(repeated))
        repeated = 0;
    if (onlyClears(held))
        held = 0;
    if (m_uSincePrefix < kPrefixPause)
        ++m_uSincePrefix;
    if (repeated > held && m_uReplacedAfter && repeated >= m_uReplacedAfter && m_uSincePrefix >= kPrefixPause &&
        DrawPrefix(repeated)) {
        m_uSincePrefix = 0;
        return repeated;
    }
    return held;
}

bool cGlDevice::DrawPrefix(size_t count) {
    if (!m_uPrefixFbo && !MakeTarget(m_uPrefixFbo, m_uPrefixTex, BackBufferWidth(), BackBufferHeight())) {
        m_vPrefixFps.clear();
        return false;
    }
    m_uRedirect = m_uPrefixFbo;
    m_bClipped = false;
    m_bDirty = true;
    for (size_t i = 0; i < count; ++i)
        Replay(m_vOps[i]);
    m_uRedirect = 0;
    m_bDirty = true;
    m_vPrefixFps.resize(count);
    for (size_t i = 0; i < count; ++i)
        m_vPrefixFps[i] = m_vOps[i].m_Fp;
    return true;
}

HRes cGlDevice::DrawNow(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride) {
    const cDeviceState& ds = State();
    const sVertexLayout layout = FvfLayout(ds.m_uFvf, ds.m_aStage[0][TSS_TEXCOORDINDEX]);
    const int count = TriangleVertexCount(type, primitiveCount);
    const size_t bytes = (size_t)(count - 1) * stride + (size_t)FvfVertexSize(ds.m_uFvf);
    // A long list goes in pieces, each with the shortcuts of its own
    // vertices, so that the driver gets the first before the last are
    // looked at: the same triangles in the same order. The frame's first
    // piece is as long as its first flush.
    const bool list = type == PT_TRIANGLELIST;
    m_bDrewOpaque = true;
    for (uint32_t first = 0, prims = 0; first < primitiveCount; first += prims) {
        const size_t piece = !list ? primitiveCount : m_bFrameFlushed ? 2 * kPieceQuads : kFirstFlushTriangles;
        prims = std::min((uint32_t)piece, primitiveCount - first);
        const uint8_t* v = vertices + (size_t)first * 3 * stride;
        // The sprite batch writes a quad as six vertices, two of them
        // repeated: four of them and an index list draw the same triangles in
        // the same order with a third less vertex work.
        const size_t quads = ListQuads(type, prims, v, stride);
        ChooseShortcuts(type, TriangleVertexCount(type, prims), v, stride, layout, quads);
        m_bDrewOpaque = m_bDrewOpaque && m_bSkipBlend;
        if (!quads) {
            Submit(type, prims, v, stride, 0);
            continue;
        }
        CompactQuads(v, quads, stride, bytes - (size_t)first * 3 * stride, m_vCompact);
        SnapHalfwayCorners(ds, layout.m_bPre, m_vCompact.data(), quads * 4, stride);
        Submit(type, prims, m_vCompact.data(), stride, quads);
    }
    return kOk;
}

void cGlDevice::Submit(uint32_t type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride, size_t quads) {
    const cDeviceState& ds = State();
    const uint32_t fvf = ds.m_uFvf;
    const int count = TriangleVertexCount(type, primitiveCount);
    const sVertexLayout layout = FvfLayout(fvf, ds.m_aStage[0][TSS_TEXCOORDINDEX]);
    if (m_bDirty)
        Apply(fvf);
    BeforeWrite(false);
    m_Gl.BindBuffer(GL_ARRAY_BUFFER, m_uVbo);
    if (quads) {
        if (quads > m_uQuadCapacity) {
            std::vector<uint32_t> idx(quads * 6);
            for (size_t q = 0; q < quads; ++q) {
                uint32_t b = (uint32_t)q * 4;
                uint32_t tri[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
                std::memcpy(&idx[q * 6], tri, sizeof(tri));
            }
            m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uQuadIndices);
            m_Gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
            m_uQuadCapacity = quads;
        }
        m_Gl.BufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(quads * 4 * stride), vertices, GL_STREAM_DRAW);
    } else {
        // The caller's last vertex may end at its size rather than the stride.
        const size_t bytes = count > 0 ? (size_t)(count - 1) * stride + (size_t)FvfVertexSize(fvf) : 0;
        m_Gl.BufferData(GL_ARRAY_BUFFER, (GLsizeiptr)bytes, vertices, GL_STREAM_DRAW);
    }
    m_Gl.EnableVertexAttribArray(0);
    m_Gl.VertexAttribPointer(0, layout.m_bPre ? 4 : 3, GL_FLOAT, GL_FALSE, (GLsizei)stride, nullptr);
    if (layout.m_iColor >= 0) {
        m_Gl.EnableVertexAttribArray(1);
        m_Gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, (GLsizei)stride,
                                 (const void*)(intptr_t)layout.m_iColor);
    } else {
        m_Gl.DisableVertexAttribArray(1);
        m_Gl.VertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (layout.m_iTex >= 0) {
        m_Gl.EnableVertexAttribArray(2);
        m_Gl.VertexAttribPointer(2, layout.m_iTexComponents >= 2 ? 2 : 1, GL_FLOAT, GL_FALSE, (GLsizei)stride,
                                 (const void*)(intptr_t)layout.m_iTex);
    } else {
        m_Gl.DisableVertexAttribArray(2);
        m_Gl.VertexAttrib4f(2, 0.0f, 0.0f, 0.0f, 1.0f);
    }
    GLenum mode = type == PT_TRIANGLESTRIP ? GL_TRIANGLE_STRIP
                  : type == PT_TRIANGLEFAN ? GL_TRIANGLE_FAN
                                           : GL_TRIANGLES;
    if (quads) {
        // In runs: the driver's vertex stage cuts an indexed draw into
        // pieces of 1,024 indices, and takes a quad as a rectangle only where
        // both its triangles are in one piece (170 quads are 1,020 indices),
        // and the piece has no vertex at or beyond the viewport's edges
        // (interpolated colours are all that let it take them so: quads at
        // the edges go in runs of their own then). The flushes between them
        // let the rasteriser's threads shade the first while this thread
        // still sets up the next: the same triangles in the same order.
        if (!m_bFlatColor)
            MarkEdgeQuads(ds, layout.m_bPre, vertices, quads, stride, m_vEdgeQuads);
        else
            m_vEdgeQuads.assign(quads, 0);
        for (size_t q = 0, run = 0; q < quads; q += run) {
            run = 1;
            while (q + run < quads && run < kRunQuads && m_vEdgeQuads[q + run] == m_vEdgeQuads[q])
                ++run;
            m_Gl.DrawElements(GL_TRIANGLES, (GLsizei)(run * 6), GL_UNSIGNED_INT,
                              reinterpret_cast<const void*>(q * 6 * sizeof(uint32_t)));
            Submitted(run * 2);
        }
    } else {
        m_Gl.DrawArrays(mode, 0, count);
        Submitted((size_t)count / 3);
    }
}

void cGlDevice::DoClear(const std::vector<Rect>& rects, uint32_t color) {
    MakeCurrent();
    if (!m_bDefer) {
        ClearNow(rects, color);
        return;
    }
    if (m_uFrameOps++ == 0)
        m_bClearedFirst = CoversAll(rects);
    Rect bounds{0, 0, 0, 0};
    cFingerprintHasher all;
    for (const Rect& r : rects) {
        const int32_t record[6] = {'C', (int32_t)color, r.left, r.top, r.right, r.bottom};
        all.Add(record, sizeof(record));
        cFingerprintHasher f;
        f.Add(record, sizeof(record));
        m_Tiles.AddOp(f.Done(), r, &r, 1);
        bounds = bounds.left >= bounds.right ? r
                                             : Rect{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                                                    std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    }
    if (m_bFlushed) {
        ClearNow(rects, color);
        return;
    }
    cRecordedOp& op = NewOp();
    if (!m_uReplacedAfter && m_Tiles.AllReplaced())
        m_uReplacedAfter = m_uOps;
    op.m_Fp = all.Done();
    op.m_bClear = true;
    op.m_Bounds = bounds;
    op.m_uColor = color;
    op.m_vRects = rects;
}

void cGlDevice::ClearNow(const std::vector<Rect>& rects, uint32_t color) {
    BeforeWrite(CoversAll(rects));
    m_Gl.ColorMask(1, 1, 1, 1);
    m_Gl.ClearColor((float)((color >> 16) & 0xFF) / 255.0f, (float)((color >> 8) & 0xFF) / 255.0f,
                    (float)(color & 0xFF) / 255.0f, (float)(color >> 24) / 255.0f);
    for (const Rect& r : rects) {
        m_Gl.Scissor(r.left, RowsY(r.top, r.bottom - r.top), r.right - r.left, r.bottom - r.top);
        m_Gl.Clear(GL_COLOR_BUFFER_BIT);
    }
    m_bDirty = true;
}

HRes cGlDevice::DoPresent() {
    MakeCurrent();
    m_bRedrewRects = false;
    bool eagerNext = false;
    if (m_bDefer) {
        bool all = false; // the frame drew about all of the picture again
        if (!m_bFlushed) {
            all = ReplayChangedTiles();
        } else {
            m_vLastFps.clear();
            m_uLastStable = 0;
            if (m_bEager && m_bClearedFirst) {
                // Drawn whole from a clear: it differs from the last present
                // only where the tiles' operations changed.
                m_vRedrawn = m_Tiles.ChangedRects(6);
                all = AboutAll(m_vRedrawn);
                m_bRedrewRects = m_iFront >= 0;
            }
        }
        eagerNext = m_bEagerAllowed && all && m_bClearedFirst;
        // Either way the target now holds the frame the tiles describe.
        m_Tiles.Commit();
        DropOps();
        m_uFrameOps = 0;
        m_bClearedFirst = false;
    }
    int cw = ClientWidth(), ch = ClientHeight();
    int ww = cw, wh = ch;
    SDL_GL_GetDrawableSize(Window(), &ww, &wh);
    m_Gl.Disable(GL_SCISSOR_TEST);
    m_Gl.ColorMask(1, 1, 1, 1);
    // The back buffer is stretched over the window when their sizes differ.
    // The window's rows count upwards: a top-down back buffer is turned
    // over, which for the driver is a straight copy of memory.
    m_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_aFbo[m_iBack]);
    m_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int bw = BackBufferWidth(), bh = BackBufferHeight();
    const bool unstretched = ww == bw && wh == bh;
    const bool lost = m_bWindowKeeps && (m_bShm ? m_Shm.TakeLost() : m_Glx.TakeLost());
    // Holding the last present implies copies instead of swaps.
    const bool parts =
        !lost && m_bRedrewRects && m_bWindowHolds && unstretched && ww == m_iWindowWidth && wh == m_iWindowHeight;
    // A frame that redrew about all of the window swaps also where the last
    // one swapped: the window would show the whole picture either way.
    eShow show = m_bRedrewRects && unstretched ? ChooseShow(m_vRedrawn, bw, bh) : eShow::kWhole;
    if (!parts && show != eShow::kSwap)
        show = eShow::kWhole;
    bool shown = false;
    if (m_bShm && unstretched) {
        // The image holds the last picture: only what changed is read into
        // it. Putting all of it is the cheapest way to show a frame that
        // changed about everywhere.
        const std::vector<Rect> all{Rect{0, 0, bw, bh}};
        const bool some = show == eShow::kParts || show == eShow::kAround;
        const std::vector<Rect>& read = some ? m_vRedrawn : all;
        const std::vector<Rect> put = show == eShow::kAround ? std::vector<Rect>{Around(m_vRedrawn)} : read;
        shown = m_Shm.Show(m_aTex[m_iBack], bw, bh, read, put);
        if (shown) {
            ++(!some ? m_Counts.uWhole : m_vRedrawn.empty() ? m_Counts.uNothing : m_Counts.uParts);
        } else {
            // The server would not share the image: the window's back
            // buffer from now on, which holds nothing of the last picture.
            m_Shm.Stop();
            m_bShm = false;
            m_bWindowKeeps = m_bKeepsAllowed && m_Glx.Start(Window(), m_pContext);
            if (show != eShow::kSwap)
                show = eShow::kWhole;
        }
    } else if (m_bShm) {
        // What the thread still shows must not land over this.
        m_Shm.Finish();
    }
    if (shown) {
        show = eShow::kWhole;
    } else if (show == eShow::kParts || show == eShow::kAround) {
        // The window's back buffer differs from the target only there.
        for (const Rect& r : m_vRedrawn) {
            const int h = r.bottom - r.top, y = RowsY(r.top, h);
            const int wy = wh - (r.top + h); // the window's rows count upwards
            m_Gl.BlitFramebuffer(r.left, y, r.right, y + h, r.left, m_bTopDown ? wy + h : wy, r.right,
                                 m_bTopDown ? wy : wy + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (show == eShow::kParts) {
            for (const Rect& r : m_vRedrawn)
                m_Glx.Copy(r.left, wh - r.bottom, r.right - r.left, r.bottom - r.top);
        } else {
            // Between the parts the window's back buffer holds what it shows.
            const Rect a = Around(m_vRedrawn);
            m_Glx.Copy(a.left, wh - a.bottom, a.right - a.left, a.bottom - a.top);
        }
        ++(m_vRedrawn.empty() ? m_Counts.uNothing : m_Counts.uParts);
    } else {
        m_Gl.BlitFramebuffer(0, 0, bw, bh, 0, m_bTopDown ? wh : 0, ww, m_bTopDown ? 0 : wh, GL_COLOR_BUFFER_BIT,
                             GL_NEAREST);
        if (m_bWindowKeeps && show == eShow::kWhole) {
            m_Glx.Copy(0, 0, ww, wh);
            ++m_Counts.uWhole;
        } else {
            SDL_GL_SwapWindow(Window());
            ++m_Counts.uSwap;
        }
    }
    // After a swap the window's back buffer holds nothing known; nor does
    // the image after a frame shown without it.
    m_bWindowHolds = m_bWindowKeeps && unstretched && show != eShow::kSwap && shown == m_bShm;
    m_iWindowWidth = ww;
    m_iWindowHeight = wh;
    m_iFront = m_iBack;
    m_bFrameFlushed = false;
    m_bFlushed = m_bEager = eagerNext;
    m_bShared = true;
    m_iShownWidth = cw;
    m_iShownHeight = ch;
    m_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_aFbo[m_iBack]);
    m_Gl.Enable(GL_SCISSOR_TEST);
    m_bDirty = true;
    return kOk;
}

void cGlDevice::ReadFront(uint32_t* dest, int destPitchPixels, int width, int height) {
    MakeCurrent();
    Flush();
    for (int y = 0; y < height; ++y)
        std::fill(dest + (size_t)y * destPitchPixels, dest + (size_t)y * destPitchPixels + width, 0xFF000000u);
    if (m_iFront < 0)
        return;
    GLuint source = m_aFbo[m_iFront];
    int bw = BackBufferWidth(), bh = BackBufferHeight();
    if (m_iShownWidth != bw || m_iShownHeight != bh) {
        // What the window showed: the back buffer stretched to the client.
        if (m_iScaledWidth != m_iShownWidth || m_iScaledHeight != m_iShownHeight) {
            MakeTarget(m_uScaledFbo, m_uScaledTex, m_iShownWidth, m_iShownHeight);
            m_iScaledWidth = m_iShownWidth;
            m_iScaledHeight = m_iShownHeight;
        }
        m_Gl.Disable(GL_SCISSOR_TEST);
        m_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
        m_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_uScaledFbo);
        m_Gl.BlitFramebuffer(0, 0, bw, bh, 0, 0, m_iShownWidth, m_iShownHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        m_Gl.Enable(GL_SCISSOR_TEST);
        source = m_uScaledFbo;
    }
    int w = std::min(width, m_iShownWidth), h = std::min(height, m_iShownHeight);
    std::vector<uint32_t> rows((size_t)m_iShownWidth * m_iShownHeight);
    m_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    m_Gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    m_Gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
    m_Gl.ReadPixels(0, 0, m_iShownWidth, m_iShownHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    for (int y = 0; y < h; ++y) {
        int row = m_bTopDown ? y : m_iShownHeight - 1 - y;
        std::memcpy(dest + (size_t)y * destPitchPixels, rows.data() + (size_t)row * m_iShownWidth, (size_t)w * 4);
    }
    m_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_aFbo[m_iBack]);
    m_bDirty = true;
}

} // namespace

bool GetGlPresentCounts(IDevice* device, sGlPresentCounts& counts) {
    auto* d = dynamic_cast<cGlDevice*>(device);
    if (!d)
        return false;
    counts = d->PresentCounts();
    counts.bSharedMemory = d->SharesMemory();
    return true;
}

bool GlTextureHeldByDriverOnly(ITexture* texture) {
    auto* t = dynamic_cast<cGlTexture*>(texture);
    return t && t->HeldByDriverOnly();
}

bool WaitGlShown(IDevice* device) {
    auto* d = dynamic_cast<cGlDevice*>(device);
    if (!d)
        return false;
    d->WaitShown();
    return true;
}

HRes CreateGlDevice(SDL_Window* window, const PresentParams& params, const GfxConfig& config, bool lowerProfile,
                    IDevice** device) {
    if (!device)
        return kErrInvalidCall;
    *device = nullptr;
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
        return kErrNotAvailable;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, lowerProfile ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, lowerProfile ? 0 : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return kErrNotAvailable;
    SDL_GL_MakeCurrent(window, context);
    auto* d = new cGlDevice(window, context, lowerProfile ? 130 : 330);
    if (!d->Start(config)) {
        d->Release();
        return kErrNotAvailable;
    }
    HRes r = d->Begin(params);
    if (Failed(r)) {
        d->Release();
        return r;
    }
    *device = d;
    return kOk;
}

} // namespace gl
} // namespace plat
