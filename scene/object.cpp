/*
 * Implements the shared behaviour of scene objects: the saved fields, the current sprite set with
 * its frame counter, the geometry derived from them and the links to marker nodes. AddAnimation
 * fills the map of sets, StartAnimation or SetAnimation picks one, and Update advances the counter
 * by fixed steps. Update, StartAnimation and SetFrame keep a snapshot of the outgoing frame and
 * refill the fade timer, which UpdateFrame runs down. A set has to be added before it is started,
 * because an unknown name leaves the object without one.
 */
#include "scene/object.h"

#include <algorithm>
#include <cmath>

#include "engine/texture.h"
#include "scene/node.h"
#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

vec2 Add(const vec2& a, const vec2& b) { return vec2{a.x + b.x, a.y + b.y}; }
vec2 Sub(const vec2& a, const vec2& b) { return vec2{a.x - b.x, a.y - b.y}; }

// Modes outside this range are stored by the callers as they are, without resetting the counter.
bool IsPlayModeWithReset(int mode) { return mode >= ANIMATION_STOPPED && mode <= ANIMATION_PING_PONG; }

// Scaled about the origin (unless the scale is 1, 1), turned (unless the
// angle is 0), then moved.
void PlaceCorners(vec2 c[4], const vec2& scale, float angle, const vec2& position) {
    // Scaling has to come before turning: with unequal factors the other order would skew the
    // frame instead of stretching it along its own axes.
    if (scale.x != 1.0f || scale.y != 1.0f) {
        for (int i = 0; i < 4; ++i)
            c[i] = vec2{c[i].x * scale.x, c[i].y * scale.y};
    }
    if (angle != 0.0f) {
        const float cs = std::cos(angle);
        const float sn = std::sin(angle);
        for (int i = 0; i < 4; ++i)
            c[i] = vec2{c[i].x * cs - c[i].y * sn, c[i].y * cs + c[i].x * sn};
    }
    for (int i = 0; i < 4; ++i)
        c[i] = Add(c[i], position);
}

// Corners relative to the pivot, in ring order from the smallest x and y. Pivot (10, 20) and size
// (30, 40) give (-10, -20), (20, -20), (20, 20), (-10, 20).
void FrameCorners(vec2 c[4], const vec2& pivot, const vec2& size) {
    c[0] = vec2{-pivot.x, -pivot.y};
    c[1] = vec2{size.x - pivot.x, -pivot.y};
    c[2] = vec2{size.x - pivot.x, size.y - pivot.y};
    c[3] = vec2{-pivot.x, size.y - pivot.y};
}

void ZeroQuad(vec2 out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = vec2{0.0f, 0.0f};
}

// The frame's texture rectangle with the source offset and scale applied.
sRectF SourceRect(const sRectF& frame, const vec2& offset, const vec2& scale) {
    // Only the sampled part of the texture changes; the drawn size comes from the set's sizes.
    // Frame (0.25, 0, 0.25, 0.5) with offset (0.1, 0) and scale (2, 1) samples (0.35, 0, 0.5,
    // 0.5).
    return sRectF{frame.x + offset.x, frame.y + offset.y, frame.width * scale.x, frame.height * scale.y};
}

struct sTypeName {
    int m_iType;
    const char* m_sName;
};

// The numbers have gaps, so the table is searched by value and not indexed. They have to agree
// with ObjectTypeId, which nothing here checks.
const sTypeName kTypeNames[] = {
    {1, "cObject"},
    {2, "cDecor"},
    {3, "cNode"},
    {4, "cBack"},
    {5, "cParticlesDecor"},
    {6, "cFlyDecor"},
    {10, "cGameObject"},
    {13, "cHighlight"},
    {15, "cComicsFrame"},
    {16, "cComicsText"},
    {18, "cRoad"},
    {101, "cBuild"},
    {102, "cBarrier"},
    {103, "cMan"},
    {104, "cWorker"},
    {105, "cAnimal"},
    {108, "cItem"},
    {109, "cPerson"},
    {110, "cWorkerBase"},
    {111, "cHelicopter"},
    {112, "cHeliport"},
    {113, "cBoat"},
    {114, "cSeaport"},
    {116, "cMedic"},
    {117, "cHospital"},
    {118, "cTerminal"},
    {119, "cTrain"},
    {121, "cMarauder"},
    {122, "cDen"},
    {123, "cCop"},
    {124, "cPoliceStation"},
    {125, "cFirefighter"},
    {126, "cFireStation"},
    {128, "cTap"},
    {132, "cCrowd"},
    {134, "cMedicPlacePlane"},
    {135, "cMapPoint"},
    {136, "cMapPath"},
    {138, "cMapDestr"},
    {140, "cBonfire"},
    {141, "cPlane"},
    {142, "cDeliverPlacePlane"},
    {144, "cGenerator"},
    {146, "cBuildPlace"},
    {147, "cBonus"},
    {148, "cMapWater"},
    {149, "cFinishBase"},
    {150, "cBeacon"},
    {151, "cDirtyWater"},
    {152, "cTrigger"},
    {153, "cOffroad"},
    {154, "cGarage"},
    {155, "cKennel"},
    {156, "cRescueDog"},
    {157, "cGoaf"},
    {158, "cCrane"},
    {159, "cCraneBase"},
    {160, "cSnake"},
    {161, "cLift"},
    {162, "cLiftbase"},
    {163, "cCollectible"},
    {164, "cTransformator"},
    {165, "cLighthouse"},
    {166, "cBatsflock"},
    {167, "cAirport"},
};

} // namespace

const char* GetObjectTypeName(int type) {
    for (const sTypeName& entry : kTypeNames)
        if (entry.m_iType == type)
            return entry.m_sName;
    return "";
}

// Fading can only lower the opacity. For 0x80FFFFFF the own alpha is 128 / 255, about 0.502: alpha
// 0.6 returns the colour unchanged, while 0.25 gives 63.75, cut to 63, and so 0x3FFFFFFF. A
// negative alpha ends as 0.
uint32_t FadeColor(uint32_t color, float alpha) {
    const uint32_t own = color >> 24;
    if (alpha >= static_cast<float>(own) / 255.0f)
        return color;
    int a = qim::TruncToInt(alpha * 255.0f);
    a = a < 0 ? 0 : (a > 255 ? 255 : a);
    return (color & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
}

// The order of the fields is the format. Read has to take them in the same order, since nothing in
// the stream marks where a field begins.
void ObjectRecord::Write(qim::cByteStream& stream) const {
    stream.WriteInt(m_iLayer);
    stream.WriteString(m_sName);
    stream.WriteString(m_sKind);
    stream.WriteString(m_sTag);
    stream.WriteInt(m_iData);
    stream.WriteFloat(&m_fX);
    stream.WriteFloat(&m_fY);
    stream.WriteFloat(&m_fAngle);
    stream.WriteFloat(&m_fScaleX);
    stream.WriteFloat(&m_fScaleY);
}

void ObjectRecord::Read(qim::cByteStream& stream) {
    m_iLayer = stream.ReadInt();
    m_sName = stream.ReadString();
    m_sKind = stream.ReadString();
    m_sTag = stream.ReadString();
    m_iData = stream.ReadInt();
    stream.ReadFloat(&m_fX);
    stream.ReadFloat(&m_fY);
    stream.ReadFloat(&m_fAngle);
    stream.ReadFloat(&m_fScaleX);
    stream.ReadFloat(&m_fScaleY);
}

void DrawState::GetQuad(vec2 out[4]) const {
    FrameCorners(out, m_Pivot, m_Size);
    PlaceCorners(out, m_Scale, m_fAngle, m_Position);
}

// State -1 makes a first SetState(0) count as a change. A zero fade time means no cross-fade until
// SetFadeTime is called, and a zero colour mask means the object takes the scene's colour
// entirely.
cObject::cObject(cBaseWidget* owner)
    : m_pOwner(owner),
      m_iLayer(OBJECT_LAYER_LAST),
      m_iId(0),
      m_iData(0),
      m_iState(-1),
      m_Position{0.0f, 0.0f},
      m_fAngle(0.0f),
      m_Scale{1.0f, 1.0f},
      m_SourceScale{1.0f, 1.0f},
      m_DrawOffset{0.0f, 0.0f},
      m_SourceOffset{0.0f, 0.0f},
      m_pCurrentSet(nullptr),
      m_fFadeTime(0.0f),
      m_fFadeTimer(0.0f),
      m_uColor(0xFFFFFFFFu),
      m_uColorMask(0),
      m_fHighlight(0.0f) {
    m_vChildren.reserve(4);
}

cObject::~cObject() {
    // A node that outlives its parent must not keep pointing at it.
    for (cNode* child : m_vChildren)
        if (child->GetParent() == this)
            child->SetParent(nullptr);
}

// --- stepping -------------------------------------------------------------

void cObject::Update() {
    // Taken before Advance, because afterwards the counter already names the new frame and the
    // outgoing one could not be captured.
    const DrawState before = GetDrawState();
    const int modeBefore = m_Animation.m_iMode;
    const int steps = m_Animation.Advance(GetAnimationSpeed() * kTickSeconds);
    if (steps > 0) {
        m_fFadeTimer = m_fFadeTime;
        m_PrevDrawState = before;
    }
    // Sent last, so a handler may start another animation without this step overwriting it. The
    // mode from before the step is passed because the counter already says stopped.
    if (modeBefore != ANIMATION_STOPPED && m_Animation.m_iMode == ANIMATION_STOPPED)
        OnMessage(OBJECT_MSG_ANIMATION_ENDED, modeBefore);
}

void cObject::UpdateFrame(float dt) {
    m_fFadeTimer -= dt;
    if (m_fFadeTimer < 0.0f)
        m_fFadeTimer = 0.0f;
}

// --- messages and plain fields ---------------------------------------------

int cObject::OnMessage(int, intptr_t) { return 0; }

int cObject::GetType() const { return OBJECT_TYPE_OBJECT; }

bool cObject::IsKindOf(int type) const { return type == OBJECT_TYPE_OBJECT; }

void cObject::SetName(const std::string& name) { m_sName = name; }
std::string cObject::GetName() const { return m_sName; }
void cObject::SetKind(const std::string& kind) { m_sKind = kind; }
std::string cObject::GetKind() const { return m_sKind; }
void cObject::SetTag(const std::string& tag) { m_sTag = tag; }
std::string cObject::GetTag() const { return m_sTag; }
void cObject::SetData(int data) { m_iData = data; }
int cObject::GetData() const { return m_iData; }

// The handler runs while GetState still answers the old state. The pair lives on the stack, so a
// handler must copy the values if it needs them after returning. A reply of 0 stores the new state
// over anything the handler set itself.
void cObject::SetState(int state) {
    if (state == m_iState)
        return;
    const int32_t change[2] = {m_iState, state};
    if (OnMessage(OBJECT_MSG_STATE_CHANGED, reinterpret_cast<intptr_t>(change)) == 0)
        m_iState = state;
}

int cObject::GetState() const { return m_iState; }

bool cObject::Load(qim::cByteStream& stream, int) {
    ObjectRecord record;
    record.Read(stream);
    // With an owner the layer goes through it, so that its per-layer lists agree with m_iLayer.
    // Without one the value is clamped here: 12 becomes 9 and -3 becomes 0.
    if (m_pOwner)
        m_pOwner->SetObjectLayer(this, record.m_iLayer);
    else
        m_iLayer = std::min(std::max(record.m_iLayer, static_cast<int32_t>(OBJECT_LAYER_FIRST)),
                            static_cast<int32_t>(OBJECT_LAYER_LAST));
    m_sName = record.m_sName;
    m_sTag = record.m_sTag;
    m_iData = record.m_iData;
    // Written directly and not through SetPosition, so loading moves no children, even in the
    // editor.
    m_Position = vec2{record.m_fX, record.m_fY};
    m_fAngle = record.m_fAngle;
    m_Scale = vec2{record.m_fScaleX, record.m_fScaleY};
    // Comes last because SetKind is virtual: an override that builds its sprites from the kind
    // already finds the loaded name, tag, data and placement.
    SetKind(record.m_sKind);
    return true;
}

// Reads the stored fields and not the virtual getters, so a subclass that computes its position or
// kind still saves the plain values that Load puts back.
bool cObject::Save(qim::cByteStream& stream) {
    ObjectRecord record;
    record.m_iLayer = m_iLayer;
    record.m_sName = m_sName;
    record.m_sKind = m_sKind;
    record.m_sTag = m_sTag;
    record.m_iData = m_iData;
    record.m_fX = m_Position.x;
    record.m_fY = m_Position.y;
    record.m_fAngle = m_fAngle;
    record.m_fScaleX = m_Scale.x;
    record.m_fScaleY = m_Scale.y;
    record.Write(stream);
    return true;
}

// --- animation sets -------------------------------------------------------

bool cObject::AddAnimation(const std::string& name, const std::string& sprite) {
    SpriteInfoEx info = GetSpriteInfoEx(sprite, true);
    qim::cTexture* texture = info.m_pTexture.get();
    // Leaving before the map is touched keeps a set already registered under this name.
    if (!texture)
        return false;
    // A texture made from memory needs no load request; for the others the request is made once.
    if (!texture->IsFromMemory()) {
        if (!texture->IsLoadWanted())
            texture->SetLoadWanted(true);
        // The editor shows what it places at once.
        if (IsOwnerInEditor())
            texture->Apply();
    }
    // Assigning into an existing node keeps the current set's pointer valid.
    SpriteInfoEx& set = m_Animations[name];
    set = std::move(info);
    if (m_pCurrentSet == &set) {
        // The current set was replaced: the counter follows its frames, so it
        // never names a frame the set lacks.
        m_Animation.m_iFrameCount = set.m_iFrameCount;
        m_Animation.m_fRate = set.m_fFps;
        m_Animation.m_fFrameTime = 1.0f / set.m_fFps;
        // A counter at frame 7 moves to 4 when the new set has 5 frames. The play mode is kept, so
        // a running animation continues in the new set.
        m_Animation.m_iFrame = std::max(0, std::min(m_Animation.m_iFrame, set.m_iFrameCount - 1));
    }
    return true;
}

// Has to run before the set or frame changes, since it captures whatever is current. The snapshot
// shares ownership of the texture, so the outgoing frame can still be drawn after its set is
// replaced.
void cObject::BeginFade() {
    m_fFadeTimer = m_fFadeTime;
    m_PrevDrawState = GetDrawState();
}

void cObject::StartAnimation(const std::string& name, int mode) {
    BeginFade();
    auto it = m_Animations.find(name);
    if (it == m_Animations.end()) {
        // The pointer, the name and the counter are cleared together; a counter left with old
        // values would describe a set that is no longer current.
        m_pCurrentSet = nullptr;
        m_sAnimationName.clear();
        m_Animation.Clear();
        m_Animation.Reset(true, ANIMATION_STOPPED);
        return;
    }
    const SpriteInfoEx& set = it->second;
    m_pCurrentSet = &set;
    // Copied from the map's key, which stays valid for as long as the set does.
    m_sAnimationName = it->first;
    m_Animation.m_iFrame = 0;
    m_Animation.m_iFrameCount = set.m_iFrameCount;
    m_Animation.m_fRate = set.m_fFps;
    m_Animation.m_fFrameTime = 1.0f / set.m_fFps;
    m_Animation.m_fAccumulator = 0.0f;
    m_Animation.m_iDirection = 1;
    m_Animation.m_iMode = mode;
    // The frame count, rate and direction are already those of the new set when Reset applies the
    // mode.
    if (IsPlayModeWithReset(mode))
        m_Animation.Reset(true, mode);
}

void cObject::SetAnimation(const std::string& name) {
    auto it = m_Animations.find(name);
    if (it == m_Animations.end()) {
        StartAnimation(name, ANIMATION_STOPPED);
        return;
    }
    // Saved first because StartAnimation rewinds the counter and stops it.
    const int oldMode = m_Animation.m_iMode;
    const int oldFrame = m_Animation.m_iFrame;
    StartAnimation(it->first, ANIMATION_STOPPED);
    if (oldFrame > 0) {
        const int last = m_Animation.m_iFrameCount - 1;
        // Frame 7 carried into a set of 5 frames becomes 4, the last one. Frame 0 needs no
        // carrying.
        m_Animation.m_iFrame = std::max(0, std::min(oldFrame, last));
    }
    m_Animation.m_iMode = oldMode;
    // Passing false applies the mode without restarting, which would lose the frame just carried
    // over.
    if (IsPlayModeWithReset(oldMode))
        m_Animation.Reset(false, oldMode);
}

const SpriteInfoEx* cObject::GetAnimationSet() const { return m_pCurrentSet; }

std::string cObject::GetAnimationName() const { return m_sAnimationName; }

void cObject::SetPlayMode(int mode, bool restart) {
    m_Animation.m_iMode = mode;
    if (IsPlayModeWithReset(mode))
        m_Animation.Reset(restart, mode);
}

int cObject::GetPlayMode() const { return m_Animation.m_iMode; }

bool cObject::IsStopped() const { return m_Animation.m_iMode == ANIMATION_STOPPED; }

bool cObject::IsLooping() const {
    const int mode = m_Animation.m_iMode;
    return mode == ANIMATION_LOOP || mode == ANIMATION_LOOP_BACKWARD || mode == ANIMATION_PING_PONG;
}

float cObject::GetAnimationSpeed() const { return 1.0f; }

void cObject::SetFadeTime(float seconds) { m_fFadeTime = seconds; }

float cObject::GetFadeTime() const { return m_fFadeTime; }

int cObject::GetFrameCount() const { return m_pCurrentSet ? m_pCurrentSet->m_iFrameCount : 0; }

// Asking for the frame already current changes nothing, not even the play mode. Otherwise frame 9
// in a set of 4 frames becomes 3, and without a set the limit of -1 is raised to 0.
void cObject::SetFrame(int frame) {
    if (frame == m_Animation.m_iFrame)
        return;
    BeginFade();
    m_Animation.m_iMode = ANIMATION_STOPPED;
    m_Animation.Reset(true, ANIMATION_STOPPED);
    if (frame >= 1)
        m_Animation.m_iFrame = std::max(0, std::min(frame, GetFrameCount() - 1));
}

int cObject::GetFrame() const { return m_Animation.m_iFrame; }

// --- colour ---------------------------------------------------------------

void cObject::SetColor(uint32_t color, uint32_t mask) {
    m_uColor = color;
    m_uColorMask = mask;
}

// Own colour 0x80FFFFFF with mask 0xFF000000 over scene colour 0xFF336699 gives 0x80336699: the
// object's alpha with the scene's tint. Without an owner the scene counts as opaque white.
uint32_t cObject::GetColor() const {
    const uint32_t scene = m_pOwner ? m_pOwner->GetColor() : 0xFFFFFFFFu;
    return (m_uColor & m_uColorMask) | (scene & ~m_uColorMask);
}

void cObject::SetHighlight(float highlight) { m_fHighlight = highlight; }

float cObject::GetHighlight() const { return m_fHighlight; }

// --- geometry -------------------------------------------------------------

qim::vec2 cObject::GetPosition() const { return m_Position; }

qim::vec2 cObject::GetSortPoint() const { return GetPosition(); }

// A result of 0 or more guarantees a current set and its frame rectangles, but not its sizes or
// pivots; callers test those separately.
int cObject::ValidFrame(int frame) const {
    if (!m_pCurrentSet)
        return -1;
    const int k = frame < 0 ? m_Animation.m_iFrame : frame;
    if (k < 0 || k >= m_pCurrentSet->m_iFrameCount || !m_pCurrentSet->m_pFrames)
        return -1;
    return k;
}

// Position (100, 50), pivot (10, 20) and size (30, 40) give (90, 30, 30, 40). Scale, angle and
// draw offset are left out; GetQuad includes them.
sRectF cObject::GetRect(int frame) const {
    const vec2 position = GetPosition();
    if (!m_pCurrentSet)
        return sRectF{position.x, position.y, 0.0f, 0.0f};
    const int k = ValidFrame(frame);
    if (k < 0 || !m_pCurrentSet->m_pSizes || !m_pCurrentSet->m_pPivots)
        return sRectF{0.0f, 0.0f, 0.0f, 0.0f};
    const vec2& pivot = m_pCurrentSet->m_pPivots[k];
    const vec2& size = m_pCurrentSet->m_pSizes[k];
    return sRectF{position.x - pivot.x, position.y - pivot.y, size.x, size.y};
}

float cObject::GetAngle() const { return m_fAngle; }

void cObject::SetScale(const vec2& scale) { m_Scale = scale; }

qim::vec2 cObject::GetScale() const { return m_Scale; }

void cObject::GetQuad(vec2 out[4], int frame) const {
    const int k = ValidFrame(frame);
    // The test of k comes first because -1 may mean there is no current set, and the set is
    // dereferenced right after it.
    if (k < 0 || !m_pCurrentSet->m_pSizes || !m_pCurrentSet->m_pPivots) {
        ZeroQuad(out);
        return;
    }
    FrameCorners(out, m_pCurrentSet->m_pPivots[k], m_pCurrentSet->m_pSizes[k]);
    PlaceCorners(out, m_Scale, m_fAngle, Add(GetPosition(), m_DrawOffset));
}

int cObject::HitTest(const vec2&) const { return 0; }

// Without a valid frame the texture stays null and the sizes zero, but position, angle and scale
// are still filled in. Pivots and sizes are optional here and keep their zero defaults when the
// set has none.
DrawState cObject::GetDrawState() const {
    DrawState state;
    const int k = ValidFrame(-1);
    if (k >= 0) {
        const SpriteInfoEx& set = *m_pCurrentSet;
        state.m_pTexture = set.m_pTexture;
        state.m_Source = SourceRect(set.m_pFrames[k], m_SourceOffset, m_SourceScale);
        if (set.m_pPivots)
            state.m_Pivot = set.m_pPivots[k];
        if (set.m_pSizes)
            state.m_Size = set.m_pSizes[k];
    }
    state.m_Position = Add(GetPosition(), m_DrawOffset);
    state.m_fAngle = m_fAngle;
    state.m_Scale = m_Scale;
    return state;
}

// Points belong to the whole set, so the current frame plays no part. The offsets are added to the
// bare position: scale, angle and draw offset do not move a hot point.
std::vector<vec2> cObject::GetHotPoints(uint32_t id) const {
    std::vector<vec2> points;
    if (!m_pCurrentSet || !m_pCurrentSet->m_pPointIds || !m_pCurrentSet->m_pPoints)
        return points;
    const vec2 position = GetPosition();
    for (int i = 0; i < m_pCurrentSet->m_iPointCount; ++i)
        if (m_pCurrentSet->m_pPointIds[i] == id)
            points.push_back(Add(position, m_pCurrentSet->m_pPoints[i]));
    return points;
}

// Needs only the ids, so it can answer true for a set without point coordinates, where
// GetHotPoints returns an empty list.
bool cObject::HasHotPoint(uint32_t id) const {
    if (!m_pCurrentSet || !m_pCurrentSet->m_pPointIds)
        return false;
    for (int i = 0; i < m_pCurrentSet->m_iPointCount; ++i)
        if (m_pCurrentSet->m_pPointIds[i] == id)
            return true;
    return false;
}

void cObject::SetPosition(const vec2& position) {
    const vec2 old = m_Position;
    m_Position = position;
    // In the editor marker nodes follow the object the designer drags.
    if (IsOwnerInEditor()) {
        const vec2 delta = Sub(position, old);
        // Children get the distance moved and not the new position, which keeps their spacing: an
        // object dragged from (10, 10) to (15, 12) moves each node by (5, 2). MoveBy leads back
        // into SetPosition, so nodes hanging below nodes follow too.
        for (size_t i = 0; i < m_vChildren.size(); ++i)
            m_vChildren[i]->MoveBy(delta);
    }
}

// Goes through the virtual SetPosition, so an override of that also sees relative moves. The
// starting point is the stored m_Position, not GetPosition.
void cObject::MoveBy(const vec2& delta) { SetPosition(Add(m_Position, delta)); }

void cObject::SetAngle(float angle) { m_fAngle = angle; }

void cObject::SetSourceScale(const vec2& scale) { m_SourceScale = scale; }

void cObject::SetDrawOffset(const vec2& offset) { m_DrawOffset = offset; }

void cObject::SetSourceOffset(const vec2& offset) { m_SourceOffset = offset; }

bool cObject::IsAvailable() const { return true; }

// --- children -------------------------------------------------------------

// A node is listed by exactly the object its parent pointer names, so that
// neither side can be left pointing at the other once it is deleted.
void cObject::AttachChild(cNode* node) {
    if (!node)
        return;
    // A node never hangs below itself (a file's node whose data names itself
    // or one of its own children): moving it in the editor would move it
    // again without end.
    for (const cObject* above = this; above;) {
        // The walk climbs from this object through the parents. Meeting the node on the way means
        // attaching it would close a loop, so the call leaves everything as it was.
        if (above == node)
            return;
        // Only nodes have a parent, so the climb ends at the first object that is not one, or at a
        // node without a parent.
        const cNode* link = dynamic_cast<const cNode*>(above);
        above = link ? link->GetParent() : nullptr;
    }
    cObject* parent = node->GetParent();
    // Has to happen before SetParent, because DetachChild sets the node's parent to null.
    if (parent && parent != this)
        parent->DetachChild(node);
    // Save writes the data field, so the id stored here is how a saved node names its parent.
    node->SetData(m_iId);
    node->SetParent(this);
    // Attaching a node again to the same parent must not list it twice, or an editor drag would
    // move it twice.
    if (std::find(m_vChildren.begin(), m_vChildren.end(), node) == m_vChildren.end())
        m_vChildren.push_back(node);
}

// Clears both lists that could hold the node, this one and that of its actual parent, before the
// pointer is dropped. The node's data keeps the id it was given.
void cObject::DetachChild(cNode* node) {
    if (!node)
        return;
    ForgetChild(node);
    cObject* parent = node->GetParent();
    if (parent && parent != this)
        parent->ForgetChild(node);
    node->SetParent(nullptr);
}

// A child whose pointer names another object keeps that link; only the list here is emptied.
void cObject::DetachAllChildren() {
    for (cNode* child : m_vChildren)
        if (child->GetParent() == this)
            child->SetParent(nullptr);
    m_vChildren.clear();
}

// Compares pointers without dereferencing them, so a node can call this from its own destructor. A
// node that is not listed changes nothing.
void cObject::ForgetChild(cNode* node) {
    m_vChildren.erase(std::remove(m_vChildren.begin(), m_vChildren.end(), node), m_vChildren.end());
}

// --- owner services -------------------------------------------------------

qim::cRenderBatch* cObject::GetBatch() const { return m_pOwner ? m_pOwner->GetSpriteBatch() : ::GetRenderBatch(); }

// An object without an owner counts as outside the editor, so its children stay put when it moves.
bool cObject::IsOwnerInEditor() const { return m_pOwner && m_pOwner->IsEditorMode(); }
