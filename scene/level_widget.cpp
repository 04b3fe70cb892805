/*
 * Runs a playable level on top of the scene widget and serves as the level services of its own
 * objects. Loading clears the scene, reads the objects and fills in a missing highlight or road;
 * PrepareLevel then picks the game mode, builds the road's graph and puts the game objects on it.
 * In play, each tick sorts the units, runs the scene and steps the effects. The highlight and road
 * pointers are set by CreateObject and are valid only until ClearLevel.
 */
#include "scene/level_widget.h"

#include <cmath>

#include "app/middle_services.h"
#include "engine/draw2d.h"
#include "scene/highlight.h"
#include "scene/level_file.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTick = 1.0f / 30.0f;
const float kTwoPi = 6.2831855f;

} // namespace

cLevelWidget::cLevelWidget(const std::string& name)
    : cBaseWidget(name),
      m_pHighlight(nullptr),
      m_iGameMode(LEVEL_MODE_NORMAL),
      m_bOpenInEditor(false),
      m_bShowLevelGui(true),
      m_pRoad(nullptr),
      m_bWaitingForFirstOrder(false),
      m_bLevelEndSuppressed(false),
      m_bAllTasksDone(false),
      m_iLevelBuffer(-1) {
    SetLevelServices(this);
    SetLevelSize(qim::kVirtualWidth, qim::kVirtualHeight);
}

cLevelWidget::~cLevelWidget() {
    // Game objects hide their popups through this level as they go.
    cLevelWidget::ClearLevel();
    // Has to follow the clearing, which still needs the services. It also has to come before the
    // base destructors: the services part is destroyed ahead of the scene part, which would be
    // left pointing at it.
    SetLevelServices(nullptr);
}

void cLevelWidget::InitLevel(const std::string& name) {
    cBaseWidget::InitLevel(name);
    m_ProgressSprite = GetSpriteInfoEx("progress", true);
    m_TargetSprite.m_Info = GetSpriteInfoEx("target", true);
    const SpriteInfoEx& target = m_TargetSprite.m_Info;
    RequireSpriteTexture(target);
    cFrameAnimation& counter = m_TargetSprite.m_Animation;
    counter.Clear();
    counter.m_iMode = ANIMATION_STOPPED;
    counter.m_iFrame = 0;
    counter.m_iFrameCount = target.m_iFrameCount;
    counter.m_fRate = target.m_fFps;
    // Seconds per frame: a rate of 25 gives 0.04. A rate of 0 takes 1 second instead of dividing
    // by zero.
    counter.m_fFrameTime = target.m_fFps > 0.0f ? 1.0f / target.m_fFps : 1.0f;
    RequireTexture(cEffectLayer::kFireworkSprite);
}

int32_t cLevelWidget::LoadLevel(qim::cByteStream& stream) {
    const int32_t version = cBaseWidget::LoadLevel(stream);
    // CreateObject sets both pointers while the file is read, so null here means that the file had
    // no such object.
    if (!m_pHighlight) {
        CreateObject(OBJECT_TYPE_HIGHLIGHT, 0);
        // A highlight takes its sprite with its kind; one the file gave has
        // had it already.
        m_pHighlight->SetKind("");
    }
    if (!m_pRoad)
        CreateObject(OBJECT_TYPE_ROAD, 0);
    // An object at x 100 moves to 271. A level saved after this needs a version above 300, or the
    // next load would shift it again.
    if (version <= kLastNarrowLevelVersion)
        for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_OBJECT, -1))
            object->MoveBy(kNarrowLevelShiftX, 0.0f);
    return version;
}

void cLevelWidget::PrepareLevel() {
    cBaseWidget::PrepareLevel();
    const std::string mode = GetMiddleServices()->GetActiveGameMode();
    // Any name other than these two, an empty one included, means the normal mode.
    m_iGameMode = mode == "single" ? LEVEL_MODE_SINGLE : mode == "relax" ? LEVEL_MODE_RELAX : LEVEL_MODE_NORMAL;
    if (m_pRoad)
        m_pRoad->BuildGraph();
    for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_GAME_OBJECT, -1))
        if (cGameObject* game = dynamic_cast<cGameObject*>(object))
            AttachToRoad(game);
}

cObject* cLevelWidget::CreateObject(int32_t type, int32_t id) {
    cObject* object = cBaseWidget::CreateObject(type, id);
    if (object)
        return object;
    if (type == OBJECT_TYPE_HIGHLIGHT) {
        m_pHighlight = new cHighlight(this);
        object = m_pHighlight;
    } else if (type == OBJECT_TYPE_ROAD) {
        m_pRoad = new cRoad(this);
        // The road is given the address of this widget's own selection list, so the list must
        // outlive it; the destructor sees to that by clearing the level first.
        m_pRoad->SetPointSelection(&m_vRoadSelection);
        object = m_pRoad;
    }
    AddObject(object, id);
    return object;
}

void cLevelWidget::ClearLevel() {
    // The base removes the objects first, so the highlight and road pointers must be reset before
    // anything uses them again. The road clipboard, the game mode and the level buffer index are
    // kept from one level to the next.
    cBaseWidget::ClearLevel();
    m_pHighlight = nullptr;
    m_pRoad = nullptr;
    m_EffectLayer.Clear();
    // Dropping the records empties the job handles that units hold.
    m_Jobs.clear();
    m_Resources.Clear();
    m_vTasks.clear();
    ClearTalks();
    m_bShowLevelGui = true;
    m_vRoadSelection.clear();
}

void cLevelWidget::TickPlay() {
    SortLayer(OBJECT_LAYER_UNITS);
    cBaseWidget::TickPlay();
    m_EffectLayer.Update(kTick);
}

int cLevelWidget::OnPlayEvent(int code, intptr_t param) {
    if (code == SCENE_EVENT_RECOUNT_TASKS)
        RecountTasks(static_cast<int32_t>(param));
    // The event is not used up by the recount; the base handles it as well.
    return cBaseWidget::OnPlayEvent(code, param);
}

void cLevelWidget::TickLoading() {
    // Waits until no further load is named. The flag is cleared so that the switch happens once,
    // and the base tick is left out on that pass.
    if (m_bOpenInEditor && GetNextLoadName().empty()) {
        m_bOpenInEditor = false;
        SetMode(WIDGET_MODE_EDITOR);
        PostEditorCommand(0, "level", 0);
        return;
    }
    cBaseWidget::TickLoading();
}

int cLevelWidget::OnEnterPlay() {
    cBaseWidget::OnEnterPlay();
    // An unfinished talk goes first, and the level window is not opened on this entry.
    if (!IsTalkFinished()) {
        StartTalk();
        return 0;
    }
    // Without an opening talk the closing one is next: the level's end
    // finds it unfinished and shows it.
    if (m_iTalkSelector == 0 && m_avTalkLines[0].empty()) {
        m_iTalkSelector = 1;
        m_iTalkIndex = 0;
    }
    if (m_bShowLevelGui)
        GetMiddleServices()->ShowWindow("level", WINDOW_MODE_LEVEL);
    return 0;
}

int cLevelWidget::OnLeavePlay() {
    GetMiddleServices()->CloseAllWindows();
    return 0;
}

// True already while a level bound for the editor is loading, before the mode itself changes.
bool cLevelWidget::IsEditorMode() const { return m_iMode == WIDGET_MODE_EDITOR || m_bOpenInEditor; }

// Joins the two bases: without this override and the next one, a call through cLevelServices would
// end in its empty default and never reach the scene's popups.
void cLevelWidget::SetHintPopupText(HintPopupHandle popup, const std::string& text) {
    cBaseWidget::SetHintPopupText(popup, text);
}

void cLevelWidget::HideHintPopup(HintPopupHandle popup) { cBaseWidget::HideHintPopup(popup); }

cObject* cLevelWidget::FindObjectByName(const std::string& name, int layer) {
    const ObjectList found = FindObjectsByName(name, layer);
    return found.empty() ? nullptr : found.front();
}

uint32_t cLevelWidget::GetDirectionSector(const vec2& v, int n) {
    if (n <= 0)
        return 0;
    const float s = kTwoPi / static_cast<float>(n);
    // Half a sector is added so that sector 0 lies on both sides of +x. With n = 4 a sector is
    // 1.571 wide: (0, 1) gives 1.571 + 0.785 = 2.356, sector 1; (0, -1) gives -0.785, a turn is
    // added to make 5.498, sector 3.
    float a = std::atan2(v.y, v.x) + s / 2.0f;
    if (a < 0.0f)
        a += kTwoPi;
    const int sector = qim::TruncToInt(a / s);
    // A vector just below +x on one sector can round up to a whole turn.
    return static_cast<uint32_t>(sector >= n ? n - 1 : sector < 0 ? 0 : sector);
}

bool cLevelWidget::IsRoadEditing() { return m_pRoad && (m_iEditorFlags & EDITOR_FLAG_ROAD); }

void cLevelWidget::FinishLevel() { PostEvent(SCENE_EVENT_LEVEL_END, 0); }

void cLevelWidget::ShowObjectHint(cGameObject* object, const std::string& text, float seconds) {
    if (!object)
        return;
    const std::string shown = text.empty() ? object->GetHintText() : text;
    const HintPopupHandle old = object->GetHintPopup();
    if (old != kNoHintPopup) {
        // The object lets go of the handle before the popup is hidden, so it keeps none when the
        // text turns out empty.
        object->SetHintPopup(kNoHintPopup);
        HideHintPopup(old);
    }
    if (shown.empty())
        return;
    // Stored as a negative number of ticks at 30 a second: 2 seconds become -60.
    object->SetHintTimer(qim::TruncToInt(seconds * -30.0f));
    const sRectF bounds = object->GetBounds(0);
    HintAnchor anchor;
    anchor.x = bounds.x;
    anchor.y = bounds.y;
    anchor.dx = bounds.width;
    anchor.dy = bounds.height;
    object->SetHintPopup(ShowHintPopup(shown, anchor));
}

void cLevelWidget::DrawProgressBar(const vec2& centre, float fraction) {
    const SpriteInfoEx& sprite = m_ProgressSprite;
    qim::cRenderBatch* batch = GetSpriteBatch();
    if (!sprite.m_pTexture || !batch || sprite.m_iFrameCount < 1 || !sprite.m_pFrames || !sprite.m_pSizes)
        return;
    const float w = sprite.m_pSizes[0].x;
    const float h = sprite.m_pSizes[0].y;
    const sRectF rect{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
    batch->AddQuad(sprite.m_pTexture, sprite.m_pFrames[0], rect, 0xFFFFFFFFu);
    if (sprite.m_iFrameCount < 2 || fraction <= 0.0f)
        return;
    sRectF fill = rect;
    fill.width = w * fraction;
    // Source and target are cut by the same fraction, so the picture is uncovered rather than
    // squeezed: at 0.25 a bar 64 wide shows the left 16 units of frame 1.
    sRectF source = sprite.m_pFrames[1];
    source.width *= fraction;
    batch->AddQuad(sprite.m_pTexture, source, fill, 0xFFFFFFFFu);
}

// Points into this widget, so the caller must not delete it or keep it beyond the level's life.
const cSprite* cLevelWidget::GetUnitIconSprite() { return &m_TargetSprite; }

bool cLevelWidget::IsSingleMode() const { return m_iGameMode == LEVEL_MODE_SINGLE; }

bool cLevelWidget::IsRelaxMode() const { return m_iGameMode == LEVEL_MODE_RELAX; }

bool cLevelWidget::IsNormalMode() const { return m_iGameMode == LEVEL_MODE_NORMAL; }
