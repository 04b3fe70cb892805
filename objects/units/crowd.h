#pragma once

// An invisible area of the level, a polygon of bound nodes with an optional
// centre node, in which a group of people gathers. While newcomers walk in,
// an idle member that one of them walks into steps a little aside, to a
// point inside the area, so that the crowd does not pile up. The crowd's
// datum is its group number, which its nodes carry too. It draws only in
// the level editor.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/math2d.h"
#include "scene/object.h"
#include "scene/typed_object.h"

class cMan;

// The station boards its members; the rescue dog swims in its area.
class cCrowd : public tTyped<OBJECT_TYPE_CROWD, cObject> {
public:
    // Step-asides a pass may make after a member joins.
    static constexpr int32_t kSpreadSteps = 10;

    explicit cCrowd(cBaseWidget* owner);
    // The nodes and members belong to the level.
    ~cCrowd() override;

    // The spread step.
    void Update() override;
    // Only in editor mode.
    void Draw() override;
    // The area's outline and the centre, as squares and lines.
    void DrawEditor() override;

    // The editor's: the node joins the bound nodes, tagged, with the
    // crowd's datum and named by its index.
    void AddBoundNode(cObject* node);
    // The level's preparation: the node appended as it is.
    void AppendBoundNode(cObject* node) { m_vBoundNodes.push_back(node); }
    void SetCentreNode(cObject* node) { m_pCentreNode = node; }
    // Before the nodes are gathered again: none.
    void ForgetNodes() {
        m_vBoundNodes.clear();
        m_pCentreNode = nullptr;
    }
    // The preparation's last step: unnamed bound nodes named by their index,
    // then all ordered by the number in their names (equal ones keep their
    // order).
    void NumberAndSortBoundNodes();
    // Inside the polygon of the bound nodes; never without them.
    bool Contains(const qim::vec2& point) const;
    // The members that are units, in the order the crowd keeps them.
    virtual std::vector<cMan*> GetCrowdMembers();
    virtual bool IsInsideCrowdArea(const qim::vec2& point) { return Contains(point); }
    virtual void RemoveCrowdMember(cMan* member);
    virtual void AddCrowdMember(cMan* member);
    virtual int GetCrowdMemberCount() { return static_cast<int>(m_Members.size()); }
    // The centre node, or the crowd's own position without one.
    virtual qim::vec2 GetCrowdCentrePoint();
    // A newcomer walking in starts a new pass; a member twice changes nothing.
    void AddMember(cObject* object);
    bool IsMember(cObject* object) const;
    // The member leaves (boarding, the level's rules); nothing for a stranger.
    void RemoveMember(cObject* object);
    // Marks of members settled in the pass become 0.
    void ResetSettled();

    const std::vector<cObject*>& GetBoundNodes() const { return m_vBoundNodes; }
    cObject* GetCentreNode() const { return m_pCentreNode; }
    // Member -> 1 walking in or just moved aside, 2 settled in this pass, 0 settled.
    const std::map<cObject*, int32_t>& GetMembers() const { return m_Members; }
    int32_t GetSpreadCounter() const { return m_iSpreadCounter; }
    int32_t GetLargestMemberCount() const { return m_iLargestMemberCount; }

private:
    // Sends the idle member aside from a newcomer that walks into it; true
    // when one did.
    bool StepAside(cObject* member);

    std::vector<cObject*> m_vBoundNodes; // not owned
    cObject* m_pCentreNode;              // not owned
    std::map<cObject*, int32_t> m_Members;
    int32_t m_iSpreadCounter;
    int32_t m_iLargestMemberCount;
};
