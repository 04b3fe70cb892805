#pragma once

// Sprite-atlas records: one per sprite name, filled by the companion script
// that lies beside a texture. A record lists the sprite's frames (texture
// rectangle, pivot and size of each), its frame rate, a bound polygon and
// colour-keyed hot points.
//
// The frame set, the polygon and the hot points are each kept in a block
// that is never changed once made: filling a record again makes new blocks.
// Views (SpriteInfoEx) share the blocks they point into, so neither a record
// replaced by a script that runs again nor a record filled again can free
// what a view still reads.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math2d.h"
#include "engine/render_batch.h"

namespace qim {
class cTexture;
}

// One row of a script's frame table: pivot, texture rectangle (u, v from the
// bottom-left of the image, cu, cv its size) and drawn size.
struct sFrameNode {
    float dx = 0.0f, dy = 0.0f;
    float u = 0.0f, v = 0.0f, cu = 0.0f, cv = 0.0f;
    float w = 0.0f, h = 0.0f;
};

class cTextureInfoEx {
public:
    struct sFrameSet {
        std::vector<qim::sRectF> m_vRects; // u, v, width, height
        std::vector<qim::vec2> m_vPivots;  // placed on the sprite's position
        std::vector<qim::vec2> m_vSizes;   // width, height in units
    };
    struct sPointSet {
        std::vector<uint32_t> m_vIds; // 0xFFrrggbb
        std::vector<qim::vec2> m_vPoints;
    };

    // Only the name; everything else empty or zero.
    explicit cTextureInfoEx(const std::string& name);
    cTextureInfoEx(const cTextureInfoEx&) = delete;
    cTextureInfoEx& operator=(const cTextureInfoEx&) = delete;

    // The frame count: count nodes in order (none for a negative count).
    int SetFrames(float fps, const sFrameNode* nodes, int count);
    // Fewer than 3 points leave no polygon and give 0; otherwise the points,
    // closed by repeating the first when the last differs, and their count.
    int SetBounds(const qim::vec2* points, int count);
    // The count: ids and points in pairs (none for a negative count).
    int SetPoints(const uint32_t* ids, const qim::vec2* points, int count);

    const std::string& GetName() const { return m_sName; }
    const std::shared_ptr<qim::cTexture>& GetTexture() const { return m_pTexture; }
    void SetTexture(const std::shared_ptr<qim::cTexture>& texture) { m_pTexture = texture; }
    float GetFps() const { return m_fFps; }

    const std::vector<qim::sRectF>& GetFrames() const { return m_pFrames->m_vRects; }
    const std::vector<qim::vec2>& GetPivots() const { return m_pFrames->m_vPivots; }
    const std::vector<qim::vec2>& GetSizes() const { return m_pFrames->m_vSizes; }
    const std::vector<qim::vec2>& GetBounds() const { return *m_pBounds; }
    const std::vector<uint32_t>& GetHotPointIds() const { return m_pPoints->m_vIds; }
    const std::vector<qim::vec2>& GetHotPoints() const { return m_pPoints->m_vPoints; }

    // The current blocks, for views that must outlive a refill.
    const std::shared_ptr<const sFrameSet>& GetFrameSet() const { return m_pFrames; }
    const std::shared_ptr<const std::vector<qim::vec2>>& GetBoundSet() const { return m_pBounds; }
    const std::shared_ptr<const sPointSet>& GetPointSet() const { return m_pPoints; }

private:
    std::string m_sName;
    std::shared_ptr<qim::cTexture> m_pTexture; // null until frames name one
    float m_fFps;
    std::shared_ptr<const sFrameSet> m_pFrames;              // never null
    std::shared_ptr<const std::vector<qim::vec2>> m_pBounds; // never null
    std::shared_ptr<const sPointSet> m_pPoints;              // never null
};

typedef std::shared_ptr<cTextureInfoEx> cTextureInfoExPtr;
typedef std::map<std::string, cTextureInfoExPtr> TextureInfoRegistry;

// The sprite-atlas registry, by sprite name. Changed only through the
// functions below, which keep the set of live records that script handles
// are checked against.
const TextureInfoRegistry& GetTextureInfoRegistry();
// A new record under the name; one already there is replaced and lives on
// while other holders still share it.
cTextureInfoExPtr CreateTextureInfoEx(const std::string& name);
// Null for an unknown name; never adds an entry.
cTextureInfoExPtr FindTextureInfoEx(const std::string& name);
// Whether the pointer is a record the registry holds (for script handles).
bool IsRegisteredTextureInfoEx(const void* record);
void ClearTextureInfoRegistry();
