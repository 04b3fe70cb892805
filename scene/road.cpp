#include "scene/road.h"

#include "scene/level_file.h"
#include "scene/scene_widget.h"

cRoad::cRoad(cBaseWidget* owner) : cObject(owner) { m_iLayer = 4; }

int cRoad::GetType() const { return OBJECT_TYPE_ROAD; }

bool cRoad::IsKindOf(int type) const { return type == OBJECT_TYPE_ROAD || cObject::IsKindOf(type); }

bool cRoad::Load(qim::cByteStream& stream, int) {
    Clear();
    std::vector<qim::vec2> points;
    int32_t layer = 0;
    if (!ReadRoadRecord(stream, points, layer))
        return false;
    for (const qim::vec2& point : points)
        AddPoint(point);
    if (m_pOwner)
        m_pOwner->SetObjectLayer(this, layer);
    return true;
}

bool cRoad::Save(qim::cByteStream& stream) {
    WriteRoadRecord(stream, m_vPoints, m_iLayer);
    return true;
}

void cRoad::MoveBy(const qim::vec2& delta) {
    for (qim::vec2& point : m_vPoints) {
        point.x += delta.x;
        point.y += delta.y;
    }
}

int cRoad::AddPoint(const qim::vec2& point) {
    m_vPoints.push_back(point);
    return static_cast<int>(m_vPoints.size()) - 1;
}

qim::vec2 cRoad::GetPoint(int index) const {
    if (index < 0 || index >= GetPointCount())
        return qim::vec2{0.0f, 0.0f};
    return m_vPoints[static_cast<size_t>(index)];
}
