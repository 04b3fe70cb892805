/*
 * Stores sprite records by name and fills them with frames, bounds and hot points. Each fill
 * builds a new block and then swaps the pointer, so a view goes on reading the old one. The
 * registry map and the set of live addresses must change together: creating and clearing update
 * both, while a handle check reads only the set.
 */
#include "app/texture_info.h"

#include <unordered_set>

#include "engine/texture.h"

using qim::vec2;

namespace {

TextureInfoRegistry& Registry() {
    static TextureInfoRegistry registry;
    return registry;
}

// The records the registry holds, so that a handle is checked in one step.
std::unordered_set<const void*>& LiveRecords() {
    static std::unordered_set<const void*> live;
    return live;
}

} // namespace

// The blocks start empty rather than null, because the getters dereference them without a check.
cTextureInfoEx::cTextureInfoEx(const std::string& name)
    : m_sName(name),
      m_fFps(0.0f),
      m_pFrames(std::make_shared<const sFrameSet>()),
      m_pBounds(std::make_shared<const std::vector<vec2>>()),
      m_pPoints(std::make_shared<const sPointSet>()) {}

int cTextureInfoEx::SetFrames(float fps, const sFrameNode* nodes, int count) {
    // Unusable input still replaces the earlier frames, with an empty set.
    if (!nodes || count < 0)
        count = 0;
    std::shared_ptr<sFrameSet> frames = std::make_shared<sFrameSet>();
    frames->m_vRects.resize(count);
    frames->m_vPivots.resize(count);
    frames->m_vSizes.resize(count);
    for (int i = 0; i < count; ++i) {
        const sFrameNode& n = nodes[i];
        frames->m_vRects[i] = qim::sRectF{n.u, n.v, n.cu, n.cv};
        frames->m_vPivots[i] = vec2{n.dx, n.dy};
        frames->m_vSizes[i] = vec2{n.w, n.h};
    }
    m_pFrames = frames;
    m_fFps = fps;
    return count;
}

int cTextureInfoEx::SetBounds(const vec2* points, int count) {
    std::shared_ptr<std::vector<vec2>> bounds = std::make_shared<std::vector<vec2>>();
    if (points && count >= 3) {
        bounds->assign(points, points + count);
        // Corners A, B, C become A, B, C, A and give 4; A, B, C, A is already closed and also
        // gives 4. The comparison is exact, so a nearly equal last point still gets a closing one.
        const vec2& first = points[0];
        const vec2& last = points[count - 1];
        if (last.x != first.x || last.y != first.y)
            bounds->push_back(first);
    }
    m_pBounds = bounds;
    return static_cast<int>(bounds->size());
}

int cTextureInfoEx::SetPoints(const uint32_t* ids, const vec2* points, int count) {
    if (!ids || !points || count < 0)
        count = 0;
    std::shared_ptr<sPointSet> set = std::make_shared<sPointSet>();
    set->m_vIds.assign(ids, ids + count);
    set->m_vPoints.assign(points, points + count);
    m_pPoints = set;
    return count;
}

const TextureInfoRegistry& GetTextureInfoRegistry() { return Registry(); }

cTextureInfoExPtr CreateTextureInfoEx(const std::string& name) {
    cTextureInfoExPtr record = std::make_shared<cTextureInfoEx>(name);
    // Indexing adds a null entry for a new name, hence the test. The old address must leave the
    // set before the assignment, after which entry.get() is already the new record.
    cTextureInfoExPtr& entry = Registry()[name];
    if (entry)
        LiveRecords().erase(entry.get());
    entry = record;
    LiveRecords().insert(record.get());
    return record;
}

cTextureInfoExPtr FindTextureInfoEx(const std::string& name) {
    const TextureInfoRegistry& registry = Registry();
    TextureInfoRegistry::const_iterator it = registry.find(name);
    return it == registry.end() ? cTextureInfoExPtr() : it->second;
}

// The address is only looked up and not read through, so a handle to a destroyed record can be
// asked about.
bool IsRegisteredTextureInfoEx(const void* record) { return record && LiveRecords().count(record) != 0; }

void ClearTextureInfoRegistry() {
    // Records shared elsewhere live on, but their handles no longer pass the check.
    Registry().clear();
    LiveRecords().clear();
}
