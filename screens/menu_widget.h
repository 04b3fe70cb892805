#pragma once

// The main menu's scene "menu": the menu level's objects layer by layer
// with a slight parallax that follows the mouse, lightning that flashes in
// series at random times, a smoking volcano warmed up on entry, the sun's
// rays turning about the top-left corner, and the menu music. Its base
// opens the window "menu" once the scene is in play; the scene also asks
// for the textures of the windows the menu opens, so that they load with it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math2d.h"
#include "scene/menu_base_widget.h"

class cObject;
class cOrbitParticleSystem;
class cParticleSystem;

class cMenuWidget : public cMenuBaseWidget {
public:
    static constexpr int kFreeSystems = 3;

    cMenuWidget();
    ~cMenuWidget() override;

    void OnFocus() override;
    void OnLostFocus() override;
    // The base's set-up, the textures of the menu's windows, and the sun.
    void InitLevel(const std::string& name) override;
    // The menu's palette, then the base's commands ("_save" among them).
    int OnEditorCommand(int32_t type, const std::string& name, int32_t index) override;
    void RenderPlay(qim::cRenderBatch* batch) override;
    void TickPlay() override;

    const qim::vec2& GetLayerOffset(int layer) const { return m_aOffsets[layer]; }
    const qim::vec2& GetParallaxFactor(int layer) const { return m_aFactors[layer]; }
    const qim::vec2& GetFollowPoint() const { return m_Follow; }
    float GetFollowSpeed() const { return m_fFollowSpeed; }
    cObject* GetLightning() const { return m_pLightning; }
    float GetLightningTimer() const { return m_fLightningTimer; }
    float GetGapTimer() const { return m_fGapTimer; }
    float GetFlashTimer() const { return m_fFlashTimer; }
    int GetFlashesLeft() const { return m_iFlashesLeft; }
    // The three systems drawn after layers 0, 2 and 5.
    cParticleSystem& GetFreeSystem(int index) { return *m_apSystems[index]; }
    cOrbitParticleSystem& GetSunSystem() { return *m_pSun; }

private:
    void FollowCursor();
    void StepLightning();
    void StepParticles(float dt);
    // One fresh 15-bit value of the application's generator.
    static int32_t RandomValue();

    qim::vec2 m_aOffsets[kLayerCount];
    qim::vec2 m_aFactors[kLayerCount];
    float m_fFollowSpeed;
    qim::vec2 m_Follow;
    cObject* m_pLightning;
    float m_fLightningTimer;
    float m_fGapTimer;
    float m_fFlashTimer;
    int32_t m_iFlashesLeft;
    std::unique_ptr<cParticleSystem> m_apSystems[kFreeSystems];
    std::unique_ptr<cOrbitParticleSystem> m_pSun;
};
