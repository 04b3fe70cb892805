/*
 * Keeps an outline of nodes and a set of members, and makes idle members give way to newcomers.
 * AddMember marks the newcomer as moving and refills the step counter; Update then lets members
 * that stand still step aside from moving ones, and a member that sets off is marked moving too,
 * so the push can pass on through the crowd. The counter limits how far this goes, and the work
 * stops once nobody is walking in. Contains keeps the sidesteps within the outline.
 */
#include "objects/units/crowd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "engine/point_in_polygon.h"
#include "engine/render_batch.h"
#include "objects/units/man.h"

using qim::sRectF;
using qim::vec2;

namespace {

const uint32_t kBoundColor = 0xff8080ffu;
const uint32_t kCentreColor = 0xff808000u;
const float kMarkSize = 12.0f;
const float kLineWidth = 2.0f;
const float kNoLength = 1.1920929e-7f;
// 0.7 of a right angle, to either side of the newcomer's heading.
const float kAsideAngle = 1.0995574f;

// A newcomer or a displaced member is moving. It becomes settled now when it stands still, and
// plain settled when the next member joins or the spreading ends.
enum : int32_t { MARK_SETTLED = 0, MARK_MOVING = 1, MARK_SETTLED_NOW = 2 };

bool StandsStill(const cMan* man) {
    return man && (man->GetState() == UNIT_WAITING || man->GetState() == UNIT_ON_ROOF);
}

// Half the smaller side of the current frame.
float HalfSize(const cObject* object) {
    const sRectF r = object->GetRect(-1);
    return std::min(r.width, r.height) / 2.0f;
}

vec2 Normalised(const vec2& v) {
    const float length = std::sqrt(v.LengthSquared());
    // A vector too short to divide by gives zero, which callers treat as no direction.
    return length <= kNoLength ? vec2{0.0f, 0.0f} : vec2{v.x / length, v.y / length};
}

void DrawMark(qim::cRenderBatch* batch, const vec2& at, uint32_t colour) {
    batch->AddQuad(nullptr, sRectF{0.0f, 0.0f, 1.0f, 1.0f},
                   sRectF{at.x - kMarkSize / 2.0f, at.y - kMarkSize / 2.0f, kMarkSize, kMarkSize}, colour);
}

} // namespace

cCrowd::cCrowd(cBaseWidget* owner)
    : tTyped(owner),
      m_pCentreNode(nullptr),
      m_iSpreadCounter(0),
      m_iLargestMemberCount(0) {}

cCrowd::~cCrowd() = default;

// --- nodes and area -------------------------------------------------------------

void cCrowd::AddBoundNode(cObject* node) {
    if (!node)
        return;
    node->SetTag("crowd_bound");
    node->SetData(GetData());
    m_vBoundNodes.push_back(node);
    // The name is the node's index, so the first node is "0"; sorting relies on these numbers.
    node->SetName(FormatString("%i", static_cast<int>(m_vBoundNodes.size() - 1)));
}

void cCrowd::NumberAndSortBoundNodes() {
    for (size_t i = 0; i < m_vBoundNodes.size(); ++i)
        if (m_vBoundNodes[i]->GetName().empty())
            m_vBoundNodes[i]->SetName(FormatString("%i", static_cast<int>(i)));
    std::stable_sort(m_vBoundNodes.begin(), m_vBoundNodes.end(), [](const cObject* a, const cObject* b) {
        // Compared as numbers, so "10" follows "2". Equal numbers keep their order, and a name
        // that is no number counts as 0.
        return std::atoi(a->GetName().c_str()) < std::atoi(b->GetName().c_str());
    });
}

bool cCrowd::Contains(const vec2& point) const {
    if (m_vBoundNodes.empty())
        return false;
    std::vector<vec2> polygon;
    polygon.reserve(m_vBoundNodes.size() + 1);
    for (const cObject* node : m_vBoundNodes)
        polygon.push_back(node->GetPosition());
    // The first point is repeated to close the outline, so four nodes give five points. Positions
    // are read on each call, so a moved node counts at once.
    polygon.push_back(polygon.front());
    return qim::PointInPolygon(polygon.data(), static_cast<int>(polygon.size()), point);
}

// --- members --------------------------------------------------------------------

void cCrowd::AddMember(cObject* object) {
    // A member added twice must not refill the counter or be marked as moving again.
    if (!object || IsMember(object))
        return;
    ResetSettled();
    m_Members[object] = MARK_MOVING;
    m_iSpreadCounter = kSpreadSteps;
    // A high-water mark: it rises with the crowd and RemoveMember does not lower it.
    m_iLargestMemberCount = std::max(m_iLargestMemberCount, static_cast<int32_t>(m_Members.size()));
}

bool cCrowd::IsMember(cObject* object) const { return m_Members.count(object) != 0; }

void cCrowd::RemoveMember(cObject* object) { m_Members.erase(object); }

void cCrowd::ResetSettled() {
    for (auto& member : m_Members)
        if (member.second == MARK_SETTLED_NOW)
            member.second = MARK_SETTLED;
}

// --- the spread step ------------------------------------------------------------

void cCrowd::Update() {
    if (m_Members.empty() || m_iSpreadCounter < 1)
        return;
    bool walkingIn = false;
    for (auto& member : m_Members) {
        // Read before the mark changes below, so a member that arrives in this pass still counts
        // as walking in and spreading ends on a later pass at the earliest.
        walkingIn = walkingIn || member.second == MARK_MOVING;
        cMan* man = AsMan(member.first);
        if (!StandsStill(man))
            continue;
        if (member.second == MARK_MOVING)
            member.second = MARK_SETTLED_NOW;
        StepAside(member.first);
        // The state is read again because it shows whether the man really set off; only then does
        // he use up a step and become able to push others.
        if (!StandsStill(man)) {
            member.second = MARK_MOVING;
            --m_iSpreadCounter;
        }
    }
    if (!walkingIn) {
        m_iSpreadCounter = 0;
        ResetSettled();
    }
}

// Expects a member that is a man, which Update has checked through StandsStill. It reacts to the
// first newcomer that fits and returns true once it has sent the member off.
bool cCrowd::StepAside(cObject* member) {
    cMan* man = AsMan(member);
    const vec2 p = member->GetPosition();
    const float r = HalfSize(member);
    for (auto& other : m_Members) {
        cMan* newcomer = AsMan(other.first);
        if (other.first == member || other.second != MARK_MOVING || !newcomer || newcomer->GetState() != UNIT_GOING_OUT)
            continue;
        const vec2 q = other.first->GetPosition();
        const float s = HalfSize(other.first);
        // Two members touch when their centres are no further apart than the sum of their half
        // sizes.
        if (std::sqrt(vec2::Subtract(p, q).LengthSquared()) > r + s)
            continue;
        // From the middle of the overlap toward the idle member.
        const vec2 n = Normalised(vec2::Subtract(p, q));
        // With p (100, 0), q (85, 0) and both half sizes 10, the edges are at x 90 and 95, their
        // middle is 92.5 and the push is (7.5, 0).
        const vec2 nearEdge{p.x - n.x * r, p.y - n.y * r};
        const vec2 farEdge{q.x + n.x * s, q.y + n.y * s};
        const vec2 push{p.x - (nearEdge.x + farEdge.x) / 2.0f, p.y - (nearEdge.y + farEdge.y) / 2.0f};
        const vec2 heading = newcomer->GetDirection();
        // A newcomer heading away from the member or straight across is ignored. If both share one
        // point the push is zero and nobody moves.
        if (heading.x * push.x + heading.y * push.y <= 0.0f)
            continue;
        const int32_t k = GetMiddleServices()->Random(0, 32767) % 1001;
        // The side is drawn at random, about evenly, so members do not all yield the same way.
        const float a = k > 500 ? -kAsideAngle : kAsideAngle;
        const vec2 dir = Normalised(
            vec2{heading.x * std::cos(a) - heading.y * std::sin(a), heading.x * std::sin(a) + heading.y * std::cos(a)});
        float u = 2.0f * r;
        vec2 goal{p.x + dir.x * u, p.y + dir.y * u};
        // The goal starts two half sizes away and draws back by a tenth of one until it lies
        // inside: for r 10 from 20 in steps of 1. Without a fitting place it ends at about the
        // member's own position.
        while (!Contains(goal) && u > 0.0f) {
            u -= r / 10.0f;
            goal = vec2{p.x + dir.x * u, p.y + dir.y * u};
        }
        // The path starts where the man stands, and the empty handle ties the move to no job.
        man->SendTo(PointList{p, goal}, LevelJobHandle());
        return true;
    }
    return false;
}

// --- drawing --------------------------------------------------------------------

void cCrowd::Draw() {
    // Nothing of the crowd shows during play; outline and centre are aids for the editor.
    if (IsOwnerInEditor())
        DrawEditor();
}

void cCrowd::DrawEditor() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    const sRectF uv{0.0f, 0.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < m_vBoundNodes.size(); ++i) {
        DrawMark(batch, m_vBoundNodes[i]->GetPosition(), kBoundColor);
        if (i + 1 < m_vBoundNodes.size())
            batch->AddLine(uv, m_vBoundNodes[i]->GetPosition(), m_vBoundNodes[i + 1]->GetPosition(), kLineWidth,
                           kBoundColor);
    }
    if (!m_pCentreNode)
        return;
    DrawMark(batch, m_pCentreNode->GetPosition(), kCentreColor);
    if (!m_vBoundNodes.empty())
        batch->AddLine(uv, m_vBoundNodes.front()->GetPosition(), m_pCentreNode->GetPosition(), kLineWidth,
                       kCentreColor);
}

std::vector<cMan*> cCrowd::GetCrowdMembers() {
    std::vector<cMan*> members;
    // Members of another class are left out, so the list can be shorter than the crowd.
    for (const auto& member : m_Members)
        if (cMan* man = dynamic_cast<cMan*>(member.first))
            members.push_back(man);
    return members;
}

void cCrowd::RemoveCrowdMember(cMan* member) { RemoveMember(member); }

void cCrowd::AddCrowdMember(cMan* member) { AddMember(member); }

// Without a centre node the crowd's own position stands in.
qim::vec2 cCrowd::GetCrowdCentrePoint() { return m_pCentreNode ? m_pCentreNode->GetPosition() : GetPosition(); }
