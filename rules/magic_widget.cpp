/*
 * Creates, draws, clears and takes down the screen on which levels are played, and answers small
 * questions about its objects. The constructor installs the screen as the current one, as the
 * level rules and as the source of effects; the destructor empties the level before it withdraws
 * them. Each frame Update moves the flights and then the scene, and the render hooks add the
 * effects to the layers and over the windows. Object creation tries the scene's types before the
 * game's own. ClearLevel returns the per-level state to its defaults, so state added for a level
 * has to be reset there as well.
 */
#include "rules/magic_widget.h"

#include <utility>

#include "app/format_string.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "app/middle_services.h"
#include "app/sprite_lookup.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/script.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/level_objects.h"
#include "objects/units/animal.h"
#include "objects/units/man.h"
#include "objects/vehicles/train.h"
#include "rules/script_level_list_functions.h"
#include "scene/weather_particles.h"

using qim::vec2;

namespace {

// Set by the constructor and taken back by the destructor, so it is null whenever no screen
// exists.
cMagicWidget* g_pMagicWidget = nullptr;

} // namespace

cMagicWidget* GetMagicWidget() { return g_pMagicWidget; }

void ShuffleObjects(cObject** first, cObject** last) {
    const std::ptrdiff_t count = last - first;
    // Four elements take three draws. In the last, i is 2 and a draw of 10 gives 10 mod 4 = 2, so
    // elements 3 and 2 change places. The divisor is at most the count, which keeps the index
    // inside the range.
    for (std::ptrdiff_t i = 0; i + 2 <= count; ++i) {
        const int32_t value = GetMiddleServices()->Random(0, 0x7FFF);
        std::swap(first[i + 1], first[value % (i + 2)]);
    }
}

// The kept objects stay in their order. Each pointer is followed, so the list must hold no null.
void ObjectListFilter::KeepIdle(ObjectList& list) {
    ObjectList kept;
    for (cObject* object : list)
        if (object->GetState() == UNIT_AT_HOME)
            kept.push_back(object);
    list.swap(kept);
}

bool CanTakeOrderFilter(cGameObject* object) {
    cMan* unit = AsMan(object);
    return unit && unit->CanTakeOrder();
}

bool IsOnDutyFilter(cGameObject* object) {
    cMan* unit = AsMan(object);
    return unit && unit->IsOnDuty();
}

// The callback given to the effects captures this screen's address, so the screen must stay where
// it was made and outlive any use of that callback.
cMagicWidget::cMagicWidget()
    : cLevelWidget("level"),
      m_Training(this),
      m_Effects(GetSpriteBatch(), [this](const vec2& point) { OnMeteorImpact(point); }) {
    g_pMagicWidget = this;
    SetLevelRules(this);
    SetLevelEffects(&m_Effects);
    if (lua_State* L = qim::GetScriptState())
        RegisterLevelListScriptFunctions(L);
    CreateFloatingTexts("ArialBold18");
    SetLevelSize(qim::kVirtualWidth, qim::kVirtualHeight);
    UpdateView();
    m_ProgressSprite = GetSpriteInfoEx("progress", true);
    // Only the layers of buildings, units and markers are picked in the
    // editor.
    for (int layer : {0, 1, 2, 3, 4, 8, 9})
        m_abFrozenLayers[layer] = true;
}

// The level is cleared here because the members and this class's overrides still exist; in the
// base destructor a call to ClearLevel would no longer reach this class.
cMagicWidget::~cMagicWidget() {
    // The objects go while the rules still answer them.
    ClearLevel();
    m_Setup.m_pAmbientSound.reset();
    m_Quake.m_pTrembleSound.reset();
    // Each installation is withdrawn only if it is still this screen's, so one made by another
    // object in the meantime stays in place.
    if (GetLevelRules() == this)
        SetLevelRules(nullptr);
    if (GetLevelEffects() == &m_Effects)
        SetLevelEffects(nullptr);
    if (g_pMagicWidget == this)
        g_pMagicWidget = nullptr;
}

void cMagicWidget::RenderOverlay(qim::cRenderBatch* batch) {
    if (qim::g_pGame && qim::g_pGame->m_bHideGui)
        return;
    cLevelWidget::RenderOverlay(batch);
    // Drawn last, so the flights lie above what the scene's overlay has painted.
    m_Effects.RenderFlights(batch);
}

void cMagicWidget::Update(float dt) {
    // Without the application object the flag stays up and the refusal waits for a later frame.
    if (m_bReturnToMap && g_pMiddle) {
        // Lowered before the switch, so the player is told once. The text key and the file name
        // are not among the things ClearLevel resets, so a clear during the switch leaves them
        // readable for the message.
        m_bReturnToMap = false;
        g_pMiddle->SwitchWidget("map", GetName());
        g_pMiddle->ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK,
                                  qim::GetLocalizedText(m_sRefusalKey.empty() ? "LevelFileDamaged" : m_sRefusalKey) +
                                      "\n" + PlayerFacingPath(qim::cPath(m_sRefusedFile).GetFullPath()),
                                  "level_damaged", nullptr);
        return;
    }
    m_Effects.UpdateFlights(dt);
    cLevelWidget::Update(dt);
}

void cMagicWidget::RenderLayerHook(qim::cRenderBatch* batch, int layer) {
    cLevelWidget::RenderLayerHook(batch, layer);
    // Made afresh for each layer and filled with pointers into this screen, so it must not be kept
    // beyond the call.
    LevelLayerScene scene;
    scene.m_View = GetViewMatrix();
    scene.m_pEffectLayer = &GetEffectLayer();
    scene.m_pLights = &m_Night.m_vLightSpots;
    scene.m_fLightStrength = m_Night.m_LightStrength.m_Value;
    m_Effects.RenderLayer(batch, layer, scene);
    // The lightning follows the objects and effects of layer 9 and so covers them.
    if (layer == 9)
        RenderLightning(batch);
}

cObject* cMagicWidget::CreateObject(int32_t type, int32_t id) {
    // The scene's own types win: a type it can make never reaches the game's table.
    if (cObject* object = cLevelWidget::CreateObject(type, id))
        return object;
    const sLevelObjectClass* row = FindLevelObjectClass(type);
    if (!row || !row->m_fnMake)
        return nullptr;
    // The maker only builds the object; AddObject then enters it in the scene under the id. A
    // maker may return null, which is passed on to the caller.
    cObject* object = row->m_fnMake(this);
    if (object)
        AddObject(object, id);
    return object;
}

void cMagicWidget::AddObject(cObject* object, int32_t id) {
    cLevelWidget::AddObject(object, id);
    // Set after the base has added the object, so this layer is the one that stays. Being here and
    // not in the factory, it also holds for decorations added by other callers.
    if (object && object->GetType() == OBJECT_TYPE_DECOR)
        SetObjectLayer(object, 3);
}

void cMagicWidget::ClearLevel() {
    // Steps point at objects of the level, so they go before the base clears those objects.
    m_Training.Clear();
    cLevelWidget::ClearLevel();
    // The end of the level before blocked the clicks; left so, the next
    // set-up would skip its script's first step and light its fires only
    // once its opening talk is over.
    SetPlayFlags(0);
    m_Effects.Clear();
    SetCameraOffset(0.0f, 0.0f);
    // The ambient sound stops here.
    m_Setup = sLevelSetup{};
    m_Resources.Clear();
    // Whole structs are replaced, so a new field with a default value in one of them is reset
    // without another line here.
    m_End = sLevelEndState{};
    m_Clock = sLevelClock{};
    m_Bonuses = cBonusTimers{};
    m_Counters = sLevelCounters{};
    m_Orders = sOrderState{};
    // The crowd belonged to the level just cleared, and the pointer would otherwise outlive it.
    m_pCrowd = nullptr;
    m_bWaitingForFirstOrder = false;
    // White at once: a tween left running from a night would paint over the
    // next level's weather.
    m_Night = sNightState{};
    ResetAnimalVoiceTimer();
    // The quake's loop is made again by the next level's first quake.
    m_Quake = sQuakeState{};
    m_Meteors = sMeteorState{};
    m_Switches = sSwitchState{};
    m_Script = sScriptState{};
    m_EvacuationPrice.Clear();
    m_Taps = sTapState{};
    m_Fire = sFireState{};
    // This record belongs to the application's services and not to the screen, so none of the
    // resets above reach it.
    GetMiddleServices()->GetPathPreviewRecord().m_vPoints.clear();
}

void cMagicWidget::RefundJob(const LevelJob& job) {
    // Back to the stock only: a refund is no income and earns no score.
    cLevelWidget::AddResources(job.m_Price);
    // The refund goes round this class's AddResources, which would have posted the recount, so it
    // is posted here.
    PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_ITEM);
}

int cMagicWidget::AddLightSpot(float radius, const std::string& sprite, const qim::vec2& centre, int32_t rgb) {
    const int index = ::AddLightSpot(m_Night.m_vLightSpots, radius, sprite, centre, rgb);
    // A new spot starts dark; the caller keeps the index and lights it through
    // SetLightSpotEnabled.
    m_Night.m_vLightSpots[static_cast<size_t>(index)].m_bEnabled = false;
    return index;
}

void cMagicWidget::SetLightSpotEnabled(int index, bool enabled) {
    // With three spots the indexes 0 to 2 are taken, while -1 or 3 changes nothing.
    if (index >= 0 && index < static_cast<int>(m_Night.m_vLightSpots.size()))
        m_Night.m_vLightSpots[static_cast<size_t>(index)].m_bEnabled = enabled;
}

bool cMagicWidget::IsBonusActive(int32_t kind) { return m_Bonuses.IsRunning(kind); }

float cMagicWidget::GetBonusTimer(int kind) const { return m_Bonuses.GetSeconds(kind); }

bool cMagicWidget::IsBlockingObject(cObject* object) {
    if (!object)
        return false;
    if (object->IsKindOf(OBJECT_TYPE_BARRIER))
        return true;
    // The kind is checked before the conversion, and an object that is neither barrier nor unit
    // ends up as not blocking.
    cMan* unit = object->IsKindOf(OBJECT_TYPE_MAN) ? AsMan(object) : nullptr;
    return unit && unit->IsRoadBlocker();
}

bool cMagicWidget::IsBreakableBridge(cObject* object) {
    if (!object || !object->IsKindOf(OBJECT_TYPE_BARRIER))
        return false;
    const std::string kind = object->GetKind();
    // Both tests look at the start of the kind, so "bigbridge" needs its own: "bridge" inside it
    // begins too late. A kind shorter than the prefix simply does not match.
    return kind.compare(0, 6, "bridge") == 0 || kind.compare(0, 9, "bigbridge") == 0;
}

bool cMagicWidget::SegmentIntersectsRect(const vec2& a, const vec2& b, const qim::sRectF& rect) {
    // The leading colons pick the free function; without them the method would call itself without
    // end.
    return ::SegmentIntersectsRect(a, b, rect);
}

namespace {

// The first object in the order the search returns, or null when the level has none of the type.
cObject* FirstOfType(const cBaseWidget& scene, int32_t type) {
    const ObjectList found = scene.FindObjectsByType(type, -1);
    return found.empty() ? nullptr : found.front();
}

} // namespace

// These finders search anew at each call and keep nothing, so a result is current when returned
// but should not be held after the object may have gone.
cObject* cMagicWidget::FindPlane() const { return FirstOfType(*this, OBJECT_TYPE_PLANE); }
cObject* cMagicWidget::FindWorkerBase() const { return FirstOfType(*this, OBJECT_TYPE_WORKER_BASE); }
cObject* cMagicWidget::FindCrowd() const { return FirstOfType(*this, OBJECT_TYPE_CROWD); }
cObject* cMagicWidget::FindMedicPlace() const { return FirstOfType(*this, OBJECT_TYPE_MEDIC_PLACE_PLANE); }
cObject* cMagicWidget::FindBonfire() const { return FirstOfType(*this, OBJECT_TYPE_BONFIRE); }
