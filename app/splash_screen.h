#pragma once

// The splash screen as the game's script functions fill it: the splash
// screen itself lives in the scene framework above; splash.lua's
// FillSplash(w) calls setSplashBackColor(w, r, g, b), n = addSplashNode(w,
// seconds) and addSplashNodeImage(n, texture, x, y, w, h).
//
// Script handles are checked against the live splash screens and their
// nodes before use; nodes never move once made, so an early node's handle
// stays good after later nodes are added.

#include <memory>
#include <string>
#include <vector>

#include "engine/render_batch.h"

namespace qim {
class cTexture;
}

struct SplashNode {
    float m_fTime = 0.0f;                                  // seconds left while shown
    std::vector<std::shared_ptr<qim::cTexture>> m_vImages; // null: drawn white
    std::vector<qim::sRectF> m_vRects;                     // virtual units, y up
};

class cSplashScreen {
public:
    // Live from construction to destruction.
    cSplashScreen();
    virtual ~cSplashScreen();
    cSplashScreen(const cSplashScreen&) = delete;
    cSplashScreen& operator=(const cSplashScreen&) = delete;

    // The application's clear colour (red, green, blue 0..1, alpha 1).
    virtual void SetBackColor(float r, float g, float b) = 0;
    // A node shown for that many seconds, without images yet.
    virtual SplashNode* AddNode(float seconds) = 0;
    // Whether the node is one of this screen's.
    virtual bool OwnsNode(const SplashNode* node) const = 0;
};

// The live splash screen the handle points to, else null.
cSplashScreen* FindLiveSplashScreen(const void* handle);
// The node the handle points to when a live splash screen owns it, else null.
SplashNode* FindLiveSplashNode(const void* handle);
