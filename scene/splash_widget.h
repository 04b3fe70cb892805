#pragma once

// The first screen: full-screen pictures shown one node after the other,
// each fading in, standing for its time and fading out over the
// application's clear colour; a key or a button skips to the next. The
// pictures come from data: every image of "{StaticPath}/texture/splash/" is
// loaded, then conf/splash.lua's FillSplash(splash) builds the nodes. When
// the last node is over, every texture is released and the application
// object starts the loading screen.

#include <cstdint>
#include <deque>

#include "app/splash_screen.h"
#include "engine/widget.h"

class cMiddle;

class cSplashWidget : public qim::cWidget, public cSplashScreen {
public:
    explicit cSplashWidget(cMiddle* application);
    ~cSplashWidget() override;

    void Render() override;
    void Tick() override;
    void Update(float dt) override;
    void OnFocus() override;
    void OnLostFocus() override;
    // A key or a button ends the shown node; nothing while no node is shown.
    // Never consumes the input.
    int OnInput(int event, intptr_t value) override;

    void SetBackColor(float r, float g, float b) override;
    SplashNode* AddNode(float seconds) override;
    bool OwnsNode(const SplashNode* node) const override;

    size_t GetNodeCount() const { return m_Nodes.size(); }
    const SplashNode* GetNode(size_t index) const { return index < m_Nodes.size() ? &m_Nodes[index] : nullptr; }
    uint32_t GetIndex() const { return m_uIndex; }
    float GetFade() const { return m_fFade; }
    bool IsFadingOut() const { return m_bFadingOut; }

private:
    // From the fade value now toward the target, at the fade speed.
    void StartFade(float target);

    cMiddle* m_pApplication;
    // Nodes never move, so a script's node handle stays good.
    std::deque<SplashNode> m_Nodes;
    uint32_t m_uIndex;
    float m_fFadeFrom;
    float m_fFadeTo;
    float m_fFade;
    float m_fFadeSpeed;
    float m_fFadeTimer;
    float m_fFadeLength;
    bool m_bFadingOut;
};
