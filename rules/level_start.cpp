// Starting a level: the focus loads the current level from its buffer, the
// preparation turns the level as the designer placed it into a playable one
// (homes and rescue states of the units, marauders robbing the buildings
// they stand on, docking pairs, meteor points, warm particle decorations,
// the barriers meant to burn alight), and the tasks are counted once before
// play.

#include <algorithm>

#include "app/format_string.h"
#include "app/middle.h"
#include "app/middle_services.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/sound_manager.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/effects/fire_effects.h"
#include "scene/particle_effect.h"
#include "objects/item.h"
#include "objects/units/animal.h"
#include "objects/units/crowd.h"
#include "objects/units/man.h"
#include "objects/vehicles/helicopter.h"
#include "rules/magic_widget.h"
#include "scene/back.h"
#include "scene/node.h"

namespace {

const char kSender[] = "cMagicWidget";

// The level's first four indexes name the advert slot the host is told of.
const int kAdvertSlots = 4;

int LevelCount() { return g_pMiddle ? g_pMiddle->GetLevelCount() : 0; }

bool Overlaps(const qim::sRectF& a, const qim::sRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool HasPrefix(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The rescue state a unit's tag asks for; a later prefix wins.
int32_t StateFromTag(const std::string& tag, int32_t state) {
    const struct {
        const char* m_pPrefix;
        int32_t m_iState;
    } prefixes[] = {{"heli", UNIT_AWAIT_HELICOPTER},
                    {"boat", UNIT_SINKING},
                    {"roof", UNIT_ON_ROOF},
                    {"sick", UNIT_ILL},
                    {"knotted", UNIT_KNOTTED},
                    {"offroad", UNIT_AWAIT_OFFROAD},
                    {"lift", UNIT_AWAIT_LIFT},
                    {"rescuedog", UNIT_AWAIT_RESCUE_DOG},
                    {"rescuedogwater", UNIT_SINKING_AWAIT_RESCUE_DOG}};
    for (const auto& p : prefixes)
        if (HasPrefix(tag, p.m_pPrefix))
            state = p.m_iState;
    return state;
}

// Steps of 1/30 s that bring a fire lit at the start to its full flames.
const int kFlameWarmSteps = 30;

// Fires the level starts with burn in its first picture: the opening talk
// pauses the scene, and flames only grow while it runs. A ruin keeps no
// burning flag, and its flames not lit emit nothing.
void WarmStartingFlames(const cBaseWidget& level) {
    std::vector<cParticleEffect*> effects;
    for (cObject* object : level.FindObjectsByType(OBJECT_TYPE_BARRIER, -1))
        if (cBarrier* barrier = dynamic_cast<cBarrier*>(object))
            if (barrier->IsBurning())
                for (int i = 0; i < 2; ++i)
                    if (cParticleEffect* effect = barrier->GetEffect(i)) {
                        // The barrier moves its flames onto itself only as
                        // it runs; they start at its place, not the corner.
                        effect->SetPosition(object->GetPosition());
                        effects.push_back(effect);
                    }
    const int32_t built[] = {OBJECT_TYPE_BUILD, OBJECT_TYPE_GOAF, OBJECT_TYPE_BUILD_PLACE, 0};
    for (cObject* object : level.FindObjectsByTypes(built, -1)) {
        const cFlames* flames = nullptr;
        if (cBuild* build = dynamic_cast<cBuild*>(object)) {
            if (build->IsBurning() || object->GetType() == OBJECT_TYPE_GOAF)
                flames = &build->GetFlames();
        } else if (cBuildPlace* place = dynamic_cast<cBuildPlace*>(object)) {
            if (place->IsBurning())
                flames = &place->GetFlames();
        }
        for (int i = 0; flames && i < cFlames::kCount; ++i)
            effects.push_back(flames->Get(i));
    }
    // A system lays its quads along the axes its last drawing gave it; before
    // any drawing they have no size.
    for (cParticleEffect* effect : effects)
        for (cParticleSystem* system : {effect ? effect->GetPlainSystem() : nullptr,
                                        effect ? static_cast<cParticleSystem*>(effect->GetAnimatedSystem()) : nullptr})
            if (system)
                system->SetAxesFromMatrix(level.GetViewMatrix());
    for (int n = 0; n < kFlameWarmSteps; ++n)
        for (cParticleEffect* effect : effects)
            StepEffect(effect, cObject::kTickSeconds);
}

} // namespace

void cMagicWidget::OnFocus() { BeginLevel(); }

bool cMagicWidget::BeginLevel() {
    const bool started = StartLevel();
    SetMode(WIDGET_MODE_LOADING);
    OnPlayEvent(SCENE_EVENT_RECOUNT_TASKS, 0);
    qim::SendHostCommand("admob=hide");
    const int slot = std::min(GetLevelBufferIndex() + 1, kAdvertSlots);
    qim::SendHostCommand(FormatString("admob=%i", slot).c_str());
    return started;
}

void cMagicWidget::OnLostFocus() {
    qim::SendHostCommand("admob=show");
    cLevelWidget::OnLostFocus();
}

bool cMagicWidget::StartLevel() {
    const int index = g_pMiddle ? g_pMiddle->GetCurLevelIndex() : -1;
    qim::cByteStream* buffer = g_pMiddle ? g_pMiddle->GetLevelBuffer(index) : nullptr;
    if (index < 0 || index >= LevelCount() || !buffer)
        return false;
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    if (qim::cWindow* window = gui ? gui->FindWindow("level") : nullptr)
        if (qim::cCtrl* gift = window->GetControl(window->GetControlIndex("gift_icon")))
            gift->Show(false);
    SetLevelBufferIndex(index);
    LoadLevel(*buffer);
    // Half a level, a level without its rules or one drawn on black cannot
    // be played as meant: it is not played, and nothing of it is recorded.
    m_sRefusalKey.clear();
    if (!GetLoadFault().empty()) {
        m_sRefusalKey = "LevelFileDamaged";
        m_sRefusedFile = g_pMiddle->GetLevelFileName(index);
        qim::Log(kSender, QIM_LOG_ERROR, "The level file %s is damaged (%s): back to the map",
                 qim::cPath(m_sRefusedFile).GetFullPath(), GetLoadFault());
    } else if (!m_sScriptFault.empty()) {
        m_sRefusalKey = "LevelScriptBroken";
        m_sRefusedFile = m_sScriptFault;
        qim::Log(kSender, QIM_LOG_ERROR, "The level script %s does not run: back to the map",
                 qim::cPath(m_sRefusedFile).GetFullPath());
    } else {
        m_sRefusedFile = UndrawableBackground();
        if (!m_sRefusedFile.empty()) {
            m_sRefusalKey = "LevelPictureDamaged";
            qim::Log(kSender, QIM_LOG_ERROR, "The background picture %s of level '%s' cannot be read: back to the map",
                     qim::cPath(m_sRefusedFile).GetFullPath(), GetLevelName());
        }
    }
    if (!m_sRefusalKey.empty()) {
        ClearLevel();
        m_bReturnToMap = true;
        return false;
    }
    PrepareLevel();
    qim::PlayMusic(m_Setup.m_sAmbientMusic);
    m_bWaitingForFirstOrder = true;
    qim::Log(kSender, QIM_LOG_INFO, "Start-Level %i", index + 1);
    return true;
}

std::string cMagicWidget::UndrawableBackground() {
    if (FindObjectsByType(OBJECT_TYPE_BACK, -1).empty())
        return std::string();
    for (int i = 0; i < cBack::kTileCount; ++i)
        if (const std::shared_ptr<qim::cTexture> tile = cBack::GetTile(i))
            if (!tile->IsFromMemory() && tile->GetWidth() == 0)
                return tile->GetSourcePath().GetFullPath();
    return std::string();
}

void cMagicWidget::SaveCurrentLevel() {
    const int index = GetLevelBufferIndex();
    qim::cByteStream* buffer = g_pMiddle && index >= 0 ? g_pMiddle->GetLevelBuffer(index) : nullptr;
    if (index < LevelCount() && buffer)
        SaveLevel(*buffer, kCurrentLevelVersion);
}

void cMagicWidget::PrepareLevel() {
    cLevelWidget::PrepareLevel();
    PrepareItems();
    PrepareUnits();
    if (!IsEditorMode())
        for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_ANIMAL, -1))
            if (cAnimal* animal = AsAnimal(object))
                animal->Wander();
    PrepareHeliports();
    PrepareDockingPairs();
    PreparePlaces();
    PrepareCrowds();
    for (cObject* node : FindObjectsByType(OBJECT_TYPE_NODE, -1))
        if (node->GetTag() == "meteor")
            m_Meteors.m_vMeteorNodes.push_back(node);
    // Warmed up, so that their smoke already rises when the level shows.
    for (cObject* decor : FindObjectsByType(OBJECT_TYPE_PARTICLES_DECOR, -1))
        for (int n = 0; n < 30; ++n)
            decor->UpdateFrame(static_cast<float>(n) / 30.0f);
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_BARRIER, -1))
        if (cBarrier* barrier = AsBarrier(object))
            if (object->GetTag() == "burn" && barrier->CanCatchFire())
                barrier->SetOnFire();
    BuildTrainingSteps();
    UpdateLevelScript();
    WarmStartingFlames(*this);
}

void cMagicWidget::PrepareHeliports() {
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_HELICOPTER, -1)) {
        cHelicopter* helicopter = dynamic_cast<cHelicopter*>(object);
        if (!helicopter)
            continue;
        const qim::sRectF rect = helicopter->GetRect(-1);
        // The last overlapping one wins.
        for (cObject* port : FindObjectsByType(OBJECT_TYPE_HELIPORT, -1))
            if (cHeliport* heliport = dynamic_cast<cHeliport*>(port))
                if (Overlaps(port->GetRect(-1), rect))
                    helicopter->SetHeliport(heliport);
    }
}

void cMagicWidget::PrepareItems() {
    const ObjectList barriers = FindObjectsByType(OBJECT_TYPE_BARRIER, -1);
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_ITEM, -1)) {
        cItem* item = AsItem(object);
        if (!item)
            continue;
        if (item->GetKind() == "dynamite") {
            // The last stone of the item's tag is the one it blows up.
            for (cObject* barrier : barriers)
                if (barrier->GetKind() == "stone_dynamite" && barrier->GetTag() == item->GetTag())
                    item->SetTargetBarrier(static_cast<cGameObject*>(barrier));
            continue;
        }
        cObject* owner = FindObjectById(item->GetData(), -1);
        if (!owner)
            continue;
        const int type = owner->GetType();
        if (type == OBJECT_TYPE_BUILD || type == OBJECT_TYPE_TERMINAL || type == OBJECT_TYPE_DELIVER_PLACE_PLANE) {
            if (cBuild* building = AsBuild(owner))
                building->AddProducedItem(item);
        } else if (type == OBJECT_TYPE_BUILD_PLACE) {
            if (cBuildPlace* place = AsBuildPlace(owner))
                place->AddLinkedItem(item);
        }
        // Its building makes it appear.
        item->SetPresent(false);
    }
}

void cMagicWidget::PrepareUnits() {
    for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_MAN, -1)) {
        cMan* unit = AsMan(object);
        if (!unit)
            continue;
        int32_t state = UNIT_HOMELESS;
        if (unit->GetBaseType() != 0) {
            const qim::sRectF rect = unit->GetRect(-1);
            for (cObject* home : FindObjectsKindOf(unit->GetBaseType(), -1)) {
                cGameObject* building = dynamic_cast<cGameObject*>(home);
                if (building && Overlaps(home->GetRect(-1), rect)) {
                    unit->SetHome(building);
                    state = UNIT_AT_HOME;
                    break;
                }
            }
        }
        state = StateFromTag(unit->GetTag(), state);
        const bool marauder = unit->IsKindOf(OBJECT_TYPE_MARAUDER);
        const bool snake = unit->IsKindOf(OBJECT_TYPE_SNAKE);
        // A marauder placed on a building is robbing it from the start.
        if (marauder && state != UNIT_AT_HOME)
            if (cBuild* building = FindBuildingToRob(unit->GetRect(-1))) {
                state = UNIT_ROBBING;
                building->SetRobber(unit);
            }
        // A marauder or snake out on the road stands in the way.
        if ((marauder || snake) && state == UNIT_HOMELESS && !GetRoadPoints(unit).empty()) {
            unit->SetRoadBlocker(true);
            state = UNIT_STANDING;
            OnObjectMoved(unit);
        }
        if (!unit->IsKindOf(OBJECT_TYPE_LIFT))
            unit->SetState(state);
        if (unit->GetState() == UNIT_ILL && !GetRoadPoints(unit).empty()) {
            unit->SetRoadBlocker(true);
            OnObjectMoved(unit);
        }
        if (!marauder && !snake && unit->GetState() != UNIT_AT_HOME)
            ++m_Counters.m_iPeopleAtRisk;
    }
}

cBuild* cMagicWidget::FindBuildingToRob(const qim::sRectF& rect) {
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_BUILD, -1))
        if (cBuild* building = AsBuild(object))
            if (building->IsReadyForOrderA() && Overlaps(object->GetRect(-1), rect))
                return building;
    return nullptr;
}

void cMagicWidget::PrepareDockingPairs() {
    for (int32_t type : {OBJECT_TYPE_BOAT, OBJECT_TYPE_OFFROAD, OBJECT_TYPE_LIFT, OBJECT_TYPE_RESCUE_DOG}) {
        int number = 1;
        for (cObject* object : FindObjectsByType(type, -1)) {
            cMan* unit = AsMan(object);
            cGameObject* home = unit ? unit->GetHome() : nullptr;
            if (!home)
                continue;
            const qim::sRectF rect = unit->GetRect(-1);
            const qim::vec2 at = unit->GetPosition();
            cNode* nearest = nullptr;
            float best = 0.0f;
            for (int i = 0; i < home->GetChildCount(); ++i) {
                cNode* node = home->GetChild(i);
                if (!node)
                    continue;
                const qim::vec2 p = node->GetPosition();
                if (!(p.x > rect.x && p.x < rect.x + rect.width && p.y > rect.y && p.y < rect.y + rect.height))
                    continue;
                const float d = qim::vec2::Subtract(p, at).LengthSquared();
                if (!nearest || d < best) {
                    nearest = node;
                    best = d;
                }
            }
            if (!nearest)
                continue;
            const std::string name = FormatString("%i", number++);
            nearest->SetName(name);
            unit->SetName(name);
        }
    }
}

void cMagicWidget::PrepareCrowds() {
    // The crowds of the file first, then one made for each group number that
    // has nodes but no crowd.
    std::vector<cCrowd*> crowds;
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_CROWD, -1))
        if (cCrowd* crowd = dynamic_cast<cCrowd*>(object)) {
            crowd->ForgetNodes();
            crowds.push_back(crowd);
        }
    for (cObject* node : FindObjectsByType(OBJECT_TYPE_NODE, -1)) {
        const std::string& tag = node->GetTag();
        if (tag != "crowd_bound" && tag != "crowd_center")
            continue;
        auto found = std::find_if(crowds.begin(), crowds.end(),
                                  [&](const cCrowd* crowd) { return crowd->GetData() == node->GetData(); });
        cCrowd* crowd = found != crowds.end() ? *found : dynamic_cast<cCrowd*>(CreateObject(OBJECT_TYPE_CROWD, 0));
        if (!crowd)
            continue;
        if (found == crowds.end()) {
            crowd->SetData(node->GetData());
            crowds.push_back(crowd);
        }
        if (tag == "crowd_bound")
            crowd->AppendBoundNode(node);
        else
            crowd->SetCentreNode(node);
    }
    // A removed crowd leaves the layers at the next tick: the first one kept
    // is the level's.
    m_pCrowd = nullptr;
    for (cCrowd* crowd : crowds) {
        if (crowd->GetBoundNodes().empty()) {
            RemoveObject(crowd);
            continue;
        }
        crowd->NumberAndSortBoundNodes();
        if (!m_pCrowd)
            m_pCrowd = crowd;
    }
}
