/*
 * Shows the level map of the main or extra game and turns a finished level into progress on it.
 * OnFocus loads the scene from the current map buffer, and PrepareLevel then sets the points'
 * states, selection, stars and numbers from the player's profile; OnLostFocus writes the scene
 * back. The points form a chain in which a point's tag holds the name of the one before it, and
 * several helpers walk that chain. A click on an open point stores it in the profile, and a second
 * one in time posts "play" to the map window.
 */
#include "screens/map_widget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/sound_manager.h"
#include "scene/editor/scene_palettes.h"
#include "scene/map_objects.h"

cMapWidget* g_pMapWidget = nullptr;

namespace {

const char kSender[] = "cMapWidget";
const char kMapWindow[] = "map";
const int kPointLayer = 6;
const int kEffectLayerAfter = 7;
const float kTick = 1.0f / 30.0f;
const float kWheelSpeed = 10.0f;
const float kScrollingSpeed = 20.0f;

bool ExtraMap() { return g_pMiddle && g_pMiddle->m_bExtraLevels; }

// The profile key of the map being shown: "extra_" before it on the extra map.
std::string MapKey(const char* key) { return ExtraMap() ? std::string("extra_") + key : std::string(key); }

void SetCounter(const char* window, const char* control, int value) {
    if (qim::cCtrl* ctrl = FindControl(window, control, true))
        ctrl->SetText(FormatString("%i", value));
}

} // namespace

cMapWidget::cMapWidget() : cBaseWidget("map"), m_fDoubleClickTimer(0.0f), m_pRememberedPoint(nullptr) {
    // The base's constructor cannot reach this class's camera yet.
    SetLevelSize(2808.0f, 768.0f);
    UpdateView();
    // The map never scrolls up or down.
    SetEdgeScrollMargins(50.0f, 50.0f, 0.0f, 0.0f);
    for (int l = 0; l <= 5; ++l)
        m_abFrozenLayers[l] = true;
    for (int l = 7; l <= 9; ++l)
        m_abHiddenLayers[l] = true;
    g_pMapWidget = this;
}

cMapWidget::~cMapWidget() {
    if (g_pMapWidget == this)
        g_pMapWidget = nullptr;
}

qim::cByteStream* cMapWidget::MapBuffer() {
    if (!g_pMiddle)
        return nullptr;
    if (!g_pMiddle->GetCurrentMapBuffer())
        g_pMiddle->ChooseCurrentMapBuffer();
    return g_pMiddle->GetCurrentMapBuffer();
}

void cMapWidget::Update(float dt) {
    for (FlyingSprite* flight : {&m_StarFlight, &m_CoinFlight})
        if (flight->m_bHasSprite)
            flight->Update(dt);
    cBaseWidget::Update(dt);
}

void cMapWidget::OnFocus() {
    if (qim::cByteStream* buffer = MapBuffer()) {
        LoadLevel(*buffer);
        // The scene names its level; the player's report needs the file.
        if (!GetLoadFault().empty())
            qim::Log("cMapWidget", QIM_LOG_ERROR, "The level file %s is damaged (%s)",
                     qim::cPath(g_pMiddle->MapFilePathOf(buffer)).GetFullPath(), GetLoadFault());
    }
    SetHintPopupStyle("hint", "text", "frame");
    RequireTexture(cEffectLayer::kFireworkSprite);
    ShowMapControls();
    PrepareLevel();
    qim::PlayMusic("music0");
    // Play mode follows the loading and opens the window; the base's entry
    // would load the scene again.
    SetMode(WIDGET_MODE_LOADING);
}

void cMapWidget::ShowMapControls() {
    if (qim::cCtrl* airport = FindControl(kMapWindow, "airport", true))
        airport->Show(ExtraMap());
    if (qim::cCtrl* logo = FindControl(kMapWindow, "map_logo", true)) {
        float width, height;
        GetClientSize(width, height);
        // Hidden on narrow windows: 1366 by 768 gives 1.78 and shows the logo, 1024 by 768 gives
        // 1.33 and does not.
        logo->Show(width / height >= 1.35f);
    }
}

void cMapWidget::OnLostFocus() {
    // The map's window goes at once: fading out, it would stand over the
    // first frames of the level opened from it, before the level's own
    // display is up.
    if (qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr)
        gui->HideWindow(kMapWindow);
    m_StarFlight.Reset();
    m_CoinFlight.Reset();
    m_EffectLayer.Clear();
    // Written back before the base handles the loss of focus; OnFocus reads the scene from the
    // current map buffer again.
    if (qim::cByteStream* buffer = MapBuffer())
        SaveLevel(*buffer, GetMiddleServices()->GetLevelVersion());
    cBaseWidget::OnLostFocus();
}

void cMapWidget::RenderOverlay(qim::cRenderBatch* batch) {
    if ((qim::g_pGame && qim::g_pGame->m_bHideGui) || !batch)
        return;
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    batch->Clear();
    for (FlyingSprite* flight : {&m_StarFlight, &m_CoinFlight}) {
        if (flight->IsIdle())
            flight->Reset();
        else
            flight->Draw(batch);
    }
    batch->Flush();
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
}

void cMapWidget::ShowCounters() {
    const int stars = GetProfileValue("total_stars").AsInt();
    for (const char* window : {"map", "shop0", "shop1", "shop2"})
        SetCounter(window, "text_total_stars", stars);
    SetCounter(kMapWindow, "text_total_gold", GetProfileValue("gold").AsInt());
}

// Rebuilds the map from the profile in steps that depend on each other: progress first, then the
// points' states, then the places that copy those states, and last the numbers and the save. It
// also runs again when the editor leaves a mode.
void cMapWidget::PrepareLevel() {
    cBaseWidget::PrepareLevel();
    const std::string maxKey = MapKey("max_level");
    const std::string curKey = MapKey("cur_level");
    std::string max = GetProfileValue(maxKey).AsString();
    std::string cur = GetProfileValue(curKey).AsString();
    ShowCounters();

    std::string finished;
    bool lost = false;
    const cProfileValue finish = GetProfileValue("finish");
    if (!finish.IsEmpty()) {
        finished = GetProfileValue("finish", "level").AsString();
        lost = GetProfileValue("finish", "game_over").AsInt() != 0;
    }

    // Progress: the maximum only moves forward; replaying an older level
    // only moves the selection.
    if (!max.empty()) {
        // With points A, B, C, D and the maximum at C, a win on A selects B and leaves the
        // maximum; a win on C moves both to D. A lost level or the last one of the chain changes
        // neither.
        if (!finished.empty() && !lost) {
            const std::string next = GetNextLevelName(finished);
            if (!next.empty()) {
                cur = next;
                if (IsPointBefore(max, next))
                    max = next;
            }
        }
    } else if (cObject* first = GetFirstPoint()) {
        // A player without progress starts with the first point as both maximum and selection.
        max = first->GetName();
        cur = max;
    }
    if (!cur.empty())
        GetProfileValue(curKey).SetString(cur);
    if (!max.empty())
        GetProfileValue(maxKey).SetString(max);

    // All points are locked first, so those past the maximum stay locked when the walk below opens
    // the rest.
    for (cObject* point : FindObjectsByType(OBJECT_TYPE_MAP_POINT, kPointLayer)) {
        point->SetState(cMapPoint::MAP_POINT_LOCKED);
        static_cast<cMapPoint*>(point)->SetSelected(false);
        static_cast<cMapPoint*>(point)->SetStars(0);
    }

    // From the furthest open level back to the first.
    int steps = CountMapPoints();
    for (cObject* point = FindPoint(max); point && TakeStep(steps, "open points"); point = GetPreviousPoint(point)) {
        const std::string name = point->GetName();
        // The level just played is FINISHING only if the maximum lies beyond it; the furthest open
        // point itself is set to FINISHED.
        if (name == max)
            point->SetState(cMapPoint::MAP_POINT_FINISHED);
        else
            point->SetState(name == finished ? cMapPoint::MAP_POINT_FINISHING : cMapPoint::MAP_POINT_FINISHED);
        if (cMapPoint* mapPoint = dynamic_cast<cMapPoint*>(point)) {
            if (name == cur) {
                mapPoint->SetSelected(true);
                const qim::vec2 at = point->GetPosition();
                SetCameraPosition(at.x, at.y);
            }
            mapPoint->SetStars(GetProfileValue("levels", name, "stars").AsInt());
        }
    }

    // A destroyed place is restored once its point is open.
    for (cObject* place : FindObjectsByType(OBJECT_TYPE_MAP_DESTR, -1)) {
        // State 2 is kept by a place without a tag, with an unknown point or with an open one. The
        // loop reads the states set above, so it must come after them.
        int state = 2;
        if (!place->GetTag().empty())
            if (cObject* point = FindPoint(place->GetTag()))
                if (point->GetState() == cMapPoint::MAP_POINT_LOCKED ||
                    point->GetState() == cMapPoint::MAP_POINT_OPENING)
                    state = point->GetState();
        place->SetState(state);
    }

    const ObjectList paths = FindObjectsByType(OBJECT_TYPE_MAP_PATH, -1);
    if (!paths.empty())
        static_cast<cMapPath*>(paths.front())->BuildPath();

    // Counted down from the end: with 30 points in the chain the last gets 30 and the first 1.
    const int count = CountMapPoints();
    int number = count;
    steps = count;
    for (cObject* point = GetLastPoint(); point && TakeStep(steps, "numbering"); point = GetPreviousPoint(point))
        if (cMapPoint* mapPoint = dynamic_cast<cMapPoint*>(point))
            mapPoint->SetLevelNumber(number--);

    // Cleared before the save, so the same result is not counted again when the map is prepared
    // another time.
    GetProfileValue("finish").SetNull();
    m_fDoubleClickTimer = 0.0f;
    m_pRememberedPoint = nullptr;
    // The level the map opened is the player's from now on: the menu, the
    // guide and the next run read it from the file.
    if (cPlayer* player = g_pMiddle ? g_pMiddle->GetPlayer() : nullptr)
        if (player->HasUnsavedChanges() && !player->Save())
            m_bTellSaveFailure = true;
}

cObject* cMapWidget::CreateObject(int32_t type, int32_t id) {
    if (cObject* object = cBaseWidget::CreateObject(type, id))
        return object;
    cObject* object = NewMapObject(this, type);
    if (object)
        AddObject(object, id);
    return object;
}

void cMapWidget::ClearLevel() {
    cBaseWidget::ClearLevel();
    m_StarFlight.Reset();
    m_CoinFlight.Reset();
    // Its object is gone.
    m_pRememberedPoint = nullptr;
    m_fDoubleClickTimer = 0.0f;
}

int cMapWidget::GetSideMargin() {
    float w, h;
    GetClientSize(w, h);
    // The result is the map units cut off at each side when the window is narrower than 1366 to
    // 768; shapes below 4 to 3 count as 4 to 3. At 1024 by 768 this is (1366 - 1024) / 2 = 171, at
    // 1366 by 768 it is 0, and a wider window gives a negative value.
    const float m = w / h < 1.3333334f ? h * 1.3333334f : w;
    return static_cast<int>((h * 1.7786459f - m) * 0.5f / (h / 768.0f));
}

void cMapWidget::UpdateView() {
    m_fZoom = 1.0f;
    const float c = static_cast<float>(std::max(0, GetSideMargin()));
    // The margin widens the camera's range: for the level width of 2808 it runs from 683 to 2125
    // with no margin and from 512 to 2296 with 171. A level no wider than the screen is centred.
    if (m_fLevelWidth > qim::kVirtualWidth)
        m_vCamera.x = std::min(std::max(683.0f - c, m_vCamera.x), m_fLevelWidth - 683.0f + c);
    else
        m_vCamera.x = m_fLevelWidth / 2.0f;
    m_vCamera.y = m_fLevelHeight / 2.0f;
    // std::round takes halves away from zero.
    m_vCamera.x = std::round(m_vCamera.x);
    m_vCamera.y = std::round(m_vCamera.y);
    qim::MakeTranslationMatrix(m_mView, 683.0f - m_vCamera.x - m_vCameraOffset.x,
                               384.0f - m_vCamera.y - m_vCameraOffset.y, 0.0f);
}

bool cMapWidget::CanScrollLeft() const { return m_vCamera.x > 683.0f - static_cast<float>(GetSideMargin()); }

// Speeds of 20 or less count as standing still, so the last drift of a scroll does not light the
// arrow.
bool cMapWidget::IsScrollingLeft() const { return m_vScrollVelocity.x < -kScrollingSpeed; }

bool cMapWidget::CanScrollRight() const {
    return m_fLevelWidth - 683.0f + static_cast<float>(GetSideMargin()) > m_vCamera.x;
}

bool cMapWidget::IsScrollingRight() const { return m_vScrollVelocity.x > kScrollingSpeed; }

void cMapWidget::RenderLayerHook(qim::cRenderBatch* batch, int layer) {
    if (layer == kEffectLayerAfter)
        m_EffectLayer.Render(batch);
}

void cMapWidget::TickPlay() {
    cBaseWidget::TickPlay();
    m_EffectLayer.Update(kTick);
    m_fDoubleClickTimer -= kTick;
    if (m_fDoubleClickTimer < 0.0f) {
        m_fDoubleClickTimer = 0.0f;
        m_pRememberedPoint = nullptr;
    }
}

int cMapWidget::OnPlayEvent(int code, intptr_t param) {
    if (code == qim::WIDGET_EVENT_MOUSE_WHEEL) {
        float delta = 0.0f;
        // The event carries the bits of a float in its integer parameter, so they are copied, not
        // converted. The wheel replaces the scroll speed instead of adding to it: a delta of 3
        // gives 30.
        const uint32_t bits = static_cast<uint32_t>(param);
        static_assert(sizeof delta == sizeof bits, "the wheel's delta is a float's bits");
        std::memcpy(&delta, &bits, sizeof delta);
        m_vScrollVelocity.x = kWheelSpeed * delta;
    }
    return cBaseWidget::OnPlayEvent(code, param);
}

int cMapWidget::OnEnterPlay() {
    GetMiddleServices()->ShowWindow(kMapWindow, WINDOW_MODE_MENU);
    // On the way in, PrepareLevel runs before the map window is open, so a failed save is only
    // noted there and told here, once.
    if (m_bTellSaveFailure && g_pMiddle)
        g_pMiddle->ReportSaveFailure();
    m_bTellSaveFailure = false;
    m_pHovered = nullptr;
    m_iHoverCode = 0;
    m_iPlayFlags = 0;
    return 0;
}

int cMapWidget::OnLeavePlay() {
    GetMiddleServices()->CloseAllWindows();
    return 0;
}

int cMapWidget::OnObjectClick(cObject* object) {
    if (!object || !object->IsKindOf(OBJECT_TYPE_MAP_POINT))
        return 0;
    // A second click on the same point in time posts "play", so a double click takes the same way
    // on as the button. The timer is cleared so that a third click starts afresh.
    if (m_fDoubleClickTimer > 0.0f && object == m_pRememberedPoint) {
        m_fDoubleClickTimer = 0.0f;
        m_pRememberedPoint = nullptr;
        // The map window takes the player into the level.
        PostWindowClick(kMapWindow, "play");
        return 0;
    }
    if (object->GetState() != cMapPoint::MAP_POINT_LOCKED) {
        for (cObject* point : FindObjectsByType(OBJECT_TYPE_MAP_POINT, kPointLayer))
            static_cast<cMapPoint*>(point)->SetSelected(point == object);
        GetProfileValue(MapKey("cur_level")).SetString(object->GetName());
        qim::PlaySoundOnce("click");
    }
    m_pRememberedPoint = object;
    // The host gives milliseconds; 500 become 0.5 seconds, which TickPlay counts down in about 15
    // updates.
    m_fDoubleClickTimer = static_cast<float>(qim::GetHostProperty("double_click")) / 1000.0f;
    return 0;
}

int cMapWidget::OnEditorEvent(int code, intptr_t param) {
    if (code == SCENE_EVENT_LEAVE_MODE)
        PrepareLevel();
    return cBaseWidget::OnEditorEvent(code, param);
}

int cMapWidget::OnEditorCommand(int32_t type, const std::string& name, int32_t index) {
    // A save goes into the map this screen shows, chosen now when none is yet.
    if (type == 0 && name == "_save")
        MapBuffer();
    int result = 0;
    if (RunMapPaletteCommand(*this, type, name, result))
        return result;
    return cBaseWidget::OnEditorCommand(type, name, index);
}

// --- The chain of points ------------------------------------------------------------

int cMapWidget::CountMapPoints() const { return static_cast<int>(FindObjectsByType(OBJECT_TYPE_MAP_POINT, -1).size()); }

bool cMapWidget::TakeStep(int& stepsLeft, const char* walk) const {
    // The chain comes from tags in the scene, which could form a loop. A walk gets as many steps
    // as there are points: an unbroken chain of 3 ends by itself after 3, while a loop is logged
    // and stopped at the fourth.
    if (stepsLeft <= 0) {
        qim::Log(kSender, QIM_LOG_WARNING, "The chain of map points loops (%s stopped after %i steps)", walk,
                 CountMapPoints());
        return false;
    }
    --stepsLeft;
    return true;
}

cObject* cMapWidget::GetFirstPoint() const {
    for (cObject* point : FindObjectsByType(OBJECT_TYPE_MAP_POINT, kPointLayer))
        if (point->GetTag().empty())
            return point;
    return nullptr;
}

cObject* cMapWidget::GetLastPoint() const { return FindLastMapPoint(*this); }

cObject* cMapWidget::GetPreviousPoint(const cObject* point) const {
    return point ? FindPreviousMapPoint(*this, *point) : nullptr;
}

cObject* cMapWidget::GetNextPoint(const cObject* point) const {
    if (!point)
        return nullptr;
    const std::string name = point->GetName();
    for (cObject* other : FindObjectsByType(OBJECT_TYPE_MAP_POINT, kPointLayer))
        if (other->GetTag() == name)
            return other;
    return nullptr;
}

cObject* cMapWidget::FindPoint(const std::string& name) const {
    const ObjectList named = FindObjectsByName(name, kPointLayer);
    return named.empty() ? nullptr : named.front();
}

std::string cMapWidget::GetNextLevelName(const std::string& name) const {
    // An unknown name passes through as null and gives an empty string, the same as the last point
    // does.
    const cObject* next = GetNextPoint(FindPoint(name));
    return next ? next->GetName() : std::string();
}

bool cMapWidget::IsPointBefore(const std::string& a, const std::string& b) const {
    // Walks back from b and compares tags: in the chain A, B, C, the point C has the tag B and B
    // the tag A, so A is before C. An empty a would match the first point's tag, so the caller
    // passes a real name.
    int steps = CountMapPoints();
    for (const cObject* point = FindPoint(b); point && TakeStep(steps, "is before"); point = GetPreviousPoint(point))
        if (point->GetTag() == a)
            return true;
    return false;
}

void cMapWidget::CreateLevelPoints() {
    if (!g_pMiddle)
        return;
    float x = 50.0f, y = 50.0f;
    std::string previous;
    for (int i = 0; i < g_pMiddle->GetLevelCount(); ++i) {
        cObject* point = CreateObject(OBJECT_TYPE_MAP_POINT, 0);
        if (!point)
            break;
        const std::string name = g_pMiddle->GetLevelName(i);
        point->SetKind(m_sLevelName);
        point->SetName(name);
        // Links the point to the one before; the first gets an empty tag, by which GetFirstPoint
        // knows it.
        point->SetTag(previous);
        point->SetData(0);
        point->SetPosition(x, y);
        previous = name;
        x += 50.0f;
        // A row holds 18 points, x from 50 to 900; the next row starts at x 50 again, 50 units
        // further along y.
        if (x > 900.0f) {
            x = 50.0f;
            y += 50.0f;
        }
    }
}
