#include "scene/level_widget.h"

#include "engine/draw2d.h"
#include "scene/highlight.h"
#include "scene/level_file.h"
#include "scene/road.h"

cLevelWidget::cLevelWidget(const std::string& name)
    : cBaseWidget(name), m_pHighlight(nullptr), m_pRoad(nullptr) {
    SetLevelSize(qim::kVirtualWidth, qim::kVirtualHeight);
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
        object = m_pRoad;
    }
    AddObject(object, id);
    return object;
}

int32_t cLevelWidget::LoadLevel(qim::cByteStream& stream) {
    const int32_t version = cBaseWidget::LoadLevel(stream);
    if (!m_pHighlight) {
        CreateObject(OBJECT_TYPE_HIGHLIGHT, 0);
        // A highlight takes its sprite with its kind; one the file gave has
        // had it already.
        m_pHighlight->SetKind("");
    }
    if (!m_pRoad)
        CreateObject(OBJECT_TYPE_ROAD, 0);
    if (version <= kLastNarrowLevelVersion)
        for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_OBJECT, -1))
            object->MoveBy(kNarrowLevelShiftX, 0.0f);
    return version;
}

void cLevelWidget::ClearLevel() {
    cBaseWidget::ClearLevel();
    m_pHighlight = nullptr;
    m_pRoad = nullptr;
}
