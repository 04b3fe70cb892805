#pragma once

// The items of the smooth list (screens/smooth_list_ctrl.h): light objects,
// not GUI controls, that the list stacks, draws and hands pointer messages
// to. A plain item draws nothing and serves as a spacer; the kinds below
// show a text, a check line, a picture or an achievement. Also the style
// that every list and item of the program shares.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "scene/sprite.h"

// ListItemFlags.
enum ListItemFlag : int32_t {
    LIST_ITEM_DISABLED = 2,
    LIST_ITEM_SELECTED = 8,
    LIST_ITEM_HOVERED = 16, // kept by check items only
};

// One for the whole program: any list's style operations write it, the
// check items read it. The registry entries are held weakly, so a texture
// or font that the registry drops is no longer drawn.
struct sSmoothListStyle {
    std::weak_ptr<qim::cTexture> m_pFrameTexture;
    qim::sRectF m_FrameUV{0.0f, 0.0f, 0.0f, 0.0f};
    qim::vec2 m_FrameUVBorder{0.0f, 0.0f};
    qim::vec2 m_FrameBorder{0.0f, 0.0f};
    std::weak_ptr<qim::cFont> m_pFont;
    uint32_t m_uNormalColor = 0xFFFFFFFFu;
    uint32_t m_uHoverColor = 0xFFFF0000u;
};

sSmoothListStyle& GetSmoothListStyle();
// Back to the start values.
void ResetSmoothListStyle();

class cSmoothListItemCtrl {
public:
    cSmoothListItemCtrl() = default;
    virtual ~cSmoothListItemCtrl();
    cSmoothListItemCtrl(const cSmoothListItemCtrl&) = delete;
    cSmoothListItemCtrl& operator=(const cSmoothListItemCtrl&) = delete;

    virtual void Draw(qim::cRenderBatch* batch);
    // True when every bit of the mask is set.
    virtual bool TestFlags(int32_t mask) const;
    // Whether the flags changed; the plain item keeps none.
    virtual bool SetFlags(int32_t mask, bool on);
    virtual qim::sRectF GetRect() const;
    virtual void SetPosition(float x, float y);
    virtual void SetSize(float w, float h);
    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);
    virtual bool HitTest(float x, float y) const;
    // dt in seconds.
    virtual void Update(float dt);
    // Pointer messages from the list: 5 move, 6 press, 7 release, 32 enter,
    // 33 leave, b the position (y << 16 | x).
    virtual int OnMessage(int msg, intptr_t a, intptr_t b);

    // The window that fills the list stores what the item stands for here;
    // the list never reads it.
    int32_t GetEntryIndex() const { return m_iEntryIndex; }
    void SetEntryIndex(int32_t index) { m_iEntryIndex = index; }
    int32_t GetFlags() const { return m_iFlags; }

protected:
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fW = 0.0f;
    float m_fH = 0.0f;
    int32_t m_iFlags = 0;
    std::string m_sName;
    int32_t m_iEntryIndex = -1;
};

// A text in a font, placed in the item by the align bits, with spacing
// above and below. 0 high without a font.
class cSmoothListTextCtrl : public cSmoothListItemCtrl {
public:
    cSmoothListTextCtrl(const std::string& fontName, const std::string& text, int32_t align, int32_t spacing);
    void Draw(qim::cRenderBatch* batch) override;

    const std::shared_ptr<qim::cFont>& GetFont() const { return m_pFont; }
    const std::string& GetText() const { return m_sText; }

private:
    std::shared_ptr<qim::cFont> m_pFont;
    std::string m_sText;
    int32_t m_iAlign;
    int32_t m_iSpacing;
};

// A line that can be selected (drawn in the style's frame) and that lights
// up in the hover colour while the cursor is on it. Its text is also its
// name. A disabled check item keeps its selection.
class cSmoothListCheckCtrl : public cSmoothListItemCtrl {
public:
    cSmoothListCheckCtrl(const std::string& text, float height, int32_t align);
    void Draw(qim::cRenderBatch* batch) override;
    bool SetFlags(int32_t mask, bool on) override;
    bool HitTest(float x, float y) const override;
    // The hover follows the cursor, read here.
    void Update(float dt) override;

    const std::string& GetText() const { return m_sText; }
    // The text as drawn, cut to the row's width, and where it stands; empty
    // without the list style's font.
    std::string GetShownText() const;
    qim::sRectF GetShownTextRect() const;

private:
    std::string m_sText;
    int32_t m_iAlign;
};

// A looping sprite in the middle of the item, a margin above and below.
class cSmoothListImageCtrl : public cSmoothListItemCtrl {
public:
    cSmoothListImageCtrl(const std::string& spriteName, int32_t margin);
    void Draw(qim::cRenderBatch* batch) override;
    void Update(float dt) override;

    const cSprite& GetSprite() const { return m_Sprite; }

private:
    cSprite m_Sprite;
    int32_t m_iMargin;
};

// An achievement: its icon at the top left and its text wrapped beside it,
// colour codes applied.
class cSmoothListAchieveCtrl : public cSmoothListItemCtrl {
public:
    cSmoothListAchieveCtrl(const std::string& iconName, const std::string& fontName, const std::string& text,
                           int32_t wrapWidth, bool centred);
    void Draw(qim::cRenderBatch* batch) override;
    void Update(float dt) override;

    const std::vector<std::string>& GetLines() const { return m_vLines; }

private:
    bool m_bCentred;
    std::vector<std::string> m_vLines;
    std::vector<qim::sTextRect> m_vLineRects;
    cSprite m_Icon;
    std::shared_ptr<qim::cFont> m_pFont;
};
