#pragma once

// The 2D drawing state around the sprite batch: the orthographic projection
// of the 1366 by 768 virtual screen with its side bars, clearing, blend
// modes with an alpha test, a modulate colour, a clip rectangle and a direct
// triangle draw. All act on the engine's renderer and do nothing without it.

#include <cstdint>
#include <memory>

#include "engine/render.h"
#include "engine/render_batch.h"

namespace qim {

class cTexture;

const float kVirtualWidth = 1366.0f;
const float kVirtualHeight = 768.0f;
const float kVirtualAspect = 1.7786459f; // 1366 / 768
const float kSafeAspect = 1.3333334f;    // 4:3

// Channels 0..1; only the colour target is cleared, within the viewport.
void ClearScreen(float r, float g, float b, float a);
// visibleArea: the virtual screen's visible part (GetVisibleEdges) spans
// the window; otherwise 0..width. Always true.
bool SetOrthoProjection(bool visibleArea, float width, float height);
// The visible part of the virtual screen for the window, in whole units:
// 0 and 1366 for 1366:768, 171 and 1195 for 4:3 and narrower, beyond 0 and
// 1366 for wider windows.
void GetVisibleEdges(int& left, int& right);
// BlendMode, and the alpha test: 0 off, else alpha above threshold passes.
void SetBlendMode(int mode, float alphaThreshold);
// 0xFFFFFFFF is the plain texture-times-vertex combiner; any other colour
// multiplies through the texture factor.
void SetModulateColor(uint32_t color);
// In 2D units through the current matrices; a rectangle without area ends
// clipping.
void SetClipRect(const sRectF& rect);
// Straight to the device, bypassing the batch.
void DrawTriangles(const std::shared_ptr<cTexture>& texture, int primitiveCount, int vertexCount,
                   const cVertex* vertices);

} // namespace qim
