// The disasters and scripted changes of the world: the earthquake that
// shakes the camera, the meteor shower that breaks bridges, ruins buildings
// and drops stones on the road (or sets trees and buildings on fire on the
// two meteor levels), the staged switches that roll fog banks and smoke in
// and out, and the operations that open named barriers, build on a plot,
// tear a building down and let an item come back.

#include <algorithm>
#include <memory>

#include "app/middle_services.h"
#include "engine/sound_manager.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/build_site.h"
#include "objects/units/man.h"
#include "rules/magic_widget.h"
#include "scene/road.h"
#include "scene/weather_particles.h"

namespace {

// The fixed step by which each tick method here moves its timers and effects on; no measured frame
// time comes in.
const float kTick = cObject::kTickSeconds;
const float kMeteorWaitSeconds = 5.0f;
// The shower's ground shake lasts until the last meteor lands; then a short
// one follows.
const int32_t kShowerTrembleTicks = 100000;
const int32_t kAfterShowerTrembleTicks = 50;
// How far from an object's rectangle a point may lie and still count as touching it.
const float kReach = 10.0f;
const float kTrembleFadeSeconds = 2.0f;

bool IsMeteorFireLevel(const std::string& name) { return name == "622" || name == "649"; }

// A fraction from 0 to just under 1: the highest draw, 32767, gives 32767 / 32768.
float Draw() { return static_cast<float>(GetMiddleServices()->Random(0, 0x7FFF)) / 32768.0f; }

// The rectangle grown by the reach on every side, its corners rounded.
bool WithinReach(const qim::sRectF& r, const qim::vec2& p) {
    const float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    if (p.x < left - kReach || p.x > right + kReach || p.y < bottom - kReach || p.y > top + kReach)
        return false;
    // Only a point that is outside on both axes lies by a corner, where the box test above is too
    // generous. With a 100 by 50 rectangle at the origin, (106, 58) is 6 and 8 away, and 36 + 64 =
    // 100 is just within reach; (108, 58) gives 128 and is not.
    const bool outsideX = p.x < left || p.x > right;
    const bool outsideY = p.y < bottom || p.y > top;
    if (!outsideX || !outsideY)
        return true;
    const float dx = p.x < left ? left - p.x : p.x - right;
    const float dy = p.y < bottom ? bottom - p.y : p.y - top;
    return dx * dx + dy * dy <= kReach * kReach;
}

} // namespace

// Earthquake.

void cMagicWidget::StartTremble(int32_t ticks) {
    // Only arms the quake: the shaking waits until TickTremble finds an idle worker.
    // m_vShakenObjects is left as it is, so a caller must fill or clear it for itself. A call
    // during a running quake replaces its count.
    m_Quake.m_iTrembleDone = 0;
    m_Quake.m_iTrembleTotal = ticks;
    m_Quake.m_bTremblePending = true;
}

// A total of 0 is the resting state that UpdateTremble and IsTrembling test for.
void cMagicWidget::StopTremble() {
    SetCameraOffset(0.0f, 0.0f);
    m_Quake.m_iTrembleTotal = 0;
    m_Quake.m_iTrembleDone = 0;
    m_Quake.m_vShakenObjects.clear();
}

// Done equal to total still counts as trembling, because the camera is put back only on the tick
// after the last shake.
bool cMagicWidget::IsTrembling() {
    return !m_Quake.m_bTremblePending && m_Quake.m_iTrembleTotal > 0 &&
           m_Quake.m_iTrembleDone <= m_Quake.m_iTrembleTotal;
}

// Tried again on each tick while the quake is pending; one idle worker is enough. False means that
// nothing was changed.
bool cMagicWidget::StartTrembleWhenWorkerHome() {
    ObjectList workers = FindObjectsByType(OBJECT_TYPE_WORKER, -1);
    ObjectListFilter::KeepIdle(workers);
    if (workers.empty())
        return false;
    m_Quake.m_bTremblePending = false;
    CancelJobs();
    // Sound and smoke belong to quakes that shake objects. With an empty list, as in the meteor
    // shower, only the camera shakes.
    if (!m_Quake.m_vShakenObjects.empty()) {
        if (!m_Quake.m_pTrembleSound) {
            m_Quake.m_pTrembleSound.reset(new qim::cSound("tremble"));
            m_Quake.m_pTrembleSound->SetLoop();
        }
        // The same sound object serves later quakes, so its volume has to go back to 0 before it
        // fades in again.
        m_Quake.m_pTrembleSound->SetVolume(0.0f);
        m_Quake.m_pTrembleSound->Fade(kTrembleFadeSeconds, true);
        m_Quake.m_pTrembleSound->Play(true);
        for (cObject* object : m_Quake.m_vShakenObjects)
            m_Effects.m_Smoke.Add(object->GetPosition().x, object->GetPosition().y);
    }
    return true;
}

// With a total of 3, the first three calls shake the camera with progress 0, 1/3 and 2/3, and the
// fourth call takes the else branch, which settles everything and ends the quake.
void cMagicWidget::UpdateTremble() {
    if (m_Quake.m_bTremblePending || m_Quake.m_iTrembleTotal == 0 || m_Quake.m_iTrembleDone > m_Quake.m_iTrembleTotal)
        return;
    if (m_Quake.m_iTrembleDone < m_Quake.m_iTrembleTotal) {
        const float r1 = Draw();
        const float r2 = Draw();
        // Each axis moves from -5 to just under 5: a draw of 0 gives -5 and a draw of 0.5 gives 0.
        SetCameraOffset(10.0f * r1 - 5.0f, 10.0f * r2 - 5.0f);
        // Both counts are cast first, since an integer division would stay at 0 for the whole
        // quake. The total cannot be 0 here because of the test at the top.
        const float progress = std::min(1.0f, std::max(0.0f, static_cast<float>(m_Quake.m_iTrembleDone) /
                                                                 static_cast<float>(m_Quake.m_iTrembleTotal)));
        for (cObject* object : m_Quake.m_vShakenObjects)
            if (object->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
                static_cast<cGameObject*>(object)->OnShakeProgress(progress);
        ++m_Quake.m_iTrembleDone;
    } else {
        SetCameraOffset(0.0f, 0.0f);
        // The loop above stops short of the end, at 49/50 for a quake of 50 ticks, so the objects
        // get the final 1 here.
        for (cObject* object : m_Quake.m_vShakenObjects)
            if (object->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
                static_cast<cGameObject*>(object)->OnShakeProgress(1.0f);
        m_Quake.m_vShakenObjects.clear();
        if (m_Quake.m_pTrembleSound)
            m_Quake.m_pTrembleSound->Fade(kTrembleFadeSeconds, false);
        StopTremble();
    }
    SendWaitingWorkersHome();
}

// The workers on their way home take the best route under the quake.
void cMagicWidget::SendWaitingWorkersHome() {
    // Without a road the occupancy test is skipped. A worker whose points are occupied is passed
    // over and gets another chance on the next tick of the quake.
    cRoad* road = GetRoad();
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_WORKER, -1)) {
        cMan* worker = AsMan(object);
        if (!worker || worker->GetState() != UNIT_RETURNING)
            continue;
        if (road && road->IsAnyOccupied(GetRoadPoints(worker)))
            continue;
        worker->GoHome();
    }
}

// Smoke moves on even without a quake, so puffs can outlast the shaking that raised them. The tick
// that starts a quake does not shake yet; the first offset comes with the next one.
void cMagicWidget::TickTremble() {
    m_Effects.m_Smoke.Update(kTick);
    if (m_Quake.m_bTremblePending)
        StartTrembleWhenWorkerHome();
    else
        UpdateTremble();
}

// Meteor shower.

cGameObject* cMagicWidget::FindBarrierAt(const qim::vec2& point) {
    // The order of types matters: where a barrier and a building are both in reach, the barrier is
    // returned. Within a type it is the first match, not the nearest.
    for (int32_t type : {OBJECT_TYPE_BARRIER, OBJECT_TYPE_BUILD})
        for (cObject* object : FindObjectsByType(type, -1))
            if (WithinReach(object->GetRect(object->GetFrame()), point))
                return static_cast<cGameObject*>(object);
    return nullptr;
}

// Keeps meteors off points where an impact would change nothing. Free ground will do, since a
// stone can drop there, and so will a bridge that is not closed yet.
bool cMagicWidget::IsMeteorCandidate(cObject* target) {
    cGameObject* near = FindBarrierAt(target->GetPosition());
    if (!near)
        return true;
    const bool bridge = IsBreakableBridge(near);
    // BARRIER_CLOSED is the state that OnMeteorImpact gives a bridge it breaks, so this one is
    // already down.
    if (bridge && near->GetState() == BARRIER_CLOSED)
        return false;
    cBuild* building = near->GetType() == OBJECT_TYPE_BUILD ? AsBuild(near) : nullptr;
    if (building && building->GetLevelNumber() < 0)
        return false;
    // What blocks a meteor is ruled out unless it is a bridge, matching the blocking branch of
    // OnMeteorImpact.
    return !(IsBlockingObject(near) && !bridge);
}

void cMagicWidget::StartMeteorShower(int32_t count) {
    if (count <= 0)
        return;
    std::vector<cObject*> candidates;
    // On the fire levels each node is a target, whatever stands there.
    const bool every = IsMeteorFireLevel(GetLevelName());
    for (cObject* target : m_Meteors.m_vMeteorNodes)
        if (every || IsMeteorCandidate(target))
            candidates.push_back(target);
    if (!candidates.empty()) {
        ShuffleObjects(candidates.data(), candidates.data() + candidates.size());
        // The list is shuffled, so its first n entries are a random pick without repeats. Asking
        // for 5 with 3 candidates gives 3 meteors.
        const size_t n = std::min(candidates.size(), static_cast<size_t>(count));
        for (size_t i = 0; i < n; ++i)
            m_Effects.m_Meteors.Add(candidates[i]->GetPosition().x, candidates[i]->GetPosition().y);
        m_Effects.m_Meteors.Sort();
    }
    if (!m_Effects.m_Meteors.GetMeteors().empty()) {
        m_Meteors.m_bMeteorWait = true;
        m_Meteors.m_MeteorWait.Reset(0.0f);
        m_Meteors.m_MeteorWait.SetTarget(kMeteorWaitSeconds);
    }
    qim::PlaySoundOnce("meteor_start");
}

// False during the opening wait, although the meteors are already in the list by then.
bool cMagicWidget::IsMeteorShowerActive() {
    if (m_Meteors.m_bMeteorWait || m_Effects.m_Meteors.GetMeteors().empty())
        return false;
    return m_Effects.m_Meteors.CountFalling() > 0;
}

// Runs in two phases: first the wait, then the fall. While m_bMeteorWait is set the meteors do not
// move, and after the timer it stays set until a worker is idle. The result is false only while
// the timer is still running.
bool cMagicWidget::TickMeteors() {
    if (m_Meteors.m_bMeteorWait) {
        if (m_Meteors.m_MeteorWait.Update(kTick) == qim::TWEEN_RUNNING)
            return false;
        ObjectList workers = FindObjectsByType(OBJECT_TYPE_WORKER, -1);
        ObjectListFilter::KeepIdle(workers);
        if (!workers.empty()) {
            m_Meteors.m_bMeteorWait = false;
            // Emptied before the tremble is armed, so that objects left from an earlier quake are
            // not shaken by the shower.
            m_Quake.m_vShakenObjects.clear();
            StartTremble(kShowerTrembleTicks);
            CancelJobs();
        }
        return true;
    }
    // Counting on both sides of the update catches the one tick on which the last meteor lands. A
    // change from 2 to 0 ends the shower; on the next tick before is 0 and nothing is repeated.
    const int32_t before = m_Effects.m_Meteors.CountFalling();
    m_Effects.m_Meteors.Update(kTick);
    const int32_t now = m_Effects.m_Meteors.CountFalling();
    if (now == 0 && before > 0) {
        // Replaces the shower's long count, which would otherwise go on shaking after the last
        // impact.
        StartTremble(kAfterShowerTrembleTicks);
        PostEvent(SCENE_EVENT_BARRIER, 0);
        qim::PlaySoundOnce("meteor_finish");
        UnlockLevelAchievement("achieve_028");
    }
    return true;
}

// Looks up what stands at the point at the moment of landing, not what stood there when the target
// was chosen.
void cMagicWidget::OnMeteorImpact(const qim::vec2& point) {
    cGameObject* hit = FindBarrierAt(point);
    if (IsMeteorFireLevel(GetLevelName())) {
        if (!hit)
            return;
        if (hit->GetType() == OBJECT_TYPE_BUILD) {
            cBuild* building = AsBuild(hit);
            if (building && building->IsReadyForOrderB())
                building->SetOnFire();
        } else if (cBarrier* barrier = AsBarrier(hit)) {
            if (barrier->GetKind() == "tree00" && barrier->CanCatchFire())
                barrier->SetOnFire();
        }
        // Fire levels end here whatever was hit, so no stones, broken bridges or ruins come from
        // their meteors.
        return;
    }
    if (!hit) {
        cObject* stone = CreateObject(OBJECT_TYPE_BARRIER, 0);
        if (!stone)
            return;
        stone->SetKind("stone00");
        stone->SetPosition(point);
        // Called last, once the stone has its kind and its final position.
        OnObjectMoved(stone);
        return;
    }
    if (IsBlockingObject(hit)) {
        if (IsBreakableBridge(hit))
            hit->SetState(BARRIER_CLOSED);
        // A blocking object other than a bridge takes the hit unchanged; only a building that does
        // not block gets as far as the ruin below.
        return;
    }
    if (cBuild* building = hit->GetType() == OBJECT_TYPE_BUILD ? AsBuild(hit) : nullptr)
        building->BecomeRuin();
}

// Staged switches.

void cMagicWidget::StartStagedSwitch(const std::string& name, float period, bool switchOn) {
    // One record for each name: a second call turns the running switch around or restarts it from
    // stage 0 with the new period.
    for (StagedSwitch& record : m_Switches.m_vStagedSwitches) {
        if (record.m_sName != name)
            continue;
        record.m_iStage = 0;
        record.m_bSwitchOn = switchOn;
        record.m_Timer.Reset(0.0f);
        record.m_Timer.SetTarget(period);
        return;
    }
    StagedSwitch record;
    record.m_sName = name;
    record.m_bSwitchOn = switchOn;
    record.m_Timer.Reset(0.0f);
    record.m_Timer.SetTarget(period);
    m_Switches.m_vStagedSwitches.push_back(record);
    if (!switchOn)
        qim::PlaySoundOnce("volcano_smoke_stop");
}

// One stage per period. With objects of data 0 and 1 and a period of 2 seconds, stage 0 changes
// after 2 seconds, stage 1 after 4, and at 6 the record is removed. A gap in the numbers also ends
// it: with 0, 1 and 3, stage 3 is not reached.
void cMagicWidget::UpdateStagedSwitches() {
    for (auto it = m_Switches.m_vStagedSwitches.begin(); it != m_Switches.m_vStagedSwitches.end();) {
        StagedSwitch& record = *it;
        if (record.m_Timer.Update(kTick) != qim::TWEEN_FINISHED) {
            ++it;
            continue;
        }
        ObjectList stage;
        for (cObject* object : FindObjectsByName(record.m_sName, -1))
            if (object->GetData() == record.m_iStage)
                stage.push_back(object);
        if (stage.empty()) {
            // Erase returns the next record, which is why the loop header does not advance the
            // iterator itself.
            it = m_Switches.m_vStagedSwitches.erase(it);
            continue;
        }
        // For these objects state 0 is on and 1 is off.
        for (cObject* object : stage)
            object->SetState(record.m_bSwitchOn ? 0 : 1);
        if (record.m_bSwitchOn)
            qim::PlaySoundOnce("volcano_smoke_start");
        ++record.m_iStage;
        record.m_Timer.Restart();
        ++it;
    }
}

// Scripted changes.

void cMagicWidget::SetNamedBarriersOpen(const std::string& name, bool open) {
    // The two groups number their states differently: an open barrier is 0 and a closed one 1,
    // while the particles that share its name get 1 and 2.
    for (cObject* barrier : FindObjectsKindOf(OBJECT_TYPE_BARRIER, -1))
        if (barrier->GetName() == name)
            barrier->SetState(open ? 0 : 1);
    for (cObject* decor : FindObjectsKindOf(OBJECT_TYPE_PARTICLES_DECOR, -1))
        if (decor->GetName() == name)
            decor->SetState(open ? 1 : 2);
}

// The meaning of state 1 depends on the object: for one run by a staged switch it is off.
void cMagicWidget::ActivateObjectsByName(const std::string& name) {
    for (cObject* object : FindObjectsByName(name, -1))
        object->SetState(1);
}

cGameObject* cMagicWidget::BuildOnPlace(cGameObject* place, const std::string& kind) {
    return PlaceBuildingOnPlot(AsBuildPlace(place), kind);
}

cGameObject* cMagicWidget::DestroyBuilding(cGameObject* building) { return TearDownBuilding(AsBuild(building)); }

void cMagicWidget::RespawnItem(cGameObject* item) {
    if (!item || !item->IsKindOf(OBJECT_TYPE_ITEM))
        return;
    // An item comes back once; later calls for the same object do nothing, not even the sound.
    if (std::find(m_Switches.m_vRespawnedItems.begin(), m_Switches.m_vRespawnedItems.end(), item) !=
        m_Switches.m_vRespawnedItems.end())
        return;
    m_Switches.m_vRespawnedItems.push_back(item);
    // The class name is needed: a plain call would find this method again and recurse.
    cLevelRules::RespawnItem(item);
    qim::PlaySoundOnce("respawn");
    GetWeatherParticles()->AddStarSpark(10, item->GetPosition(), 0xFFFFFFFFu, 16.0f);
}

bool cMagicWidget::IsSpecialRulesLevel() {
    const std::string& name = GetLevelName();
    for (const char* special : {"655", "638", "629", "611", "636", "662"})
        if (name == special)
            return true;
    return false;
}

// Markers.

void cMagicWidget::HighlightObjects(const std::string& name, float seconds) {
    // Marks a single object even if several share the name: the first of kind "oil", or else the
    // first found.
    const ObjectList found = FindObjectsByName(name, -1);
    if (found.empty())
        return;
    cObject* chosen = found.front();
    for (cObject* object : found)
        if (object->GetKind() == "oil") {
            chosen = object;
            break;
        }
    const int32_t id = m_Effects.m_Highlights.Add("highlight", 1, chosen->GetPosition().x, chosen->GetPosition().y);
    m_Switches.m_vTimedHighlights.emplace_back(id, seconds);
}

void cMagicWidget::TickTimedHighlights() {
    // Two passes with the same test: expired markers are stopped first and then dropped from the
    // list, so each is stopped once.
    for (auto& entry : m_Switches.m_vTimedHighlights) {
        entry.second -= kTick;
        if (entry.second <= 0.0f)
            m_Effects.m_Highlights.Stop(entry.first);
    }
    m_Switches.m_vTimedHighlights.erase(
        std::remove_if(m_Switches.m_vTimedHighlights.begin(), m_Switches.m_vTimedHighlights.end(),
                       [](const std::pair<int32_t, float>& e) { return e.second <= 0.0f; }),
        m_Switches.m_vTimedHighlights.end());
}
