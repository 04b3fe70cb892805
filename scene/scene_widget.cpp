/*
 * Runs a scene screen: it owns the scene's objects in ordered layer lists and passes drawing,
 * ticking and input to the handler of the current mode (loading, play or editor). SetMode switches
 * modes by sending a leave event to the old handler and an enter event to the new one. Objects go
 * in three steps: RemoveObject queues them, the next Tick takes them out of their layers, and
 * DeleteAllObjects frees them when the scene is cleared or the widget destroyed. ClearLevel also
 * raises a generation counter, by which a running Update notices that its lists were emptied.
 */
#include "scene/scene_widget.h"

#include <algorithm>
#include <cmath>

#include "app/middle_services.h"
#include "app/sprite_lookup.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/render.h"
#include "engine/str_utils.h"
#include "engine/texture.h"
#include "scene/back.h"
#include "scene/comics.h"
#include "scene/decor.h"
#include "scene/floating_texts.h"
#include "scene/level_file.h"
#include "scene/level_services.h"
#include "scene/node.h"
#include "scene/object.h"
#include "scene/weather_particles.h"

using qim::vec2;

namespace {

// GetLayer returns a reference, so a layer out of range needs an empty list that outlives the
// call.
const ObjectList kNoObjects;

// Takes out the first occurrence and keeps the order of the rest. The object is compared by
// address and not touched; one that is not in the list changes nothing.
void Unlink(ObjectList& list, const cObject* object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end())
        list.erase(it);
}

void RestoreVertexFormatAndViewport() {
    qim::cRender* render = qim::g_pRender;
    if (!render)
        return;
    render->SetVertexFormat(qim::kVertexFormat2D);
    const qim::sIntRect& screen = render->GetScreenRect();
    render->SetViewport(screen.x, screen.y, screen.width, screen.height);
}

} // namespace

cBaseWidget::cBaseWidget(const std::string& name)
    : qim::cWidget(name),
      m_iMode(WIDGET_MODE_NONE),
      m_iLastObjectId(0),
      m_uColor(0xFFFFFFFFu),
      m_pHovered(nullptr),
      m_iHoverCode(0),
      m_bHoverLocked(false),
      m_fLevelWidth(qim::kVirtualWidth),
      m_fLevelHeight(qim::kVirtualHeight),
      m_mView{},
      m_vCamera{0.0f, 0.0f},
      m_vScrollVelocity{0.0f, 0.0f},
      m_vCameraOffset{0.0f, 0.0f},
      m_fZoom(1.0f),
      m_fZoomTarget(1.0f),
      m_fEdgeLeft(10.0f),
      m_fEdgeRight(10.0f),
      m_fEdgeTop(10.0f),
      m_fEdgeBottom(10.0f),
      m_iPlayFlags(0),
      m_fDragDistance(0.0f),
      m_vPressPosition{0.0f, 0.0f},
      m_fBarHeight(0.0f),
      m_fBarSpeed(0.0f),
      m_iEditorFlags(EDITOR_FLAG_DEFAULT),
      m_EditorBand{0.0f, 0.0f, 0.0f, 0.0f},
      m_iArmedType(0),
      m_vLastCursor{0.0f, 0.0f},
      m_vPasteOffset{0.0f, 0.0f},
      m_pLevelServices(GetDefaultLevelServices()),
      m_hLastHintPopup(kNoHintPopup),
      m_iTalkSelector(0),
      m_iTalkIndex(0),
      m_bTalkRunning(false),
      m_iLoadedCount(0),
      m_uClearGeneration(0) {
    // The initialiser left the matrix all zero; ones on the diagonal make it the identity.
    for (int i = 0; i < 4; ++i)
        m_mView.m[i][i] = 1.0f;
    for (int i = 0; i < kLayerCount; ++i) {
        m_aLayerBlend[i] = i == 0 ? qim::BLEND_MODE_NONE : qim::BLEND_MODE_ALPHA;
        m_abFrozenLayers[i] = false;
        m_abHiddenLayers[i] = false;
    }
}

// Null goes back to the default services that the constructor installs.
void cBaseWidget::SetLevelServices(cLevelServices* services) {
    m_pLevelServices = services ? services : GetDefaultLevelServices();
}

cBaseWidget::~cBaseWidget() { DeleteAllObjects(); }

void cBaseWidget::DeleteAllObjects() {
    // Taken out of the widget first: nothing a destructor reaches sees a
    // half-deleted scene.
    ObjectList doomed;
    for (ObjectList& layer : m_aLayers) {
        doomed.insert(doomed.end(), layer.begin(), layer.end());
        layer.clear();
    }
    // An object removed since the last Tick is both in a layer and on this list, an older one on
    // this list alone. The check keeps the first kind from being deleted twice.
    for (cObject* object : m_vRemoved)
        if (std::find(doomed.begin(), doomed.end(), object) == doomed.end())
            doomed.push_back(object);
    m_vRemoved.clear();
    m_vSelection.clear();
    m_pHovered = nullptr;
    for (cObject* object : doomed)
        delete object;
}

// Draws from back to front: the mode's scene, the GUI, the weather's stars, the overlay and last
// the side bars. The order of the calls decides what covers what.
void cBaseWidget::Render() {
    qim::cRenderBatch* batch = GetSpriteBatch();
    qim::SetOrthoProjection(true, qim::kVirtualWidth, qim::kVirtualHeight);
    // The back buffer keeps the last frame: a level whose background does
    // not cover everything must not show what was drawn before.
    qim::ClearScreen(0.0f, 0.0f, 0.0f, 1.0f);
    switch (m_iMode) {
    case WIDGET_MODE_LOADING:
        RenderLoading(batch);
        break;
    case WIDGET_MODE_PLAY:
        RenderPlay(batch);
        break;
    case WIDGET_MODE_EDITOR:
        RenderEditor(batch);
        break;
    default:
        break;
    }
    RestoreVertexFormatAndViewport();
    if (qim::g_pGame && !qim::g_pGame->m_bHideGui && qim::g_pGame->m_pGUI)
        qim::g_pGame->m_pGUI->Render();
    // Projection and blending are set again so that the stars and the overlay do not depend on the
    // state the GUI left behind.
    qim::SetOrthoProjection(true, qim::kVirtualWidth, qim::kVirtualHeight);
    qim::SetBlendMode(qim::BLEND_MODE_ADD, 0.0f);
    GetWeatherParticles()->RenderStars();
    RenderOverlay(batch);
    RestoreVertexFormatAndViewport();
    GetMiddleServices()->DrawSideBars(batch);
}

void cBaseWidget::Tick() {
    switch (m_iMode) {
    case WIDGET_MODE_LOADING:
        TickLoading();
        break;
    case WIDGET_MODE_PLAY:
        TickPlay();
        break;
    case WIDGET_MODE_EDITOR:
        TickEditor();
        break;
    default:
        break;
    }
    // The objects stay on the removal list, alive, until the scene is cleared.
    for (size_t i = 0; i < m_vRemoved.size(); ++i) {
        cObject* object = m_vRemoved[i];
        // State -2 marks an object that an earlier Tick already took out. The list keeps its
        // entries until the scene is cleared, so without this test each Tick would search the
        // layers for them again.
        if (object->GetState() == -2)
            continue;
        for (ObjectList& layer : m_aLayers)
            Unlink(layer, object);
        // With layer -1, BringToFront and SendToBack ignore the object from now on.
        object->StoreLayer(-1);
        object->SetState(-2);
    }
}

void cBaseWidget::Update(float dt) {
    if (IsPlayMode() || IsEditorMode()) {
        // The zoom closes in on its target at three times the remaining distance per second: from
        // 1.0 towards 2.0 with dt 0.1 the next value is 1.3. Since such steps keep shrinking
        // without arriving, a gap under about 0.00033 is closed at once, and one of 0.0001 or less
        // is left as it is.
        const float d = m_fZoomTarget - m_fZoom;
        if (std::fabs(d) > 0.0001f) {
            if (std::fabs(3.0f * d) < 0.001f)
                SetZoom(m_fZoomTarget);
            else
                SetZoom(m_fZoom + 3.0f * d * dt);
        }
        // The camera glides on after a scroll and slows down. With dt 0.1 a velocity of 300 moves
        // it by 30 and then drops to 300 / 1.5 = 200. Dividing by the damping, rather than
        // multiplying by 1 - 5 * dt, keeps a long frame from reversing the direction.
        if (m_vScrollVelocity.x != 0.0f || m_vScrollVelocity.y != 0.0f) {
            SetCameraPosition(m_vCamera.x + m_vScrollVelocity.x * dt, m_vCamera.y + m_vScrollVelocity.y * dt);
            const float damping = 1.0f + 5.0f * dt;
            m_vScrollVelocity.x /= damping;
            m_vScrollVelocity.y /= damping;
            // Damping alone would take very long to reach zero; cutting off small values ends the
            // glide, separately for each axis.
            if (std::fabs(m_vScrollVelocity.x) < 0.001f)
                m_vScrollVelocity.x = 0.0f;
            if (std::fabs(m_vScrollVelocity.y) < 0.001f)
                m_vScrollVelocity.y = 0.0f;
        }
        // An object's update may clear the level, which deletes the objects and empties these
        // lists; the changed generation then ends both loops before they go on into a new scene.
        // Indices are used rather than iterators because an update may also add objects and so
        // reallocate the list.
        const uint32_t generation = m_uClearGeneration;
        for (int l = 0; l < kLayerCount && generation == m_uClearGeneration; ++l)
            for (size_t i = 0; i < m_aLayers[l].size() && generation == m_uClearGeneration; ++i)
                m_aLayers[l][i]->UpdateFrame(dt);
    }
    // Outside the mode test, so the weather moves on while a level is loading too.
    GetWeatherParticles()->Update(dt);
}

void cBaseWidget::OnFocus() { SetMode(WIDGET_MODE_LOADING); }

// The mode is left before the level is cleared, so the leave event is handled while the scene's
// objects still exist.
void cBaseWidget::OnLostFocus() {
    SetMode(WIDGET_MODE_NONE);
    ClearLevel();
    if (qim::g_pGame && qim::g_pGame->m_pGUI)
        qim::g_pGame->m_pGUI->HideWindow("level_achieve");
}

int cBaseWidget::OnInput(int code, intptr_t param) {
    switch (m_iMode) {
    case WIDGET_MODE_LOADING:
        return OnLoadingEvent(code, param);
    case WIDGET_MODE_PLAY:
        return OnPlayEvent(code, param);
    case WIDGET_MODE_EDITOR:
        return OnEditorEvent(code, param);
    default:
        return 0;
    }
}

void cBaseWidget::RenderOverlay(qim::cRenderBatch*) {}

// Returns 0 when the mode is already set. A nonzero answer to the leave event refuses the change
// and is returned with the old mode kept; the answer to the enter event is returned too, but by
// then the new mode is in force. A nonzero result alone thus does not tell whether the mode
// changed; IsPlayMode and IsEditorMode do for their modes.
int cBaseWidget::SetMode(int32_t mode) {
    if (mode == m_iMode)
        return 0;
    // The event parameter is the address of this local pair, old mode then new, so a handler must
    // not keep it after returning.
    int32_t change[2] = {m_iMode, mode};
    // Sent while m_iMode still holds the old mode, which is how OnInput picks the handler being
    // left. Going from loading to play, OnLoadingEvent gets the leave event and OnPlayEvent the
    // enter event.
    const int veto = OnInput(SCENE_EVENT_LEAVE_MODE, reinterpret_cast<intptr_t>(change));
    if (veto != 0)
        return veto;
    m_iMode = mode;
    return OnInput(SCENE_EVENT_ENTER_MODE, reinterpret_cast<intptr_t>(change));
}

// The new object belongs to the widget, and the caller must not delete it. An unknown type gives
// null, which AddObject ignores. The id follows AddObject's rule, 0 asking for the next free
// number.
cObject* cBaseWidget::CreateObject(int32_t type, int32_t id) {
    cObject* object = nullptr;
    switch (type) {
    case OBJECT_TYPE_OBJECT:
        object = new cObject(this);
        break;
    case OBJECT_TYPE_DECOR:
        object = new cDecor(this);
        break;
    case OBJECT_TYPE_NODE:
        object = new cNode(this);
        break;
    case OBJECT_TYPE_BACK:
        object = new cBack(this);
        break;
    case OBJECT_TYPE_PARTICLES_DECOR:
        object = new cParticlesDecor(this);
        break;
    case OBJECT_TYPE_FLY_DECOR:
        object = new cFlyDecor(this);
        break;
    case OBJECT_TYPE_COMICS_FRAME:
        object = new cComicsFrame(this);
        break;
    case OBJECT_TYPE_COMICS_TEXT:
        object = new cComicsText(this);
        break;
    default:
        break;
    }
    AddObject(object, id);
    return object;
}

void cBaseWidget::AddObject(cObject* object, int32_t id) {
    if (!object)
        return;
    // The object joins the end of the layer it already names. With a layer out of range it gets
    // its id but enters no list, so the searches do not find it.
    const int layer = object->GetLayer();
    if (layer >= 0 && layer < kLayerCount)
        m_aLayers[layer].push_back(object);
    // An id other than 0 is taken as given: it is not checked for duplicates and does not move the
    // counter.
    if (id == 0) {
        // Wraps rather than overflows on a file's absurd last id.
        m_iLastObjectId = static_cast<int32_t>(static_cast<uint32_t>(m_iLastObjectId) + 1u);
        id = m_iLastObjectId;
    }
    object->SetId(id);
}

// Only queues the object, so one can remove itself or another while the layers are being walked.
// Until the next Tick it stays in its layer and is still updated and found. Asking twice queues it
// once.
void cBaseWidget::RemoveObject(cObject* object) {
    if (object && std::find(m_vRemoved.begin(), m_vRemoved.end(), object) == m_vRemoved.end())
        m_vRemoved.push_back(object);
}

void cBaseWidget::ClearLevel() {
    // Raised before the objects go, for the sake of an Update further up the call stack.
    ++m_uClearGeneration;
    DeleteAllObjects();

    m_vEvents.clear();
    m_pHovered = nullptr;
    m_iHoverCode = 0;
    GetWeatherParticles()->Clear();
    if (m_pFloatingTexts)
        m_pFloatingTexts->Clear();
    m_HintPopups.clear();
    m_HintKeepClear = qim::sRectF{0.0f, 0.0f, 0.0f, 0.0f};
    m_avTalkLines[0].clear();
    m_avTalkLines[1].clear();
    m_iTalkSelector = 0;
    m_iTalkIndex = 0;
    m_bTalkRunning = false;
    m_fBarSpeed = 0.0f;
    m_fBarHeight = 0.0f;

    // The next loading mode marks what the new scene needs.
    for (const auto& entry : qim::GetTextureRegistry())
        if (entry.second && !entry.second->IsFromMemory() && entry.first != "loading")
            entry.second->SetLoadWanted(false);

    // Numbering starts again at 1 for the next scene, so an id identifies an object only within
    // one scene and must not be kept across a clear.
    m_iLastObjectId = 0;
    m_uColor = 0xFFFFFFFFu;
    m_bHoverLocked = false;

    // The editor's selection, drag and band pointed into the deleted scene.
    m_vSelection.clear();
    EndEditorGesture();
}

// Returns the layer after clamping, so -3 gives 0. A moved object goes to the end of its new
// layer, while one already there keeps its place. A null object just gets the clamped number back.
int cBaseWidget::SetObjectLayer(cObject* object, int layer) {
    layer = std::min(std::max(layer, 0), kLayerCount - 1);
    if (!object || object->GetLayer() == layer)
        return layer;
    const int old = object->GetLayer();
    if (old >= 0 && old < kLayerCount)
        Unlink(m_aLayers[old], object);
    m_aLayers[layer].push_back(object);
    object->StoreLayer(layer);
    return layer;
}

// The front is the end of the list, which is also the last place in Update's order. An object
// whose stored layer does not hold it is left alone.
void cBaseWidget::BringToFront(cObject* object) {
    if (!object || object->GetLayer() < 0 || object->GetLayer() >= kLayerCount)
        return;
    ObjectList& list = m_aLayers[object->GetLayer()];
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end())
        return;
    list.erase(it);
    list.push_back(object);
}

void cBaseWidget::SendToBack(cObject* object) {
    if (!object || object->GetLayer() < 0 || object->GetLayer() >= kLayerCount)
        return;
    ObjectList& list = m_aLayers[object->GetLayer()];
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end())
        return;
    list.erase(it);
    // Inserting at the beginning shifts the whole layer, so the other objects keep their order
    // among themselves.
    list.insert(list.begin(), object);
}

void cBaseWidget::SortLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        return;
    ObjectList& list = m_aLayers[layer];
    // Each sort point once: a subclass may compute it.
    std::vector<std::pair<float, cObject*>> keyed;
    keyed.reserve(list.size());
    for (cObject* object : list)
        keyed.emplace_back(object->GetSortPoint().y, object);
    // Larger y comes first: 30, 10, 20 becomes 30, 20, 10. The sort is stable so that objects at
    // the same height do not change places from one call to the next.
    std::stable_sort(
        keyed.begin(), keyed.end(),
        [](const std::pair<float, cObject*>& a, const std::pair<float, cObject*>& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        list[i] = keyed[i].second;
}

// A negative query means every layer; a query past the last layer matches none.
bool cBaseWidget::SearchesLayer(int layer, int query) { return query < 0 || query == layer; }

// The result is a copy of the pointers, layer by layer in list order, so the caller may change the
// layers while going through it. The objects still belong to the widget.
template <class Test>
ObjectList cBaseWidget::CollectObjects(int layer, Test test) const {
    ObjectList found;
    for (int l = 0; l < kLayerCount; ++l)
        if (SearchesLayer(l, layer))
            for (cObject* object : m_aLayers[l])
                if (test(object))
                    found.push_back(object);
    return found;
}

ObjectList cBaseWidget::FindObjectsByTypes(const int32_t* types, int layer) const {
    ObjectList found;
    if (!types)
        return found;
    for (int l = 0; l < kLayerCount; ++l)
        if (SearchesLayer(l, layer))
            for (cObject* object : m_aLayers[l]) {
                const int type = object->GetType();
                // The type list ends with a 0, which therefore cannot be searched for. A type
                // listed twice returns each matching object twice.
                for (const int32_t* t = types; *t != 0; ++t)
                    if (*t == type)
                        found.push_back(object);
            }
    return found;
}

// Matches the exact type; FindObjectsKindOf asks the object itself through IsKindOf instead.
ObjectList cBaseWidget::FindObjectsByType(int32_t type, int layer) const {
    return CollectObjects(layer, [type](const cObject* object) { return object->GetType() == type; });
}

ObjectList cBaseWidget::FindObjectsKindOf(int32_t type, int layer) const {
    return CollectObjects(layer, [type](const cObject* object) { return object->IsKindOf(type); });
}

ObjectList cBaseWidget::FindObjectsByName(const std::string& name, int layer) const {
    return CollectObjects(layer, [&name](const cObject* object) { return object->GetName() == name; });
}

ObjectList cBaseWidget::FindObjectsByKind(const std::string& kind, int layer) const {
    return CollectObjects(layer, [&kind](const cObject* object) { return object->GetKind() == kind; });
}

// Gives the first match, from the lowest layer up, should several objects carry the same id.
cObject* cBaseWidget::FindObjectById(int32_t id, int layer) const {
    for (int l = 0; l < kLayerCount; ++l)
        if (SearchesLayer(l, layer))
            for (cObject* object : m_aLayers[l])
                if (object->GetId() == id)
                    return object;
    return nullptr;
}

qim::cRenderBatch* cBaseWidget::GetSpriteBatch() const { return GetRenderBatch(); }

void cBaseWidget::SetColor(uint32_t color) { m_uColor = color; }

uint32_t cBaseWidget::GetColor() const { return m_uColor; }

void cBaseWidget::RequireTexture(const std::string& sprite) { RequireSpriteTexture(GetSpriteInfoEx(sprite, true)); }

// In seconds: 12 frames at 24 per second last 0.5. A sprite without a texture or with no positive
// rate gives 0, which also avoids dividing by zero.
float cBaseWidget::GetAnimationDuration(const std::string& sprite) {
    const SpriteInfoEx info = GetSpriteInfoEx(sprite, true);
    if (!info.m_pTexture || info.m_fFps <= 0.0f)
        return 0.0f;
    return static_cast<float>(info.m_iFrameCount) / info.m_fFps;
}

// A second call replaces the earlier texts object. Until the first call there is none, which is
// why ClearLevel tests for it.
void cBaseWidget::CreateFloatingTexts(const std::string& fontName) {
    m_pFloatingTexts.reset(new cFloatingTexts(GetSpriteBatch(), fontName));
}

// The level's name is read as a number; the last main level itself does not count as extra.
bool cBaseWidget::IsExtraLevel() const { return qim::StrToInt(m_sLevelName) > kLastMainLevelNumber; }

bool cBaseWidget::IsPlayMode() const { return m_iMode == WIDGET_MODE_PLAY; }

bool cBaseWidget::IsEditorMode() const { return m_iMode == WIDGET_MODE_EDITOR; }

// This is the live list, not a copy: adding, sorting or clearing changes it under a caller that is
// iterating over it.
const ObjectList& cBaseWidget::GetLayer(int layer) const {
    if (layer < 0 || layer >= kLayerCount)
        return kNoObjects;
    return m_aLayers[layer];
}

// Objects queued for removal count until the next Tick takes them out of their layers.
size_t cBaseWidget::GetObjectCount() const {
    size_t count = 0;
    for (const ObjectList& layer : m_aLayers)
        count += layer.size();
    return count;
}

int32_t cBaseWidget::GetLayerBlendMode(int layer) const {
    if (layer < 0 || layer >= kLayerCount)
        return qim::BLEND_MODE_NONE;
    return m_aLayerBlend[layer];
}

void cBaseWidget::ApplyViewMatrix(const qim::Matrix4& matrix) {
    if (qim::g_pRender)
        qim::g_pRender->SetMatrix(matrix, qim::MATRIX_WORLD);
}
