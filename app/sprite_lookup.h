#pragma once

// Textures by file and sprites by name: image files are registered in the
// engine's texture registry under their file name, together with the sprite
// script beside them (same folder and name, extension "lua"); a sprite name
// then gives a flat view of its record. Also the application's small drawing
// services: a centred text and the side bars of wide windows.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math2d.h"
#include "engine/path.h"
#include "engine/render_batch.h"

namespace qim {
class cImageData;
class cTexture;
} // namespace qim

// The view of one sprite record. The pointers point into blocks the view
// shares, so a copy stays readable when the record is replaced or filled
// again; it then shows the sprite as it was. An unknown name gives a view
// whose counts are 0 and whose pointers are null.
struct SpriteInfoEx {
    std::shared_ptr<qim::cTexture> m_pTexture;
    const qim::sRectF* m_pFrames = nullptr; // u, v, width, height; v from the bottom
    int32_t m_iFrameCount = 0;
    float m_fFps = 0.0f;
    const qim::vec2* m_pPivots = nullptr; // offset of the sprite's position in each frame
    const qim::vec2* m_pSizes = nullptr;  // drawn width and height of each frame
    int32_t m_iBoundCount = 0;
    const qim::vec2* m_pBounds = nullptr; // closed polygon, relative to the position
    int32_t m_iPointCount = 0;
    const uint32_t* m_pPointIds = nullptr; // 0xFFrrggbb
    const qim::vec2* m_pPoints = nullptr;  // relative to the position

    std::shared_ptr<const void> m_pKeepFrames;
    std::shared_ptr<const void> m_pKeepBounds;
    std::shared_ptr<const void> m_pKeepPoints;
};

// Results of LoadTexture and ReloadTexture besides the image loader's own.
enum LoadTextureResult {
    LOAD_TEXTURE_OK = 0,
    LOAD_TEXTURE_NO_FILE = 2,
};

// The path with the first of "png", "jpg", "pvr" that exists as its
// extension; the empty path when none does.
qim::cPath FindImageFile(const qim::cPath& path);
// The sprite script beside an image file, when there is one; else empty.
qim::cPath SpriteScriptOf(const qim::cPath& image);

// Registers the image under the path's name part and runs its sprite script.
// A path without extension is looked up with FindImageFile. Deferred: a
// file texture whose image is read when it is first wanted; else the image
// is read now. 0, 2 when there is no file, or the image loader's code.
int LoadTexture(const qim::cPath& path, bool deferred);
// The second half of a load that is not deferred, for an image read
// already with the reader's result: registers it and runs the sprite script
// when the result is 0. Returns the result.
int LoadDecodedTexture(const qim::cPath& path, int result, std::unique_ptr<qim::cImageData> image);
// Reads the image now; a texture already under the name takes the new
// image (and keeps its identity), a new name is registered. Then the sprite
// script runs. The same codes as LoadTexture.
int ReloadTexture(const std::string& name, const qim::cPath& path);

// The view of the sprite; with warn, a sprite without texture is logged.
SpriteInfoEx GetSpriteInfoEx(const std::string& name, bool warn);
// Marks the sprite's file texture wanted for the next loading (a texture
// made in memory has nothing to load).
void RequireSpriteTexture(const SpriteInfoEx& info);

// The engine core's sprite batch; null without a core.
qim::cRenderBatch* GetRenderBatch();

// The text in the font "system9" centred on the point, colour codes honoured.
void DrawTextCentered(qim::cRenderBatch* batch, const std::string& text, float x, float y);
void DrawTextCentered(const std::string& text, float x, float y);

// The side-bar margin in virtual units for a viewport of that size: 0 or
// more when the viewport is not wider than 1366:768, negative otherwise.
int SideBarMargin(float width, float height);
// Covers what lies beyond the 1366:768 picture of a wide viewport with the
// texture (the left bar as it is, the right one mirrored), in window pixels
// over the client width; then flushes the batch and restores the 2D vertex
// format and the viewport. Draws nothing on other shapes or without a
// renderer.
void DrawSideBars(qim::cRenderBatch* batch, const std::shared_ptr<qim::cTexture>& texture, int clientWidth);
// The same over the main window's client width.
void DrawSideBars(qim::cRenderBatch* batch, const std::shared_ptr<qim::cTexture>& texture);
