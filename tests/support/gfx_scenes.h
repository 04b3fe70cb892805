#pragma once

// Scenes drawn the same way on every drawing device, set up as the engine's
// 2D drawing sets the device up (y up, the half-pixel view offset, the
// texture matrix that turns v upside down, 24-byte vertices). The software
// device's pictures of them are kept as golden PNGs; the OpenGL device must
// come close to those.

#include <ostream>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "tests/support/png_io.h"

namespace qim_test {

struct cGfxScene {
    const char* m_sName;
    // Pixel-snapped texel-for-texel drawing: OpenGL must match exactly.
    bool m_bExact;
    void (*m_pfnDraw)(plat::IDevice* device);
};

// Test names show the scene's name.
inline void PrintTo(const cGfxScene& scene, std::ostream* os) { *os << scene.m_sName; }

const int kSceneWidth = 64;
const int kSceneHeight = 64;

const std::vector<cGfxScene>& GfxScenes();

// What the engine asks of a device: a windowed 32-bit back buffer that the
// present copies (and keeps).
plat::PresentParams WindowedCopyParams();

// The states the renderer sets after creating the device, then the 2D
// projection over the whole back buffer.
void Setup2D(plat::IDevice* device, int width, int height);

// Blending off (0), source alpha over the picture (1) or added (2).
void SetBlend(plat::IDevice* device, int mode);
// Stage 0's filter: bilinear or point, no mipmaps.
void SetFilter(plat::IDevice* device, bool linear);

// A frame of the scene, presented, read back from the front buffer.
bool RenderScene(plat::IDevice* device, const cGfxScene& scene, cImage& out);

// The last presented frame (client area) as a picture.
bool ReadFront(plat::IDevice* device, int width, int height, cImage& out);

// Device behaviour every backend must show, checked the same way on each;
// an empty text means it held, else what went wrong. The back buffer must
// be kSceneWidth x kSceneHeight.
// Present keeps the back buffer (copy swap), and the front buffer is the
// last presented frame, also while the next one is being drawn.
std::string CheckCopySwap(plat::IDevice* device);
// Clear stays inside the viewport; drawing stays inside it too.
std::string CheckViewportBounds(plat::IDevice* device);
// Making and filling a texture between two draws changes nothing for the
// texture the stage holds.
std::string CheckUploadsBetweenDraws(plat::IDevice* device);
// Each cull mode drops the triangles that wind its way on the screen and
// keeps the others.
std::string CheckCullModes(plat::IDevice* device);

// The clip scene's checker, with the renderer's clip (the viewport shrunk to
// a rectangle, the projection made to keep every point in place) or without.
void ClipViewportScene(plat::IDevice* device, bool clipped);

// The 2D vertex, as the sprite batch writes it.
struct cVertex2D {
    float x, y, z;
    uint32_t color;
    float u, v;
};

// Six vertices of an axis-aligned quad, in the sprite batch's order.
void AddQuad(std::vector<cVertex2D>& out, float x, float y, float w, float h, float u, float v, float du, float dv,
             uint32_t color);
void Draw(plat::IDevice* device, const std::vector<cVertex2D>& vertices);

// A texture with level 0 filled from the bytes (rows packed).
plat::ITexture* MakeTexture(plat::IDevice* device, int width, int height, uint32_t format,
                            const std::vector<uint8_t>& bytes);

// A new texture's texels as the device gives them back, through a lock of
// one kind, and what drawing it unwritten shows: both must be zeros (a new
// texture's storage is only left as it is for a lock that writes it whole).
// False, with the reason, when either is not.
bool NewTexturesReadAsZeros(plat::IDevice* device, std::string& why);

} // namespace qim_test
