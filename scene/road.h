#pragma once

// The road of a level: the loose points its units walk on. For now its
// minimal form: the type id, the default layer 4, the point list and its own
// level-file record (point count, points, layer) in place of the object
// record; the graph, the path searches, occupancy and editing come with the
// road itself.

#include <vector>

#include "engine/byte_stream.h"
#include "engine/math2d.h"
#include "scene/object.h"

class cRoad : public cObject {
public:
    explicit cRoad(cBaseWidget* owner);

    int GetType() const override;
    bool IsKindOf(int type) const override;
    // False, with the road left empty, when the point count is negative or
    // more than the stream's remaining bytes hold.
    bool Load(qim::cByteStream& stream, int version) override;
    bool Save(qim::cByteStream& stream) override;
    // Moves every point; the object's own position stays.
    void MoveBy(const qim::vec2& delta) override;
    using cObject::MoveBy;

    // The index of the new point.
    int AddPoint(const qim::vec2& point);
    // (0, 0) for an index out of range.
    qim::vec2 GetPoint(int index) const;
    int GetPointCount() const { return static_cast<int>(m_vPoints.size()); }
    const std::vector<qim::vec2>& GetPoints() const { return m_vPoints; }
    void Clear() { m_vPoints.clear(); }

private:
    std::vector<qim::vec2> m_vPoints;
};
