/*
 * Lets a rescue dog search out a hidden collectible. SetKind gives it picture, price and search
 * time, Work waits for the base's work to end, and m_bPresent then switches off both drawing and
 * hit testing while the object itself stays in the level.
 */
#include "objects/collectible.h"

#include "app/middle.h"
#include "app/player.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/item.h"
#include "scene/scene_widget.h"

namespace {

const float kSearchSeconds = 3.0f;
const int32_t kSearchBonePrice = 40;

} // namespace

cCollectible::cCollectible(cBaseWidget* owner) : tTyped(owner), m_bPresent(true) {}

cCollectible::~cCollectible() = default;

void cCollectible::SetKind(const std::string& kind) {
    cGameObject::SetKind(kind);
    m_Price = ResourceAmounts();
    SetWorkTime(0.0f);
    // Tests the prefix only. Any other kind keeps the empty price and zero work time just set.
    if (kind.rfind("collectible", 0) != 0)
        return;
    AddAnimation("life", kind);
    StartAnimation("life", ANIMATION_LOOP);
    m_Price.Set(RESOURCE_BONE, kSearchBonePrice);
    SetWorkTime(kSearchSeconds);
}

void cCollectible::Update() { cGameObject::Update(); }

void cCollectible::Draw() {
    // The editor draws it even after it has been found.
    if (m_bPresent || IsOwnerInEditor())
        cGameObject::Draw();
}

int cCollectible::HitTest(const qim::vec2& point) const { return m_bPresent ? cGameObject::HitTest(point) : 0; }

std::string cCollectible::GetHintText() { return PickupHintText(this, m_sKind, m_Price, ResourceAmounts()); }

int cCollectible::GetNeededUnitType() { return OBJECT_TYPE_RESCUE_DOG; }

int cCollectible::Work(float dt) {
    const int result = cGameObject::Work(dt);
    if (result != WORK_IDLE)
        return result;
    m_bPresent = false;
    // The kind is the profile key, so collectibles of the same kind share one record.
    GetProfileValue(m_sKind).SetBool(true);
    if (g_pMiddle)
        g_pMiddle->PopupAchieveMessage(qim::GetLocalizedText(m_sKind + "_found"));
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_COLLECTIBLE);
    qim::PlaySoundOnce("dog_happily_barking");
    return WORK_IDLE;
}
