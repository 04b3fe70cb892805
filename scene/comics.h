#pragma once

// The objects of a comics page, which tell a story step by step on the
// object message 5107 (next step), answering 0 when they advanced and 1 when
// there was no step left: a frame that shows its pictures one after the
// other with a cross-fade, and a text that shows localised texts one after
// the other, centred on its position and wrapped at 900 units. Both keep the
// plain object record; a text's tag "r;g;b" gives its colour.

#include <memory>
#include <string>
#include <vector>

#include "scene/object.h"

namespace qim {
class cFont;
}

class cComicsFrame : public cObject {
public:
    // Pictures cross-fade over half a second.
    explicit cComicsFrame(cBaseWidget* owner);

    // A dark green box with the label "Comics Frame".
    void DrawEditor() override;
    int OnMessage(int code, intptr_t param) override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // Without a picture a 512 by 512 square around the position.
    qim::sRectF GetRect(int frame) const override;

    // Every animation dropped; the sprites of the list ("a;b;c", empty pieces
    // dropped) become the pictures "0", "1", ..., and "0" is shown.
    virtual void SetPictures(const std::string& list);
};

class cComicsText : public cObject {
public:
    explicit cComicsText(cBaseWidget* owner);

    // The text of the key shown now.
    void Draw() override;
    // A dark green box with the label "Comics Text".
    void DrawEditor() override;
    int OnMessage(int code, intptr_t param) override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // Stores the kind; a tag of exactly three parts r;g;b sets the colour.
    void SetKind(const std::string& kind) override;
    // Always (x - 256, y - 32, 512, 64).
    qim::sRectF GetRect(int frame) const override;

    // The font by name (none: nothing is drawn) and the text keys "a;b;c";
    // the first key is shown.
    virtual void SetText(const std::string& font, const std::string& keys);

    const std::vector<std::string>& GetKeys() const { return m_vKeys; }
    int GetShownIndex() const { return m_iShown; }

private:
    std::shared_ptr<qim::cFont> m_pFont;
    std::vector<std::string> m_vKeys;
    int32_t m_iShown;
};
