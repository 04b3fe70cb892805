#pragma once

// The sprite batch: all 2D drawing fills it with textured quads, nine-part
// frames, texts, lines and circle sectors, then flushes it; each run of
// consecutive vertices that share a texture is one draw call. Coordinates
// are virtual-screen units, y up; texture coordinates have v = 0 at the
// bottom row of the image.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math2d.h"
#include "engine/render.h"

namespace qim {

class cFont;
class cTexture;

// {x, y, width, height}, (x, y) the lower-left corner.
struct sRectF {
    float x;
    float y;
    float width;
    float height;
};

enum BlendMode : int32_t {
    BLEND_MODE_NONE = 0,
    BLEND_MODE_ALPHA = 1, // SRCALPHA, INVSRCALPHA
    BLEND_MODE_ADD = 2,   // ONE, ONE
};

class cRenderBatch {
public:
    static constexpr int kMaxVertices = 65536;
    static constexpr int kMaxRuns = 500;

    // Vertices [m_iFirst, m_iFirst + m_iCount) drawn with the texture. The
    // run keeps its texture alive until the batch is cleared, so a texture
    // replaced in the registry meanwhile is never drawn freed.
    struct cRun {
        std::shared_ptr<cTexture> m_pTexture; // null: untextured
        int32_t m_iFirst = 0;
        int32_t m_iCount = 0;
    };

    cRenderBatch();
    ~cRenderBatch();
    cRenderBatch(const cRenderBatch&) = delete;
    cRenderBatch& operator=(const cRenderBatch&) = delete;

    // Every drawing pass begins with it.
    void Clear();
    // n writable vertices in a run of the texture. When the runs or the
    // vertices run out, what the batch holds is drawn and it starts again,
    // so nothing is dropped; null only for n that can never fit.
    cVertex* Reserve(const std::shared_ptr<cTexture>& texture, int n);
    // Draws every run in order; the batch keeps its content.
    void Flush();

    void AddQuad(const std::shared_ptr<cTexture>& texture, const sRectF& uv, const sRectF& rect, uint32_t color);
    // The rectangle rounded down to whole units first.
    void AddQuadSnapped(const std::shared_ptr<cTexture>& texture, const sRectF& uv, const sRectF& rect, uint32_t color);
    // A nine-part frame: corners keep their size, edges and centre stretch.
    void AddFrame(const std::shared_ptr<cTexture>& texture, const sRectF& uv, const vec2& uvBorder, const sRectF& rect,
                  const vec2& border, bool drawCenter, uint32_t color);
    // One quad per character, pixel-snapped, from the pen position on the
    // baseline. A missing font draws nothing.
    void AddText(const cFont* font, const std::string& text, const vec2& pos, uint32_t color);
    // With colour codes: "^" and eight hex digits (RRGGBBAA) or one digit
    // opens a colour, "^^" returns to the one before. color holds the colour
    // to start with (white when null) and receives the one in effect at the end.
    void AddColoredText(const cFont* font, const std::string& text, const vec2& pos, uint32_t* color);
    // The font's "_" as a text cursor.
    void AddCaret(const cFont* font, const vec2& pos, uint32_t color);
    // Always untextured; the uv rectangle only fills the vertices.
    void AddLine(const sRectF& uv, const vec2& a, const vec2& b, float width, uint32_t color);
    // A fan of at least 3 segments from start to end (radians); the segments
    // added, 0 when they do not fit.
    int AddSector(const std::shared_ptr<cTexture>& texture, const sRectF& uv, const vec2& center, float radius,
                  int segments, float startAngle, float endAngle, uint32_t color);

    int GetRunCount() const { return m_iRunCount; }
    const cRun& GetRun(int i) const { return m_pRuns[i]; }
    const cVertex* GetVertices() const { return m_pVertices.get(); }
    // The vertices in use: the end of the last run.
    int GetVertexCount() const;
    // How often a full batch was drawn in the middle of a pass.
    int GetOverflowFlushes() const { return m_iOverflowFlushes; }

private:
    void OpenRun(const std::shared_ptr<cTexture>& texture);
    void DrawAndRestart();
    void AddGlyphs(const cFont* font, const std::string& text, const vec2& pos, uint32_t* color, bool colorCodes);

    std::unique_ptr<cVertex[]> m_pVertices;
    std::unique_ptr<cRun[]> m_pRuns;
    int m_iRunCount;
    int m_iOverflowFlushes;
};

} // namespace qim
