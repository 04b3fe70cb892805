// How a unit looks while it works or waits: the work action chosen by the
// object it works on, with a strike sound that repeats by work done and
// fades; idle animations by weight; after-images while it moves fast.

#include <algorithm>

#include "app/middle_services.h"
#include "engine/render_batch.h"
#include "engine/sound_manager.h"
#include "engine/texture.h"
#include "objects/units/man.h"

using qim::vec2;

namespace {

// Each strike is this much quieter again than the one before.
const float kFadeStep = 0.1f;
const char* const kBuildSound = "build";
const char* const kBuildStartSound = "build1";

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// --- work actions -----------------------------------------------------------

void cMan::AddWorkAction(const WorkAction& action) {
    // Entries are kept in the order they are added, and StartWorkAction takes the first that fits,
    // so an action for a narrow kind must be added before a general one.
    m_vWorkActions.push_back(action);
    // The directional set is registered with the direction count held now, so a unit with another
    // count must set it before adding its actions.
    AddNumberedAnimations(action.m_sAnimation, action.m_sAnimation, m_iDirectionCount);
}

void cMan::StartWorkAction() {
    // The old sound goes before anything is looked up, so a unit whose job is gone or matches no
    // action does not keep striking.
    m_pWorkSound.reset();
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    cGameObject* object = job ? job->m_pObject : nullptr;
    if (!object)
        return;
    const int type = object->GetType();
    const std::string kind = object->GetKind();
    // The first match wins, however long a later kind prefix is.
    auto it = std::find_if(m_vWorkActions.begin(), m_vWorkActions.end(), [&](const WorkAction& action) {
        // Type 0 and an empty prefix each match any object, so an action with both is a catch-all.
        return (action.m_iTargetType == 0 || action.m_iTargetType == type) && StartsWith(kind, action.m_sTargetKind);
    });
    if (it == m_vWorkActions.end())
        return;
    const WorkAction action = *it;
    PlayAnimation(action.m_sAnimation, action.m_iPlayMode);
    if (action.m_fSoundPeriod <= 0.0f) {
        // An action without a sound plays none (and logs no missing buffer).
        if (!action.m_sSound.empty())
            qim::PlaySoundOnce(action.m_sSound);
    } else {
        m_pWorkSound.reset(new qim::cSound(action.m_sSound));
        // The delay counts only for the first strike; with a delay of 0 the first StepWorkSound
        // call strikes.
        m_fSoundCountdown = action.m_fSoundDelay;
        m_fSoundPeriod = action.m_fSoundPeriod;
        m_fSoundFade = 0.0f;
    }
    if (action.m_sSound == kBuildSound)
        qim::PlaySoundOnce(kBuildStartSound);
}

// Counts down in work done rather than in seconds, so a faster worker also strikes faster. At most
// one strike falls in a call, and the countdown then restarts at the full period without carrying
// over what was overshot.
void cMan::StepWorkSound(float amount) {
    if (!m_pWorkSound)
        return;
    m_fSoundCountdown -= amount;
    if (m_fSoundCountdown > 0.0f)
        return;
    // The first strike has a fade of 0 and keeps its volume. The factors then compound: 0.9, then
    // 0.8 of that (0.72), then 0.7 of that (0.504). Once the fade passes 1 the volume is left
    // alone, as the factor would turn negative.
    if (m_fSoundFade > 0.0f && m_fSoundFade <= 1.0f)
        m_pWorkSound->SetVolume(m_pWorkSound->GetVolume() * (1.0f - m_fSoundFade));
    m_pWorkSound->Play(true);
    m_fSoundCountdown = m_fSoundPeriod;
    m_fSoundFade += kFadeStep;
}

// --- state animations -------------------------------------------------------

void cMan::AddStateAnimation(int32_t state, const std::string& name, float weight) {
    m_StateAnimations[state].push_back(StateAnimationEntry{name, weight});
    AddAnimation(name, name);
}

void cMan::StartStateAnimation(int32_t state) {
    auto it = m_StateAnimations.find(state);
    if (it == m_StateAnimations.end() || it->second.empty())
        return;
    // Started stopped, so that the frame can be set before the animation runs.
    StartAnimation(it->second.front().m_sName, ANIMATION_STOPPED);
    // A random start frame, so that units side by side do not move as one.
    const int n = GetFrameCount();
    const int value = GetMiddleServices()->Random(0, 32767);
    // Gives a frame from 0 to n, so n = 7 and a draw of 100 give 100 % 8 = 4. For n = -1 the
    // divisor would be 0, hence the separate case.
    SetFrame(n == -1 ? 0 : value % (n + 1));
    SetPlayMode(ANIMATION_ONCE, false);
}

// --- after-images -----------------------------------------------------------

void cMan::SetAfterimages(bool on) {
    // Switching either way drops the images at once instead of letting them fade.
    m_vAfterimages.clear();
    m_bAfterimages = on;
    m_iAfterimageTicks = 0;
}

void cMan::StepAfterimages() {
    // Ageing comes before adding, so a new image has its full life when first drawn, and expired
    // ones are gone before their alpha could fall below zero.
    for (AfterimageRecord& record : m_vAfterimages)
        record.m_fLife -= kTickSeconds;
    m_vAfterimages.erase(std::remove_if(m_vAfterimages.begin(), m_vAfterimages.end(),
                                        [](const AfterimageRecord& record) { return record.m_fLife <= 0.0f; }),
                         m_vAfterimages.end());
    if (!m_bAfterimages)
        return;
    if (++m_iAfterimageTicks % 2 == 0)
        AddAfterimage();
}

void cMan::AddAfterimage() {
    const DrawState state = GetDrawState();
    AfterimageRecord record;
    // The record shares ownership of the texture and copies the corners, so the image stays where
    // it was taken while the unit moves on or changes its picture.
    record.m_pTexture = state.m_pTexture;
    state.GetQuad(record.m_aCorners);
    const qim::sRectF& s = state.m_Source;
    // These corners must run in the same order as those from GetQuad, because DrawAfterimages
    // pairs the two arrays by index.
    record.m_aTexCorners[0] = vec2{s.x, s.y};
    record.m_aTexCorners[1] = vec2{s.x + s.width, s.y};
    record.m_aTexCorners[2] = vec2{s.x + s.width, s.y + s.height};
    record.m_aTexCorners[3] = vec2{s.x, s.y + s.height};
    record.m_fLife = kAfterimageLife;
    m_vAfterimages.push_back(record);
}

void cMan::DrawAfterimages() {
    qim::cRenderBatch* batch = GetBatch();
    if (m_vAfterimages.empty() || !batch)
        return;
    // The unit's own alpha is masked out, because each image gets its alpha from its remaining
    // life.
    const uint32_t rgb = GetColor() & 0x00FFFFFFu;
    // Two triangles, 0-1-2 and 2-3-0, that share a diagonal of the quad.
    static const int kOrder[6] = {0, 1, 2, 2, 3, 0};
    for (const AfterimageRecord& record : m_vAfterimages) {
        qim::cVertex* v = batch->Reserve(record.m_pTexture, 6);
        if (!v)
            return;
        // A fresh image with 0.7 s left starts at alpha 178 of 255; at 0.35 s it is down to 89.
        const uint32_t alpha = static_cast<uint32_t>(std::min(record.m_fLife, 1.0f) * 255.0f);
        const uint32_t color = (alpha << 24) | rgb;
        for (int i = 0; i < 6; ++i) {
            const int c = kOrder[i];
            v[i] = qim::cVertex{record.m_aCorners[c].x,    record.m_aCorners[c].y,   0.0f, color,
                                record.m_aTexCorners[c].x, record.m_aTexCorners[c].y};
        }
    }
}

// Leaves the switch on, so a moving unit goes on to leave new images; SetAfterimages(false) also
// stops them.
void cMan::ClearAfterimages() { m_vAfterimages.clear(); }
