#pragma once

// The richer items of the extra-content lists: a picture with a check box
// (concept art, stickers, the full-size preview), a soundtrack row with a
// check box and play and pause buttons, a row of up to three captioned
// icons that open a guide page, and a level's five starting resources.
// Also the state the extra-content windows share: the entry chosen last,
// the entries checked for download, the preview picture and the track
// that plays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "scene/sprite.h"
#include "screens/smooth_list_items.h"

namespace qim {
class cSound;
}

class cSoundTrackItemCtrl;

struct sExtraContentState {
    // The entry opened last: the guide and preview windows show it.
    int32_t m_iChosenEntry = -1;
    // In the order of checking.
    std::vector<int32_t> m_vChecked;
    qim::cTexturePtr m_pPreview;
    cSoundTrackItemCtrl* m_pPlayingItem = nullptr;
    qim::cSound* m_pPlayingSound = nullptr; // owned
    // Levels or personages the last guide section listed.
    int32_t m_iGuideEntryCount = 0;
};

sExtraContentState& GetExtraContentState();
// The first occurrence of the entry leaves the checked entries.
void UncheckEntry(int32_t entry);
// The playing track item stops and is let go of.
void StopPlayingTrack();

// A small sprite button drawn inside an item: frame 0, 2 hovered, 3
// pressed (as far as the sprite has frames).
class CustomButton {
public:
    CustomButton(const std::string& spriteName, int32_t id);
    virtual ~CustomButton() = default;

    virtual void Draw(qim::cRenderBatch* batch, int32_t hovered, int32_t pressed);
    // The id when the point is strictly within half the frame's size of
    // the button's point; -1 when hidden or elsewhere.
    int32_t HitTest(float x, float y) const;

    cSprite m_Sprite;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    int32_t m_iId;
    bool m_bVisible = true;
};

// The hover and press of an item's parts: a press counts only when it is
// released on the part it started on, without the pointer having moved
// onto another part in between.
struct sItemPointer {
    int32_t m_iHovered = -1;
    int32_t m_iPressed = -1;

    // The part to act on for the message, or -1.
    int32_t Follow(int msg, int32_t partUnderPointer);
};

class cArtConceptImageCtrl : public cSmoothListImageCtrl {
public:
    enum Part : int32_t { PART_CHECK_OFF = 0, PART_PICTURE = 2, PART_CHECK_ON = 3 };

    // An empty sprite name makes the preview item, which draws the preview
    // picture at its own size.
    cArtConceptImageCtrl(int32_t margin, bool interactive, const std::string& spriteName);

    void Draw(qim::cRenderBatch* batch) override;
    bool HitTest(float x, float y) const override;
    int OnMessage(int msg, intptr_t a, intptr_t b) override;

    bool IsChecked() const { return m_CheckOn.m_bVisible; }
    const sItemPointer& GetPointer() const { return m_Pointer; }

private:
    void PlaceButtons();
    int32_t PartAt(float x, float y) const;

    CustomButton m_CheckOff;
    CustomButton m_CheckOn;
    sItemPointer m_Pointer;
    bool m_bInteractive;
    bool m_bShowsPreview;
    cSprite m_Highlight;
};

class cSoundTrackItemCtrl : public cSmoothListItemCtrl {
public:
    enum Part : int32_t { PART_CHECK_OFF = 0, PART_PLAY = 1, PART_PAUSE = 2, PART_CHECK_ON = 3 };

    explicit cSoundTrackItemCtrl(const std::string& title);
    // A playing item that goes away stops its sound.
    ~cSoundTrackItemCtrl() override;

    void Draw(qim::cRenderBatch* batch) override;
    bool HitTest(float x, float y) const override;
    void Update(float dt) override;
    int OnMessage(int msg, intptr_t a, intptr_t b) override;
    virtual void DrawCaption(qim::cRenderBatch* batch, const std::string& text, float offset);

    // Play shows again; the playing sound stops. The caller lets go of the
    // playing item.
    void Stop();

    bool IsChecked() const { return m_CheckOn.m_bVisible; }
    bool IsPlaying() const { return m_Pause.m_bVisible; }
    const sItemPointer& GetPointer() const { return m_Pointer; }
    // The row's button of that part, where the last drawing placed it.
    const CustomButton& GetButton(Part part) const {
        return part == PART_PLAY ? m_Play : part == PART_PAUSE ? m_Pause : part == PART_CHECK_ON ? m_CheckOn : m_CheckOff;
    }

private:
    void PlaceButtons();
    int32_t PartAt(float x, float y) const;

    CustomButton m_CheckOff;
    CustomButton m_CheckOn;
    CustomButton m_Play;
    CustomButton m_Pause;
    cSprite m_Back;
    std::string m_sTitle;
    std::shared_ptr<qim::cFont> m_pFont;
    sItemPointer m_Pointer;
};

class cSmoothListImageGroupCtrl : public cSmoothListItemCtrl {
public:
    cSmoothListImageGroupCtrl(const std::string& targetWindow, const std::string& highlight,
                              const std::string& fontName, const std::string& caption0, const std::string& caption1,
                              const std::string& caption2, const std::string& icon0, const std::string& icon1,
                              const std::string& icon2, const std::string& back, int32_t count);

    void Draw(qim::cRenderBatch* batch) override;
    bool HitTest(float x, float y) const override;
    void Update(float dt) override;
    int OnMessage(int msg, intptr_t a, intptr_t b) override;
    virtual void DrawCaption(qim::cRenderBatch* batch, const std::string& text, float offset);

    int32_t GetCount() const { return m_iCount; }
    // Cell 0 left, 1 middle, 2 right, or -1.
    int32_t CellAt(float x) const;

private:
    float BackWidth() const;
    bool IsCellLocked(int32_t cell) const;

    cSprite m_Back;
    cSprite m_Highlight;
    cSprite m_aIcons[3];
    cSprite m_Lock;
    int32_t m_iMargin = 0;
    std::shared_ptr<qim::cFont> m_pFont;
    std::string m_asCaptions[3];
    int32_t m_iCount;
    sItemPointer m_Pointer;
    std::string m_sTarget;
};

class cStartingResourceItemCtrl : public cSmoothListItemCtrl {
public:
    enum Amount : int { AMOUNT_WOOD, AMOUNT_FOOD, AMOUNT_BONE, AMOUNT_MONEY, AMOUNT_GAS, AMOUNT_COUNT };

    // The amounts from the level script's start globals as they stand now.
    cStartingResourceItemCtrl();

    void Draw(qim::cRenderBatch* batch) override;
    void Update(float dt) override;
    virtual qim::vec2 OffsetPoint(float x, float y, float dy) const;
    virtual void DrawCaption(qim::cRenderBatch* batch, const std::string& text, float offset);

    const std::string& GetAmountText(int amount) const { return m_asAmounts[amount]; }

private:
    // Wood, food, gas, money, bone.
    cSprite m_aSprites[5];
    std::string m_asAmounts[AMOUNT_COUNT];
    std::shared_ptr<qim::cFont> m_pFont;
};
