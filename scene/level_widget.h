#pragma once

// The scene of a playable level, for now only as far as level files need
// it: its factory adds the highlight (13) and the road (18) and remembers
// the last of each, and loading leaves exactly one of each in the scene and
// moves the objects of files made for the narrower screen into place. Tasks,
// resources, jobs, road queries and road editing come with the level screen.

#include <string>

#include "engine/byte_stream.h"
#include "scene/scene_widget.h"

class cHighlight;
class cRoad;

class cLevelWidget : public cBaseWidget {
public:
    explicit cLevelWidget(const std::string& name = "level");

    cObject* CreateObject(int32_t type, int32_t id) override;
    // Adds a highlight and a road when the file had none; a file of version
    // 300 or older has every object moved 171 units to the right.
    int32_t LoadLevel(qim::cByteStream& stream) override;
    void ClearLevel() override;

    cHighlight* GetHighlight() const { return m_pHighlight; }
    cRoad* GetRoad() const { return m_pRoad; }

private:
    cHighlight* m_pHighlight;
    cRoad* m_pRoad;
};
