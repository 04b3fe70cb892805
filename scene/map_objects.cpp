// The level map's path, water and destroyed places, and its chain of points.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/sprite_lookup.h"
#include "engine/texture.h"
#include "scene/curve.h"
#include "scene/map_objects.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

// The top byte is the alpha, FF for opaque, as in the other colours here.
const uint32_t kEditorBoxColor = 0xFF004000u;
const qim::sRectF kWholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};
const int kMapPointLayer = 6;
// Added once per Update. A texture offset of 1.0 is one whole picture, so the water slides its
// full width in about 3000 updates.
const float kFlowStep = 0.00033333333f;
const int kDotsPerUnit = 5;

// Walks round the rectangle from its origin, along x first, so out[0] and out[2] are opposite
// corners. The caller supplies room for four.
void RectCorners(const qim::sRectF& r, vec2 out[4]) {
    out[0] = vec2{r.x, r.y};
    out[1] = vec2{r.x + r.width, r.y};
    out[2] = vec2{r.x + r.width, r.y + r.height};
    out[3] = vec2{r.x, r.y + r.height};
}

} // namespace

// --- the chain ----------------------------------------------------------------

cObject* FindLastMapPoint(const cBaseWidget& scene) {
    // A tag names the previous level, so the point that no tag names has no successor. With a, b
    // (tag a) and c (tag b), a and b are named and c is returned. If every point is named, as in a
    // closed ring, the result is null and the chain is empty.
    const ObjectList points = scene.FindObjectsByType(OBJECT_TYPE_MAP_POINT, kMapPointLayer);
    for (cObject* point : points) {
        // Such a point cannot be the end, yet its tag still counts when the others are tested,
        // because the list itself is not filtered.
        if (point->GetData() != 0)
            continue;
        const std::string name = point->GetName();
        const bool named = std::any_of(points.begin(), points.end(),
                                       [&name](const cObject* other) { return other->GetTag() == name; });
        if (!named)
            return point;
    }
    return nullptr;
}

cObject* FindPreviousMapPoint(const cBaseWidget& scene, const cObject& point) {
    const std::string tag = point.GetTag();
    if (tag.empty())
        return nullptr;
    // The search goes by name alone, so a level's name must be unique among the scene's objects
    // for the chain to hold.
    const ObjectList named = scene.FindObjectsByName(tag, -1);
    return named.empty() ? nullptr : named.front();
}

std::vector<cObject*> WalkMapChain(const cBaseWidget& scene) {
    std::vector<cObject*> chain;
    for (cObject* point = FindLastMapPoint(scene); point; point = FindPreviousMapPoint(scene, *point)) {
        // Without this test a loop would never end. If c leads to b, b to a and a back to b, the
        // chain stays c, b, a.
        if (std::find(chain.begin(), chain.end(), point) != chain.end())
            break;
        chain.push_back(point);
    }
    return chain;
}

// --- cMapPath -----------------------------------------------------------------------

cMapPath::cMapPath(cBaseWidget* owner) : cObject(owner) {}

int cMapPath::GetType() const { return OBJECT_TYPE_MAP_PATH; }

bool cMapPath::IsKindOf(int type) const { return type == OBJECT_TYPE_MAP_PATH || cObject::IsKindOf(type); }

void cMapPath::SetKind(const std::string& kind) {
    m_sKind = kind;
    // The kind is only stored; the dot picture is the same for every path. The animation is
    // stopped because Draw uses frame 0 alone.
    AddAnimation("base", "map_pt");
    StartAnimation("base", ANIMATION_STOPPED);
}

// Nothing moves here: the dots change only in BuildPath.
void cMapPath::Update() {}

void cMapPath::UpdateFrame(float) {}

// Takes a snapshot of the chain, so it must be called again after points have moved or their tags
// have changed. Without an owner the path ends up empty.
void cMapPath::BuildPath() {
    m_vDots.clear();
    if (!m_pOwner)
        return;
    const std::vector<cObject*> chain = WalkMapChain(*m_pOwner);
    // Signed on purpose: for an empty chain n - 1 must be -1, so that the loops below do not run.
    const int n = static_cast<int>(chain.size());
    curve_CatmullRomSpline<vec2> spline;
    spline.SetBoundaryMode(CURVE_EXTRAPOLATE);
    // The last level at time n - 1 down to the first at 0, so that the dots
    // from time 0 on run through every point.
    for (int k = 0; k < n; ++k)
        spline.AddKey(static_cast<float>(n - 1 - k), chain[static_cast<size_t>(k)]->GetPosition());
    // Three points give keys at 0, 1 and 2 and ten dots at 0, 0.2 up to 1.8. The last level's own
    // place at time 2 gets no dot, and a single point gives none at all.
    for (int i = 0; i < kDotsPerUnit * (n - 1); ++i)
        m_vDots.push_back(spline.Evaluate(static_cast<float>(i) / static_cast<float>(kDotsPerUnit)));
}

void cMapPath::Draw() {
    if (!m_pCurrentSet || !m_pCurrentSet->m_pTexture || m_vDots.empty())
        return;
    qim::cRenderBatch* batch = GetBatch();
    if (!batch || m_pCurrentSet->m_iFrameCount < 1 || !m_pCurrentSet->m_pFrames || !m_pCurrentSet->m_pPivots ||
        !m_pCurrentSet->m_pSizes)
        return;
    // All dots share one pivot, size and colour, so these are read once. Positions are floored to
    // whole pixels: a dot at 100.7 with pivot 8 starts at 92.
    const vec2& pivot = m_pCurrentSet->m_pPivots[0];
    const vec2& size = m_pCurrentSet->m_pSizes[0];
    const uint32_t color = GetColor();
    for (const vec2& dot : m_vDots)
        batch->AddQuad(m_pCurrentSet->m_pTexture, m_pCurrentSet->m_pFrames[0],
                       qim::sRectF{std::floor(dot.x - pivot.x), std::floor(dot.y - pivot.y), std::floor(size.x),
                                   std::floor(size.y)},
                       color);
}

void cMapPath::DrawEditor() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    // No texture is given, so the box is a plain colour. It marks the object's own position, not
    // the dots.
    batch->AddQuad(nullptr, kWholeTexture, GetRect(-1), kEditorBoxColor);
    const vec2 p = GetPosition();
    DrawTextCentered(batch, "Map Path", p.x, p.y);
}

// Centred on the position whatever the frame: at (200, 100) it spans 150 to 250 and 75 to 125. The
// dots may lie far outside it.
qim::sRectF cMapPath::GetRect(int) const {
    const vec2 p = GetPosition();
    return qim::sRectF{p.x - 50.0f, p.y - 25.0f, 100.0f, 50.0f};
}

void cMapPath::GetQuad(vec2 out[4], int) const { RectCorners(GetRect(-1), out); }

// --- cMapWater -----------------------------------------------------------------------

cMapWater::cMapWater(cBaseWidget* owner) : cObject(owner), m_fFlowTime(0.0f) {}

int cMapWater::GetType() const { return OBJECT_TYPE_MAP_WATER; }

bool cMapWater::IsKindOf(int type) const { return type == OBJECT_TYPE_MAP_WATER || cObject::IsKindOf(type); }

void cMapWater::SetKind(const std::string& kind) {
    m_sKind = kind;
    const char* const names[2] = {"map_water0", "map_water1"};
    for (int i = 0; i < 2; ++i) {
        m_apWater[i] = qim::FindTexture(names[i]);
        // A texture that is not found leaves its slot null, and Draw then skips that layer.
        if (!m_apWater[i])
            continue;
        m_apWater[i]->SetLoadWanted(true);
        if (IsOwnerInEditor())
            m_apWater[i]->Apply();
    }
}

void cMapWater::Update() {
    // A fixed step per call, so the speed of the water follows the update rate.
    m_fFlowTime += kFlowStep;
    if (m_fFlowTime >= FLT_MAX)
        m_fFlowTime = 0.0f;
}

void cMapWater::Draw() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    const qim::sRectF r = GetRect(-1);
    // The layers slide in opposite directions along x and wobble by a hundredth of the picture,
    // about 2.6 pixels. One wobble takes some 171 updates for the first and 269 for the second, so
    // they do not move in step.
    const float t = m_fFlowTime;
    // The textures repeat: they keep the wrapping address mode.
    if (m_apWater[0])
        batch->AddQuad(m_apWater[0], qim::sRectF{t, 0.01f * std::sin(110.0f * t), 1.0f, 1.0f}, r, 0x3FFFFFFFu);
    if (m_apWater[1])
        batch->AddQuad(m_apWater[1], qim::sRectF{-t, 0.01f * std::cos(70.0f * t), 1.0f, 1.0f}, r, 0x7FFFFFFFu);
}

qim::sRectF cMapWater::GetRect(int) const {
    const vec2 p = GetPosition();
    return qim::sRectF{p.x - 128.0f, p.y - 128.0f, 256.0f, 256.0f};
}

void cMapWater::GetQuad(vec2 out[4], int) const { RectCorners(GetRect(-1), out); }

// --- cMapDestr -----------------------------------------------------------------------

cMapDestr::cMapDestr(cBaseWidget* owner) : cObject(owner) {}

int cMapDestr::GetType() const { return OBJECT_TYPE_MAP_DESTR; }

bool cMapDestr::IsKindOf(int type) const { return type == OBJECT_TYPE_MAP_DESTR || cObject::IsKindOf(type); }

void cMapDestr::SetKind(const std::string& kind) {
    m_sKind = kind;
    AddAnimation("base", kind);
    // Stopped, so that the frame changes only through the state messages below.
    StartAnimation("base", ANIMATION_STOPPED);
}

int cMapDestr::OnMessage(int code, intptr_t param) {
    // Must come before the cast: only for this message is param read as a pointer to integers, the
    // second being the new state.
    if (code != OBJECT_MSG_STATE_CHANGED)
        return 0;
    switch (reinterpret_cast<const int32_t*>(param)[1]) {
    case 0:
        // The fade time is set ahead of the frame in each case, and reset to 0 here and in state 2
        // so that the two seconds of state 1 do not linger.
        SetFadeTime(0.0f);
        SetFrame(0);
        break;
    case 1:
        // The restoration shows as a two-second cross-fade.
        SetFadeTime(2.0f);
        SetFrame(1);
        break;
    case 2:
        SetFadeTime(0.0f);
        SetFrame(1);
        break;
    default:
        break;
    }
    return 0;
}

// The constructors look up no pictures; that happens in SetKind, which has to follow.
cObject* NewMapObject(cBaseWidget* owner, int32_t type) {
    switch (type) {
    case OBJECT_TYPE_MAP_POINT:
        return new cMapPoint(owner);
    case OBJECT_TYPE_MAP_PATH:
        return new cMapPath(owner);
    case OBJECT_TYPE_MAP_DESTR:
        return new cMapDestr(owner);
    case OBJECT_TYPE_MAP_WATER:
        return new cMapWater(owner);
    default:
        return nullptr;
    }
}
