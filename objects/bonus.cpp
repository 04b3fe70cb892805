/*
 * Turns a bonus kind name into a picture and a bonus number, draws the pickup over a turning halo,
 * and pays it out once a worker has finished. SetKind stores the number that Work later reads to
 * choose between a timed bonus and a sticker. Update advances one shared spin phase, and Draw
 * multiplies it by a different rate for each ring. The sticker helpers cut the digits out of the
 * kind name for the message and the event.
 */
#include "objects/bonus.h"

#include <cmath>

#include "app/middle.h"
#include "app/player.h"
#include "engine/text_dictionary.h"
#include "objects/level_rules.h"
#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTwoPi = 6.2831855f;
// Added once per Update, so a full turn of the phase takes about 942 updates.
const float kSpinStep = 0.0066666673f;
// The halo's rectangle around the position.
const sRectF kHalo = {-60.0f, -35.0f, 120.0f, 70.0f};
const char* const kHaloSprites[cBonus::kHaloCount] = {"part_bonus0", "part_bonus0", "part_bonus1", "part_bonus2"};
const uint32_t kHaloColours[cBonus::kHaloCount] = {0xffff4000u, 0xffff8000u, 0xffffff00u, 0xffffffffu};
// Whole numbers, so each ring is back at its starting angle when the phase wraps from a full turn
// to 0; a rate such as 1.5 would make the ring jump.
const float kHaloTurns[cBonus::kHaloCount] = {1.0f, -1.0f, 2.0f, -3.0f};
// Where a sticker kind's own part begins ("sticker_03"), and its longest.
const size_t kStickerDigitsAt = 8;
// Nine digits give at most 999999999, which still fits an int32_t.
const size_t kStickerDigitsMax = 9;

const struct {
    const char* m_sKind;
    const char* m_sSprite;
    int32_t m_iBonusKind;
} kBonusKinds[] = {
    {"bonus_fast_people", "bonus_fast_people", 0},
    {"bonus_fast_food", "bonus_fast_food", 1},
    {"bonus_fast_wood", "bonus_fast_wood", 2},
    {"bonus_fast_money", "bonus_fast_money", 3},
    {"bonus_fast_helicopter", "bonus_fast_helicopter", 4},
    {"bonus_fast_boat", "bonus_fast_boat", 5},
    {"bonus_fast_offroad", "bonus_fast_offroader", 6},
    {"bonus_fast_bone", "bonus_fast_bone", 7},
    {"bonus_fast_gas", "bonus_fast_gas", 8},
};

// The length test is needed because substr throws when the start lies past the end, as it would
// for a bare "sticker" of seven characters.
std::string StickerDigits(const std::string& kind) {
    return kind.size() > kStickerDigitsAt ? kind.substr(kStickerDigitsAt, kStickerDigitsMax) : std::string();
}

} // namespace

// "sticker_03" gives 3 and "sticker_12b" gives 12, as the first character that is no digit ends
// the number.
int32_t StickerNumber(const std::string& kind) {
    int32_t number = 0;
    for (char c : StickerDigits(kind)) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::vector<sTimedBonusKind> TimedBonusKinds() {
    std::vector<sTimedBonusKind> kinds;
    for (const auto& row : kBonusKinds)
        kinds.push_back(sTimedBonusKind{row.m_sKind, row.m_iBonusKind});
    return kinds;
}

cBonus::cBonus(cBaseWidget* owner) : tTyped(owner), m_bPresent(true), m_iBonusKind(-1), m_fSpinPhase(0.0f) {
    for (int i = 0; i < kHaloCount; ++i)
        m_aHalo[i].Init(kHaloSprites[i], ANIMATION_STOPPED, false);
}

void cBonus::SetKind(const std::string& kind) {
    cGameObject::SetKind(kind);
    // Cleared first, so a kind found neither in the table nor among the stickers leaves -1, and
    // Work then starts nothing.
    m_iBonusKind = -1;
    for (const auto& row : kBonusKinds)
        if (kind == row.m_sKind) {
            AddAnimation("life", row.m_sSprite);
            m_iBonusKind = row.m_iBonusKind;
        }
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    if (kind.rfind("sticker", 0) == 0) {
        AddAnimation("life", kind);
        m_iBonusKind = kStickerBonusKind;
    }
    StartAnimation("life", ANIMATION_LOOP);
    SetWorkTime(m_pOwner ? m_pOwner->GetAnimationDuration("worker_gather0") : 0.0f);
}

void cBonus::Update() {
    cGameObject::Update();
    m_fSpinPhase += kSpinStep;
    if (m_fSpinPhase >= kTwoPi)
        m_fSpinPhase = 0.0f;
}

void cBonus::Draw() {
    if (!m_bPresent && !IsOwnerInEditor())
        return;
    // The halo goes into the batch before the base class draws the pickup, which puts the pickup
    // on top.
    const vec2 p = GetPosition();
    const sRectF rect = {p.x + kHalo.x, p.y + kHalo.y, kHalo.width, kHalo.height};
    for (int i = 0; i < kHaloCount; ++i)
        DrawSpinning(m_aHalo[i], rect, kHaloTurns[i] * m_fSpinPhase, kHaloColours[i]);
    cGameObject::Draw();
}

// The rectangle stays still and only the texture coordinates turn. With a frame from 0 to 1 and a
// quarter turn, the corner (0, 0) lies at (-0.5, -0.5) from the centre and comes out as (1, 0).
void cBonus::DrawSpinning(const cSprite& sprite, const sRectF& rect, float angle, uint32_t colour) {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch || !sprite.m_Info.m_pTexture || !sprite.HasFrame(0))
        return;
    const sRectF uv = sprite.m_Info.m_pFrames[0];
    const vec2 centre{uv.x + uv.width / 2.0f, uv.y + uv.height / 2.0f};
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.width, rect.y},
                             {rect.x + rect.width, rect.y + rect.height},
                             {rect.x, rect.y + rect.height}};
    const vec2 texture[4] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    qim::cVertex* out = batch->Reserve(sprite.m_Info.m_pTexture, 6);
    if (!out)
        return;
    // Two triangles that share the diagonal between corners 1 and 3.
    const int order[6] = {0, 1, 3, 3, 1, 2};
    for (int i = 0; i < 6; ++i) {
        const vec2 t{texture[order[i]].x - centre.x, texture[order[i]].y - centre.y};
        out[i] = qim::cVertex{corners[order[i]].x,          corners[order[i]].y,         0.0f, colour,
                              centre.x + c * t.x - s * t.y, centre.y + s * t.x + c * t.y};
    }
}

int cBonus::HitTest(const vec2& point) const { return m_bPresent ? cGameObject::HitTest(point) : 0; }

std::string cBonus::GetHintText() { return qim::GetLocalizedText(m_sKind); }

int cBonus::GetNeededUnitType() { return OBJECT_TYPE_WORKER; }

int cBonus::Work(float dt) {
    const int result = cGameObject::Work(dt);
    if (result != WORK_IDLE)
        return result;
    // Cleared before the recount event is posted, so whoever handles it finds the bonus already
    // gone.
    m_bPresent = false;
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_BONUS);
    // The sticker number is not negative either, so it must be tested before the general case or
    // it would be passed to StartBonus.
    if (m_iBonusKind == kStickerBonusKind)
        FoundSticker();
    else if (m_iBonusKind >= 0)
        GetLevelRules()->StartBonus(m_iBonusKind, this);
    return WORK_IDLE;
}

// The profile is keyed by the whole kind name. For "sticker_03" the message ends in the text "03",
// with its zero, while the event carries the number 3.
void cBonus::FoundSticker() {
    GetProfileValue(m_sKind).SetBool(true);
    if (g_pMiddle)
        g_pMiddle->PopupAchieveMessage(qim::GetLocalizedText("sticker_found") + StickerDigits(m_sKind));
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_BONUS, StickerNumber(m_sKind));
}
