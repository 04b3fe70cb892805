#pragma once

#include <string>
#include <vector>

#include "engine/ctrl_label.h"

namespace qim {

// A word-wrapped text of several lines laid out in the label's box, the
// first line on top. A line can be struck through (style 1), as task lists
// mark what is done.
class cTextBoxSysCtrl : public cLabelCtrl {
public:
    cTextBoxSysCtrl(cWindow* owner, const std::string& name);

    // Each line from the label colour; struck lines get a 2-unit bar across
    // their middle. The draw offset is not applied.
    void Render() override;
    // Wraps the text to the box width (4096 for a negative width) by
    // characters or by words as the engine core says, and lays the lines out
    // bottom-up with the label's alignment.
    void Refresh() override;
    // Shifts the layout as it is; nothing is wrapped again.
    void Move(float dx, float dy, int unused = 0) override;
    void SetUVRect(float u, float v, float w, float h, int unused = 0) override;
    // Anywhere inside the box.
    bool HitTest(float x, float y) const override;
    const char* GetClassName() const override;

    // The line's measured text at its place; zero out of range.
    virtual sRectF GetLineRect(int index) const;
    // 1 strikes the line through; an index beyond the lines is ignored.
    virtual void SetLineStyle(int index, int style);

    const std::vector<std::string>& GetLines() const { return m_vLines; }
    const std::vector<sRectF>& GetLineRects() const { return m_vLineRects; }
    const std::vector<int>& GetLineStyles() const { return m_vLineStyles; }

protected:
    std::vector<std::string> m_vLines;
    std::vector<sRectF> m_vLineRects;
    std::vector<int> m_vLineStyles;
};

} // namespace qim
