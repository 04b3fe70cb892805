/*
 * Runs the train along a straight diagonal track and lets it stop at closed barriers and built
 * stations. SetKind builds the wagons and SetupTrack finds the ends of the track and what lies on
 * it; both must come before the first Restart. Update then steps the state: Run drives and brakes,
 * and at a stop the train waits until the barrier opens or the station's UpdateBoarding returns 0.
 * The station uses that time to send goods flying from the train, to put a crowd aboard or simply
 * to wait. State changes come back through OnMessage, which plays sounds and posts events.
 */
#include "objects/vehicles/train.h"

#include <algorithm>
#include <cmath>

#include "app/middle_services.h"
#include "app/sprite_frame_draw.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/barrier.h"
#include "objects/item_side.h"
#include "objects/level_rules.h"
#include "objects/units/crowd.h"
#include "objects/units/man.h"
#include "scene/level_widget.h"

using qim::sRectF;
using qim::vec2;

const vec2 cTrain::kDirection = {0.919146f, -0.393918f};

namespace {

const float kTick = cObject::kTickSeconds;
const float kFarAway = 100000.0f;
const float kNearEntry = 200.0f;
const float kEntryBack = 30.0f;
const float kStartBack = 100.0f;
const float kStationMargin = 20.0f;
const float kObstacleMargin = 50.0f;
// At full speed a bounce takes 2 pi / (1/3), about 19 ticks.
const float kBounceStep = 0.33333334f;
const float kTwoPi = 6.2831855f;
const float kPi = 3.1415927f;
const float kWagonLengths[cTrain::kWagonKinds] = {105.0f, 103.0f, 105.0f, 103.0f, 115.0f};
// A letter's place here is the wagon's kind, its index into kWagonLengths and its picture frame,
// so the three must keep the same order: "g" is kind 1, 103 long.
const char kWagonLetters[cTrain::kWagonKinds + 1] = "lgfwp";
const uint32_t kTrackColour = 0xff800000u;
const int32_t kTerminalWood = 50;
const float kTerminalBuildSeconds = 8.0f;
// Marks a person picked for boarding, so that later ticks can tell who is on the way to the train.
const int32_t kBoardedData = 628;
const int32_t kBoardingLayer = 2;
const float kGoodsFlight = 1.0f;
const float kGoodsFirstDelay = 0.5f;
// The level's task of the train's free way.
const int32_t kTrainWayTask = 1001;

vec2 Scaled(const vec2& v, float s) { return vec2{v.x * s, v.y * s}; }
vec2 Plus(const vec2& a, const vec2& b) { return vec2{a.x + b.x, a.y + b.y}; }
float Distance(const vec2& a, const vec2& b) { return std::sqrt(vec2::Subtract(a, b).LengthSquared()); }

float Side(const vec2& a, const vec2& b, const vec2& p) {
    // The cross product: its sign tells on which side of the line from a to b the point lies, and
    // zero means on the line. For a = (0, 0), b = (1, 0) and p = (0, 1) it is 1.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Each pair of ends strictly on opposite sides of the other's line.
bool ProperlyCross(const vec2& a, const vec2& b, const vec2& c, const vec2& d) {
    // A zero fits neither sign, so segments that merely touch do not count as crossing.
    const float s1 = Side(a, b, c), s2 = Side(a, b, d);
    const float s3 = Side(c, d, a), s4 = Side(c, d, b);
    return ((s1 > 0.0f && s2 < 0.0f) || (s1 < 0.0f && s2 > 0.0f)) &&
           ((s3 > 0.0f && s4 < 0.0f) || (s3 < 0.0f && s4 > 0.0f));
}

// Where the line from a along the direction meets x = edge, when that point
// lies between 0 and the limit in y.
bool CrossX(const vec2& a, const vec2& d, float edge, float limit, vec2& at) {
    if (d.x == 0.0f)
        return false;
    // From (-100, 500) to the edge x = 0 the line gives 500 - 100 / 0.919 * 0.394, about 457. On
    // failure "at" is left untouched, which lets SetupTrack try the next edge.
    const float y = a.y + (edge - a.x) / d.x * d.y;
    if (y < 0.0f || y > limit)
        return false;
    at = vec2{edge, y};
    return true;
}

// The same as CrossX with the axes swapped: the edge is a y, and the limit applies to x.
bool CrossY(const vec2& a, const vec2& d, float edge, float limit, vec2& at) {
    if (d.y == 0.0f)
        return false;
    const float x = a.x + (edge - a.y) / d.y * d.x;
    if (x < 0.0f || x > limit)
        return false;
    at = vec2{x, edge};
    return true;
}

bool IsStationLevel(const cObject* object) { return IsOnLevel(object, "659") || IsOnLevel(object, "628"); }

// Called by the goods list with an item that has landed; what is not a game object is passed over.
void RespawnArrived(void*, cObject* object) {
    if (cGameObject* item = dynamic_cast<cGameObject*>(object))
        GetLevelRules()->RespawnItem(item);
}

} // namespace

// First compares the bounding boxes, which rules out most distant rectangles cheaply, then tests
// the segment against the four sides. A segment wholly inside the rectangle gives false, as it
// crosses no side.
bool SegmentIntersectsRect(const vec2& a, const vec2& b, const sRectF& rect) {
    const float minX = std::min(a.x, b.x), minY = std::min(a.y, b.y);
    const float dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    if (!(minX < rect.x + rect.width && rect.y < minY + dy && rect.x < minX + dx && minY < rect.y + rect.height))
        return false;
    const vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.width, rect.y},
                             {rect.x + rect.width, rect.y + rect.height},
                             {rect.x, rect.y + rect.height}};
    for (int i = 0; i < 4; ++i)
        if (ProperlyCross(a, b, corners[i], corners[(i + 1) % 4]))
            return true;
    return false;
}

cTrain* FindFirstTrain(const cBaseWidget* level) {
    if (!level)
        return nullptr;
    for (cObject* object : level->FindObjectsByType(OBJECT_TYPE_TRAIN, -1))
        if (cTrain* train = dynamic_cast<cTrain*>(object))
            return train;
    return nullptr;
}

// --- train -------------------------------------------------------------------

cTrain::cTrain(cBaseWidget* owner)
    : tTyped(owner),
      m_fSpeed(0.0f),
      m_TrackStart{0.0f, 0.0f},
      m_TrackEnd{0.0f, 0.0f},
      m_fRestartTimer(0.0f),
      m_fBouncePhase(0.0f),
      m_pBlocker(nullptr),
      m_pLastStation(nullptr),
      m_bStopSound(false) {
    // Assigned directly and not through SetState, so building a train posts no event.
    m_iState = TRAIN_OUTSIDE;
    // The step along the track from one wagon to the next, by kind: 105 becomes about (96.5,
    // -41.4).
    for (int k = 0; k < kWagonKinds; ++k)
        m_aSpacing[k] = Scaled(kDirection, kWagonLengths[k]);
}

cTrain::~cTrain() = default;

void cTrain::SetKind(const std::string& kind) {
    m_sKind = kind;
    AddAnimation("base", "train");
    SetAnimation("base");
    m_vWagons.clear();
    // The tag spells the train from the head back, so it must be set before this call. "lgp" gives
    // the kinds 0, 1 and 4; other letters are skipped.
    for (char c : m_sTag)
        for (int k = 0; k < kWagonKinds; ++k)
            if (c == kWagonLetters[k])
                m_vWagons.push_back(k);
    // A train has at least one wagon, which Run relies on when it looks up the last one.
    if (m_vWagons.empty())
        m_vWagons.push_back(0);
    // One bounce per wagon, since drawing and GetWagonRect use the same index for both lists.
    m_vBounces.assign(m_vWagons.size(), vec2{0.0f, 0.0f});
    // The data holds the seconds to wait outside before a run. With 0 the timer does not start a
    // run by itself; someone has to call Restart.
    m_fRestartTimer = static_cast<float>(static_cast<uint32_t>(m_iData));
}

vec2 cTrain::GetWagonOffset(int count) const {
    vec2 sum{0.0f, 0.0f};
    // Adds up the wagons ahead of the given one and turns the sum backwards, because they trail
    // the head. For "lgp" and 2 that is 105 + 103 = 208, so about (-191, 82). A count beyond the
    // train gives its full length.
    for (int i = 0; i < count && i < static_cast<int>(m_vWagons.size()); ++i)
        sum = Plus(sum, m_aSpacing[m_vWagons[i]]);
    return Scaled(sum, -1.0f);
}

void cTrain::SetupTrack() {
    const vec2 p = m_Position;
    const vec2 d = kDirection;
    const float width = m_pOwner ? m_pOwner->GetLevelWidth() : 0.0f;
    const float height = m_pOwner ? m_pOwner->GetLevelHeight() : 0.0f;
    const vec2 from = Plus(p, Scaled(d, -kFarAway));
    vec2 entry{0.0f, height};
    // The way in is sought on the left edge first, then on the edge y = height; if the line misses
    // both, the corner between them serves.
    if (!CrossX(from, d, 0.0f, height, entry))
        if (!CrossY(from, d, height, width, entry))
            entry = vec2{0.0f, height};
    // A head placed within 200 of the way in starts 30 before that edge; one placed deeper in the
    // level starts just 100 behind its own place.
    m_TrackStart =
        Distance(entry, p) <= kNearEntry ? Plus(entry, Scaled(d, -kEntryBack)) : Plus(p, Scaled(d, -kStartBack));
    // The way out is sought likewise on the right edge, then on y = 0, then in their corner.
    if (!CrossX(m_TrackStart, d, width, height, m_TrackEnd))
        if (!CrossY(m_TrackStart, d, 0.0f, width, m_TrackEnd))
            m_TrackEnd = vec2{width, 0.0f};

    // Emptied first so that a second call does not list anything twice. The lists hold plain
    // pointers to the level's objects and a snapshot of where they stood: call this again after
    // barriers or stations are added, moved or removed.
    m_vObstacles.clear();
    m_vStations.clear();
    if (!m_pOwner)
        return;
    for (cObject* object : m_pOwner->FindObjectsByType(OBJECT_TYPE_BARRIER, -1))
        if (cGameObject* barrier = dynamic_cast<cGameObject*>(object))
            if (SegmentIntersectsRect(m_TrackStart, m_TrackEnd, barrier->GetRect(-1)))
                m_vObstacles.push_back(barrier);
    for (cObject* object : m_pOwner->FindObjectsByType(OBJECT_TYPE_TERMINAL, -1))
        if (cTerminal* station = dynamic_cast<cTerminal*>(object))
            if (SegmentIntersectsRect(m_TrackStart, m_TrackEnd, station->GetRect(-1)))
                m_vStations.push_back(station);
}

void cTrain::Restart(bool reset) {
    // With reset a new run begins at the track's start at full speed. Without it the train picks
    // up from a standstill where it is, and m_pLastStation is kept so that it does not stop at the
    // same station again.
    if (reset) {
        SetPosition(m_TrackStart);
        m_fSpeed = 1.0f;
        m_pBlocker = nullptr;
        m_pLastStation = nullptr;
    } else {
        m_fSpeed = 0.0f;
    }
    SetState(TRAIN_RUNNING);
    // Each station begins its waiting time anew, or the next stop there would end at once.
    for (cTerminal* station : m_vStations)
        station->ResetBoarding();
}

int cTrain::OnMessage(int code, intptr_t param) {
    if (code != OBJECT_MSG_STATE_CHANGED || !param)
        return 0;
    // The parameter is the address of 32-bit states, the new one second.
    const int32_t newState = reinterpret_cast<const int32_t*>(param)[1];
    switch (newState) {
    case TRAIN_OUTSIDE:
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, kTrainWayTask);
        break;
    case TRAIN_RUNNING:
        qim::PlaySoundOnce("train_start");
        break;
    case TRAIN_AT_BARRIER:
        qim::PlaySoundOnce("train_signal");
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_TRAIN, reinterpret_cast<intptr_t>(this));
        break;
    default:
        break;
    }
    return 0;
}

void cTrain::Update() {
    // In the editor not even the base update runs, so the train stays where it was put.
    if (m_pOwner && m_pOwner->IsEditorMode())
        return;
    cObject::Update();
    switch (m_iState) {
    case TRAIN_OUTSIDE:
        // A timer already at zero does nothing, so only a positive waiting time leads to a run.
        if (m_fRestartTimer > 0.0f) {
            m_fRestartTimer -= kTick;
            if (m_fRestartTimer <= 0.0f) {
                m_fRestartTimer = static_cast<float>(static_cast<uint32_t>(m_iData));
                Restart(true);
            }
        }
        break;
    case TRAIN_RUNNING:
        Run();
        break;
    case TRAIN_AT_BARRIER:
        // A train without a blocker stays here until something else restarts it.
        if (m_pBlocker && m_pBlocker->GetState() == BARRIER_OPENED)
            Restart(false);
        break;
    case TRAIN_AT_STATION:
        // Boarding advances one tick per call; 0 means that the station is finished with the
        // train.
        if (!m_pLastStation || m_pLastStation->UpdateBoarding(kTick) == 0)
            Restart(false);
        break;
    default:
        break;
    }
}

cTerminal* cTrain::FindNearStation() const {
    // Measured from the middle of the first three wagons, not from the head, so that they come to
    // rest in front of the station. For "lgp" that is (105 + 103 + 115) / 2 = 161.5 behind the
    // head.
    const vec2 middle = Plus(m_Position, Scaled(GetWagonOffset(3), 0.5f));
    for (cTerminal* station : m_vStations) {
        // The station just served is skipped, or the train would brake again before it had left.
        if (!station->IsBuilt() || station == m_pLastStation)
            continue;
        // A station 200 wide is noticed from 120 away.
        const float radius = station->GetRect(-1).width / 2.0f + kStationMargin;
        if (Distance(middle, station->GetPosition()) < radius)
            return station;
    }
    return nullptr;
}

cGameObject* cTrain::FindNearObstacle() const {
    for (cGameObject* obstacle : m_vObstacles)
        if (Distance(m_Position, obstacle->GetPosition()) < obstacle->GetRadius() + kObstacleMargin &&
            obstacle->GetState() != BARRIER_OPENED)
            return obstacle;
    return nullptr;
}

void cTrain::Run() {
    bool braking = false;
    if (cTerminal* station = FindNearStation()) {
        braking = true;
        // The speed is the one left by the last tick, so the train keeps braking within range and
        // changes state only once it has come to a stop.
        if (m_fSpeed <= 0.0f) {
            m_pLastStation = station;
            SetState(TRAIN_AT_STATION);
        }
    }
    if (cGameObject* obstacle = FindNearObstacle()) {
        braking = true;
        if (m_fSpeed <= 0.0f) {
            m_pBlocker = obstacle;
            SetState(TRAIN_AT_BARRIER);
        }
    }
    if (braking) {
        // The speed is a share of kSpeed from 0 to 1 and changes by one tick's seconds, so braking
        // from full speed takes one second, and so does speeding up.
        m_fSpeed = std::max(0.0f, m_fSpeed - kTick);
        // The flag plays the sound once per braking; it is cleared as soon as the way is free.
        if (!m_bStopSound) {
            qim::PlaySoundOnce("train_stop");
            m_bStopSound = true;
        }
    } else {
        m_fSpeed = std::min(1.0f, m_fSpeed + kTick);
        m_bStopSound = false;
    }

    // Grows with the speed, so the wagons stop bouncing when the train stands.
    m_fBouncePhase += m_fSpeed * kBounceStep;
    if (m_fBouncePhase >= kTwoPi)
        m_fBouncePhase = 0.0f;
    // Only the upper half of the sine is used, up to 0.5, so wagons hop and do not sink. Each is
    // an eighth of a cycle ahead of the one before it.
    for (size_t i = 0; i < m_vBounces.size(); ++i)
        m_vBounces[i].y = std::max(0.0f, 0.5f * std::sin(m_fBouncePhase + static_cast<float>(i) * kPi * 0.25f));

    MoveBy(Scaled(kDirection, kSpeed * kTick * m_fSpeed));

    if (m_Position.x >= m_TrackEnd.x && m_iState == TRAIN_RUNNING) {
        const sRectF last = GetWagonRect(static_cast<int>(m_vWagons.size()) - 1);
        const float width = m_pOwner ? m_pOwner->GetLevelWidth() : 0.0f;
        // The head reaching the end is not enough: the run ends when the last wagon too has left
        // by the right edge or past y = 0.
        if (last.x > width || last.y + last.height < 0.0f) {
            if (m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_TRAIN_UPDATE, 0);
            SetState(TRAIN_OUTSIDE);
            // Sets the wait for the next run; Update counts it down while the train is outside.
            m_fRestartTimer = static_cast<float>(static_cast<uint32_t>(m_iData));
        }
    }
}

sRectF cTrain::GetWagonRect(int index) const {
    // An index outside the train gets the rectangle of the object itself.
    if (index < 0 || index >= static_cast<int>(m_vWagons.size()))
        return GetRect(-1);
    // The rectangle of the wagon's own picture at the head's place, moved back to where the wagon
    // runs.
    sRectF rect = GetRect(m_vWagons[index]);
    const vec2 shift = Plus(GetWagonOffset(index), m_vBounces[index]);
    rect.x += shift.x;
    rect.y += shift.y;
    return rect;
}

void cTrain::Draw() {
    if (m_iState == TRAIN_OUTSIDE || !m_pCurrentSet || !m_pCurrentSet->m_pTexture)
        return;
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    const uint32_t colour = GetColor();
    // Every wagon turned to lie along the track, about its own pivot.
    static const float s_fTrackAngle = std::atan2(kDirection.y, kDirection.x);
    // From the last wagon to the first, so that each lies over the one behind it.
    for (int i = static_cast<int>(m_vWagons.size()) - 1; i >= 0; --i) {
        const int k = ValidFrame(m_vWagons[i]);
        if (k < 0)
            continue;
        const vec2 at = Plus(Plus(GetPosition(), GetWagonOffset(i)), m_vBounces[i]);
        AddTransformedFrame(batch, *m_pCurrentSet, k, s_fTrackAngle, at, vec2{1.0f, 1.0f}, colour);
    }
}

void cTrain::DrawEditor() {
    cObject::Draw();
    // Both ends are zero until SetupTrack has run.
    if (qim::cRenderBatch* batch = GetBatch())
        batch->AddLine(sRectF{0.0f, 0.0f, 1.0f, 1.0f}, m_TrackStart, m_TrackEnd, 2.0f, kTrackColour);
}

// --- station -----------------------------------------------------------------

cTerminal::cTerminal(cBaseWidget* owner) : tTyped(owner), m_fBoardingTimer(0.0f), m_fWaitTime(0.0f) {}

cTerminal::~cTerminal() = default;

void cTerminal::SetKind(const std::string& kind) {
    AddAnimation("0_br", "railstation0_br");
    AddAnimation("0", "railstation0");
    if (m_pOwner) {
        // Asks for the running and idle pictures of the four looks, 36 in all, with the station
        // itself, before anyone is sent to the train.
        for (const char* look : {"man", "man1", "wman", "wman1"}) {
            for (int i = 0; i < 8; ++i)
                m_pOwner->RequireTexture(std::string(look) + "_run" + std::to_string(i));
            m_pOwner->RequireTexture(std::string(look) + "_idle2");
        }
    }
    cBuild::SetKind(kind);
    // Built once, never upgraded.
    m_iMaxLevel = 0;
}

void cTerminal::ApplyLevel() {
    // Cleared first so that nothing of the previous level remains: level -1, the building site,
    // has a work time and a price, and level 0, the finished station, only a waiting time.
    SetWorkTime(0.0f);
    m_Price.Clear();
    m_fBoardingTimer = 0.0f;
    m_fWaitTime = 0.0f;
    if (m_iLevel == -1) {
        SetWorkTime(kTerminalBuildSeconds);
        m_Price.Set(RESOURCE_WOOD, kTerminalWood);
    } else if (m_iLevel == 0) {
        m_fWaitTime = kWaitSeconds;
    }
}

void cTerminal::Draw() {
    // The goods are drawn before the building and so pass behind it.
    if (m_pGoods && m_pOwner)
        if (qim::cRenderBatch* batch = m_pOwner->GetSpriteBatch())
            m_pGoods->Draw(batch);
    cBuild::Draw();
}

int cTerminal::OnMessage(int code, intptr_t param) {
    // Swallowed, so that the station does not react to the income tick as other buildings may.
    if (code == OBJECT_MSG_INCOME_TICK)
        return 0;
    return cBuild::OnMessage(code, param);
}

bool cTerminal::IsBoardingLevel() const { return IsStationLevel(this); }

int cTerminal::HitTest(const vec2& point) const {
    // On boarding levels the building's own clicking rules are passed over in favour of the plain
    // object's.
    return IsBoardingLevel() ? cGameObject::HitTest(point) : cBuild::HitTest(point);
}

int cTerminal::GetActionStatus() { return IsBoardingLevel() ? -1 : cBuild::GetActionStatus(); }

std::string cTerminal::GetHintText() {
    if (!IsBoardingLevel())
        return cBuild::GetHintText();
    // The hint shows what the train needs, set against the present stock.
    return qim::GetLocalizedText("ResForTrain") + " " + GetLevelRules()->GetResourcesForTrain().ToPriceText(GetStock());
}

void cTerminal::ResetBoarding() { m_fBoardingTimer = 0.0f; }

int cTerminal::UpdateBoarding(float dt) {
    // Goods come first, then the crowd, and the plain wait only when neither applies. In each case
    // 1 holds the train and 0 lets it go.
    if (!m_vProducedItems.empty())
        return UnloadGoods(dt);
    if (IsBoardingLevel())
        return BoardCrowd();
    if (m_fBoardingTimer < m_fWaitTime) {
        m_fBoardingTimer += dt;
        if (m_fBoardingTimer < m_fWaitTime)
            return 1;
        // Left at the full time, so further calls keep returning 0 until ResetBoarding.
        m_fBoardingTimer = m_fWaitTime;
    }
    return 0;
}

int cTerminal::UnloadGoods(float dt) {
    // The list is made on the first tick of the stop and lives until it is empty, which keeps the
    // items from being added again on later ticks.
    if (!m_pGoods) {
        m_pGoods.reset(new FlyingCargoList(this, &RespawnArrived));
        cTrain* train = FindFirstTrain(m_pOwner);
        float delay = kGoodsFirstDelay;
        for (cGameObject* item : m_vProducedItems) {
            // An item still lying in its place is not delivered a second time.
            if (!train || IsItemPresent(item))
                continue;
            // The items leave from the second wagon one after another, with delays of 0.5, 1.0,
            // 1.5 and so on.
            m_pGoods->Add(item, Plus(train->GetPosition(), train->GetWagonOffset(1)), item->GetPosition(), kGoodsFlight,
                          delay);
            delay += kGoodsFirstDelay;
        }
    }
    m_pGoods->Update(dt);
    if (!m_pGoods->IsEmpty())
        return 1;
    // Dropping the list lets the next stop start a new delivery.
    m_pGoods.reset();
    UnlockLevelAchievement("achieve_016");
    return 0;
}

int cTerminal::BoardCrowd() {
    cCrowd* crowd = nullptr;
    if (m_pOwner)
        for (cObject* object : m_pOwner->FindObjectsByType(OBJECT_TYPE_CROWD, -1))
            if ((crowd = dynamic_cast<cCrowd*>(object)) != nullptr)
                break;
    // Also covers a station without an owner, which is why the owner is used below without a test.
    if (!crowd)
        return 0;
    // A copy of the list, so the crowd can lose members below without upsetting the loops.
    const std::vector<cMan*> members = crowd->GetCrowdMembers();
    std::vector<cMan*> boarding;
    for (cMan* member : members)
        if (member->GetData() == kBoardedData)
            boarding.push_back(member);

    // Nobody marked yet means the first tick of boarding: people are picked and sent now, and
    // later ticks find them by their mark and only wait.
    if (boarding.empty()) {
        cTrain* train = FindFirstTrain(m_pOwner);
        if (!train)
            return 0;
        int taken = 0;
        for (cMan* member : members) {
            if (taken >= kBoardingPlaces)
                break;
            // Those still walking up and not yet in the crowd's area are left for a later train.
            if (member->GetState() == UNIT_GOING_OUT && !crowd->IsInsideCrowdArea(member->GetPosition()))
                continue;
            // Draws one of the wagons 1 to 3, so nobody is sent to the head: 20000 % 3 + 1 gives
            // 3.
            const int wagon = GetMiddleServices()->Random(0, 32767) % 3 + 1;
            const sRectF frame = train->GetRect(wagon);
            const vec2 target =
                Plus(vec2{frame.x + frame.width / 2.0f, frame.y + frame.height / 2.0f}, train->GetWagonOffset(wagon));
            m_pOwner->SetObjectLayer(member, kBoardingLayer);
            // Without this mark the next tick would pick the same people again.
            member->SetData(kBoardedData);
            member->SendTo(PointList{member->GetPosition(), target}, LevelJobHandle());
            ++taken;
        }
        // Nobody left to take: the train goes on.
        return taken > 0 ? 1 : 0;
    }
    // A single person not yet aboard holds the train.
    for (cMan* member : boarding)
        if (member->GetState() != UNIT_CARRIED)
            return 1;
    // Leaving the crowd also takes the marked people out of the next search, so the following stop
    // picks afresh.
    for (cMan* member : boarding)
        crowd->RemoveCrowdMember(member);
    m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_PERSON);
    return 0;
}
