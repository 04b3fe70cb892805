/*
 * Animates and draws the menu scene. Gaining the focus lets the base load the level, then finds
 * the bolt object, runs the volcano and the particles ahead and ends with one tick. Each tick
 * moves a follow point towards the cursor, turns it into one offset per layer, then steps the
 * lightning and the particles. Rendering applies those offsets layer by layer and draws the
 * particle systems between and after the layers. The bolt is borrowed from the level's objects, so
 * its pointer is dropped before the base clears them.
 */
#include "screens/menu_widget.h"

#include <algorithm>
#include <cmath>

#include "app/format_string.h"
#include "app/middle.h"
#include "app/middle_services.h"
#include "app/particle_info.h"
#include "engine/draw2d.h"
#include "engine/render.h"
#include "engine/sound_manager.h"
#include "engine/texture.h"
#include "scene/editor/scene_palettes.h"
#include "scene/object.h"
#include "scene/particle_effect.h"
#include "scene/particle_system.h"

namespace {

// Seconds per tick, one thirtieth: the lightning timers and the particles advance by this fixed
// step, not by measured time.
const float kTick = 0.033333335f;
const int kFreeCapacity = 550;
// In units per tick, not per second.
const float kMaxFollowSpeed = 18.0f;
// Sixty steps of 0.1 run a system 6 seconds ahead, so that it is already under way in the first
// frame.
const float kWarmStep = 0.1f;
const int kWarmSteps = 60;
// After which layer each of the three free systems is drawn.
const int kSystemLayers[cMenuWidget::kFreeSystems] = {0, 2, 5};

// The textures of the windows the menu opens, besides the achievements' icons.
const char* const kWindowTextures[] = {"lvliconback", "lvliconlock", "pershighlight", "boneres_big", "food_big",
                                       "wood_big",    "gas_big",     "money_big",     "Song_bg",     "checkon_bt",
                                       "checkoff_bt", "play_bt",     "pause_bt"};

qim::Matrix4 Translation(const qim::vec2& offset) {
    qim::Matrix4 m;
    qim::MakeTranslationMatrix(m, offset.x, offset.y, 0.0f);
    return m;
}

// The axes are taken from the view before the quad count is read, so they are current even when
// there is nothing to draw yet.
void DrawSystem(cParticleSystemBase& system, const qim::Matrix4& axes) {
    system.SetAxesFromMatrix(axes);
    if (system.GetQuadCount() <= 0 || !qim::g_pRender)
        return;
    qim::g_pRender->SetVertexFormat(qim::kVertexFormat2D);
    system.DrawTriangles();
}

} // namespace

cMenuWidget::cMenuWidget()
    : cMenuBaseWidget("menu"),
      m_fFollowSpeed(0.0f),
      m_Follow{0.0f, 0.0f},
      m_pLightning(nullptr),
      m_fLightningTimer(5.0f),
      m_fGapTimer(0.0f),
      m_fFlashTimer(0.0f),
      m_iFlashesLeft(0),
      m_pSun(new cOrbitParticleSystem()) {
    for (int l = 0; l < kLayerCount; ++l) {
        m_aOffsets[l] = qim::vec2{0.0f, 0.0f};
        m_aFactors[l] = qim::vec2{0.0f, 0.0f};
    }
    // Layers 1 to 6 get growing factors, vertical twice horizontal; other layers keep zero and
    // stand still. Layer 6 moves at most 683 * 6 / 2800, about 1.46 units, sideways and 384 * 12 /
    // 2800, about 1.65, vertically.
    const float kFactors[6] = {1.0f, 2.0f, 3.0f, 3.0f, 5.0f, 6.0f};
    for (int l = 1; l <= 6; ++l)
        m_aFactors[l] = qim::vec2{kFactors[l - 1] / 2800.0f, 2.0f * kFactors[l - 1] / 2800.0f};
    m_aLayerBlend[0] = qim::BLEND_MODE_ALPHA;
    for (std::unique_ptr<cParticleSystem>& system : m_apSystems)
        system.reset(new cParticleSystem(kFreeCapacity));
    // Starting at the cursor spares the scene a glide from the origin on its first ticks.
    m_Follow = GetCursorWorldPosition();
}

cMenuWidget::~cMenuWidget() {
    m_pSun.reset();
    for (int i = kFreeSystems - 1; i >= 0; --i)
        m_apSystems[i].reset();
}

int32_t cMenuWidget::RandomValue() { return GetMiddleServices()->Random(0, 32767); }

void cMenuWidget::StepParticles(float dt) {
    for (std::unique_ptr<cParticleSystem>& system : m_apSystems)
        system->Update(dt);
    m_pSun->Update(dt);
}

void cMenuWidget::OnFocus() {
    qim::PlayMusic("music0");
    // The menu buffer, the preparation and the loading mode.
    cMenuBaseWidget::OnFocus();
    // The base must have filled the level before this search. A level without such an object
    // leaves null, which StepLightning accepts.
    const ObjectList lightning = FindObjectsByName("lighting", -1);
    m_pLightning = lightning.empty() ? nullptr : lightning.front();
    for (cObject* volcano : FindObjectsByName("vulcano", -1))
        for (int i = 0; i < kWarmSteps; ++i)
            volcano->UpdateFrame(kWarmStep);
    for (std::unique_ptr<cParticleSystem>& system : m_apSystems)
        for (int i = 0; i < kWarmSteps; ++i)
            system->Update(kWarmStep);
    m_pSun->Update(kWarmStep);
    // Sets the layer offsets and the bolt's colour before anything is drawn; otherwise the first
    // frame could show stale values.
    TickPlay();
}

void cMenuWidget::OnLostFocus() {
    m_pSun->Clear();
    for (std::unique_ptr<cParticleSystem>& system : m_apSystems)
        system->Clear();
    // The base is about to clear the objects, so the borrowed pointer must go first.
    m_pLightning = nullptr;
    // Into the menu buffer, then cleared.
    cMenuBaseWidget::OnLostFocus();
}

int cMenuWidget::OnEditorCommand(int32_t type, const std::string& name, int32_t index) {
    int result = 0;
    // A command the palette takes ends here with the palette's own result; only the others reach
    // the base.
    if (RunMenuPaletteCommand(*this, type, name, result))
        return result;
    return cMenuBaseWidget::OnEditorCommand(type, name, index);
}

void cMenuWidget::InitLevel(const std::string& name) {
    cMenuBaseWidget::InitLevel(name);
    RequireTexture("art_iconback");
    for (int i = 0; i < 20; ++i)
        RequireTexture(FormatString("artconcept_%i", i));
    // Without the application object the count is 0 and the loop is skipped. The number is padded
    // to two digits: level 3 asks for "lvlicon603" and "lvlimage603".
    const int levels = g_pMiddle ? g_pMiddle->GetLevelBufferCount() : 0;
    for (int j = 0; j < levels; ++j) {
        RequireTexture(FormatString("lvlicon6%02i", j));
        RequireTexture(FormatString("lvlimage6%02i", j));
    }
    for (int i = 0; i < 20; ++i) {
        RequireTexture(FormatString("stickericon%i", i));
        RequireTexture(FormatString("nostickericon%i", i));
    }
    for (int i = 0; i < 50; ++i) {
        RequireTexture(FormatString("persicon%i", i));
        RequireTexture(FormatString("persimage%i", i));
    }
    for (const char* texture : kWindowTextures)
        RequireTexture(texture);
    const int achievements = g_pMiddle ? g_pMiddle->GetAchievementCount() : 0;
    for (int i = 0; i < achievements; ++i)
        if (const Achievement* achievement = g_pMiddle->GetAchievement(i))
            RequireTexture(achievement->m_sIcon);
    RequireTexture("achieve_lock");

    // The sun in the top-left corner of the screen (y runs upward).
    cOrbitEmitter* sun = new cOrbitEmitter();
    InitOrbitEmitterFromInfo(*sun, GetMiddleServices()->GetParticleInfos().Get("sunshine"));
    sun->m_Centre = qim::vec3{0.0f, 768.0f, 0.0f};
    sun->m_fRadius = 768.0f;
    m_pSun->AddEmitter(sun);
    if (qim::cTexturePtr shine = qim::FindTexture("part_shine"))
        m_pSun->SetTexture(shine);
}

// Moves the follow point straight towards the cursor. Farther than 18 units away it gains 1 unit
// per tick of speed, up to 18; within 18 the speed equals the distance, so the point lands exactly
// on the cursor without overshooting. From speed 0 and 100 units away it covers 1, 2, 3 and so on.
void cMenuWidget::FollowCursor() {
    const qim::vec2 cursor = GetCursorWorldPosition();
    const qim::vec2 d = qim::vec2::Subtract(cursor, m_Follow);
    const float distance = std::sqrt(d.LengthSquared());
    if (distance == 0.0f)
        return;
    m_fFollowSpeed = distance <= kMaxFollowSpeed ? distance : m_fFollowSpeed + 1.0f;
    m_fFollowSpeed = std::clamp(m_fFollowSpeed, 0.0f, kMaxFollowSpeed);
    // Guards the division below against a distance too small to give a usable direction.
    if (distance < 1.1920929e-7f)
        return;
    m_Follow.x += d.x / distance * m_fFollowSpeed;
    m_Follow.y += d.y / distance * m_fFollowSpeed;
}

// Three nested timers: the long one starts a series, the gap timer spaces its flashes, and the
// flash timer keeps the bolt lit. The first series comes after about 5 seconds, later ones 10 to
// 15 seconds apart.
void cMenuWidget::StepLightning() {
    if (m_fLightningTimer > kTick) {
        m_fLightningTimer -= kTick;
    } else {
        // A zero gap lets the first flash start in this same call.
        m_fGapTimer = 0.0f;
        // The remainder 0 to 200 gives 300 to 500, so the division yields 3 or 4 flashes, and 5
        // only for the remainder 200.
        m_iFlashesLeft = (RandomValue() % 201 + 300) / 100;
        m_fLightningTimer = 10.0f + 5.0f * static_cast<float>(RandomValue()) / 32768.0f;
    }
    if (m_fGapTimer > kTick) {
        m_fGapTimer -= kTick;
    } else if (m_iFlashesLeft > 0) {
        m_fFlashTimer = 0.12f + 0.05f * static_cast<float>(RandomValue()) / 32768.0f;
        --m_iFlashesLeft;
        // The gap runs from the start of a flash. At 0.2 seconds or more it outlasts the longest
        // flash, under 0.17, so the bolt goes dark between two flashes.
        m_fGapTimer = 0.2f + 0.05f * static_cast<float>(RandomValue()) / 32768.0f;
    }
    if (m_fFlashTimer > kTick)
        m_fFlashTimer -= kTick;
    else
        m_fFlashTimer = 0.0f;
    // The bolt shows only while it flashes.
    if (m_pLightning)
        m_pLightning->SetColor(m_fFlashTimer > 0.0f ? 0xFFFFFFFFu : 0x00FFFFFFu, 0xFFFFFFFFu);
}

void cMenuWidget::TickPlay() {
    cBaseWidget::TickPlay();
    FollowCursor();
    // The distance from the level's centre is limited to half of a 1366 by 768 screen. A cursor
    // right of the centre gives a negative value, so the layers shift against the pointer.
    const float h = std::clamp(m_fLevelWidth / 2.0f - m_Follow.x, -683.0f, 683.0f);
    const float v = std::clamp(m_fLevelHeight / 2.0f - m_Follow.y, -384.0f, 384.0f);
    for (int l = 0; l < kLayerCount; ++l)
        m_aOffsets[l] = qim::vec2{m_aFactors[l].x * h, m_aFactors[l].y * v};
    StepLightning();
    StepParticles(kTick);
}

void cMenuWidget::RenderPlay(qim::cRenderBatch* batch) {
    int system = 0;
    for (int l = 0; l < kLayerCount; ++l) {
        ApplyViewMatrix(Translation(m_aOffsets[l]));
        qim::SetBlendMode(m_aLayerBlend[l], 0.0f);
        DrawLayerObjects(batch, l);
        RenderLayerHook(batch, l);
        // The index moves on only when its layer comes up, so kSystemLayers must stay in ascending
        // order; a smaller number after a larger one would never match, and that system and those
        // after it would not be drawn.
        if (system < kFreeSystems && kSystemLayers[system] == l)
            DrawSystem(*m_apSystems[system++], m_mView);
        qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
        // Back to the unshifted view, so that no offset carries over to the sun drawn after the
        // loop.
        ApplyViewMatrix(Translation(qim::vec2{0.0f, 0.0f}));
    }
    // The rays light what they cross.
    qim::SetBlendMode(qim::BLEND_MODE_ADD, 0.0f);
    DrawSystem(*m_pSun, m_mView);
    qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
}
