#pragma once

// The shops of the map: the star shop's four tabs "shop0" to "shop3" with
// three upgrades each, the gold shop "goldshop" with nine items, and the
// collection "airport" of the six collectibles found on the extra levels.
// Each holds the map still while it is open (one count of the pause
// counter); "btResume" goes back to the map. A purchase spends the
// player's stars or gold and marks the item bought in the player's data,
// where the units' coefficients read it.

#include <cstdint>
#include <memory>

#include "screens/base_wf.h"

class cEffectLayer;

// What the two shops share: Escape and the middle button resume,
// "btOptions" opens the options over the shop.
class cShopWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;
};

// The remembered hint of a shop: the item whose hint is up and the control
// the pointer entered for it.
struct sShopHint {
    int m_iItem = -1;
    intptr_t m_iControl = -1;
};

class cShopGDWF : public cShopWF {
public:
    static constexpr int kItems = 12;

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // One hint for the four tabs.
    static sShopHint& Hint();

private:
    void RefreshItems(qim::cWindow* window);
    void Buy(qim::cWindow* window, intptr_t id);
    void PointAt(qim::cWindow* window, int item, intptr_t id);
};

class cGoldshopWF : public cShopWF {
public:
    static constexpr int kItems = 9;

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    static sShopHint& Hint();

private:
    void RefreshItems(qim::cWindow* window);
    void ShowProgress(qim::cWindow* window);
    void Buy(qim::cWindow* window, intptr_t id);
    void PointAt(qim::cWindow* window, int item, intptr_t id);
};

// The sound-interval value of the c-th salvo of the collection's fireworks
// (the salvos count from 0 for the program's run): -1 silent.
int32_t CollectionSalvoSoundEvery(int32_t salvo);

class cAirportGDWF : public cBaseWF {
public:
    static constexpr int kItems = 6;
    static constexpr float kSalvoSeconds = 0.5f;

    cAirportGDWF();
    ~cAirportGDWF() override;

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    cEffectLayer* GetEffects() const { return m_pEffects.get(); }
    float GetPulse() const { return m_fPulse; }
    float GetFireworksTimer() const { return m_fFireworksTimer; }
    int32_t GetSalvoCount() const { return m_iSalvos; }

private:
    void Show(qim::cWindow* window);
    void Update(qim::cWindow* window, float dt);

    std::unique_ptr<cEffectLayer> m_pEffects;
    float m_fPulse = 0.0f;
    float m_fFireworksTimer = 0.0f;
    int32_t m_iSalvos = 0;
};

// Back from a shop: the pause count let go, the shop closed, and the map
// window shown again unless the scene's cut-scene bars stand in.
void ResumeFromShop(qim::cWindow* window);
