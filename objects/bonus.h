#pragma once

// A spinning pickup on the level. A worker who collects it starts the timed
// bonus of its kind (faster units, vehicles or income of one kind of
// building), or, for a sticker, records the sticker in the player's data.
// A taken bonus is neither drawn (except in the editor) nor hit.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math2d.h"
#include "objects/item_side.h"
#include "scene/game_object.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

// The kind a sticker pickup stores: it starts no timed bonus.
const int32_t kStickerBonusKind = 9;

class cBonus : public tTyped<OBJECT_TYPE_BONUS, cGameObject>, public cItemSide {
public:
    static constexpr int kHaloCount = 4;

    explicit cBonus(cBaseWidget* owner);

    // The halo turns.
    void Update() override;
    // The halo's four rings turning each its own way, then the pickup.
    void Draw() override;
    // The picture and the bonus kind; the work lasts a worker's gathering.
    void SetKind(const std::string& kind) override;
    int HitTest(const qim::vec2& point) const override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    // When the work is done the bonus is gone and starts its timed bonus
    // or records its sticker.
    int Work(float dt) override;

    // The sprite's first frame into the rectangle, its texture coordinates
    // turned by the angle (radians) about their centre.
    virtual void DrawSpinning(const cSprite& sprite, const qim::sRectF& rect, float angle, uint32_t colour);

    bool IsPresent() override { return m_bPresent; }
    void SetPresent(bool present) override { m_bPresent = present; }
    int32_t GetBonusKind() const { return m_iBonusKind; }
    float GetSpinPhase() const { return m_fSpinPhase; }

private:
    void FoundSticker();

    bool m_bPresent;
    int32_t m_iBonusKind;
    cSprite m_aHalo[kHaloCount];
    float m_fSpinPhase;
};

// The number a sticker kind carries in its characters from index 8 (up to
// nine of them): their leading decimal digits, 0 when there are none.
int32_t StickerNumber(const std::string& kind);

// The pickups of the timed bonuses: each kind with the bonus it starts.
struct sTimedBonusKind {
    std::string m_sKind;
    int32_t m_iBonusKind;
};
std::vector<sTimedBonusKind> TimedBonusKinds();
