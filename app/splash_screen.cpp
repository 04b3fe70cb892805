/*
 * Keeps a list of the splash screens that exist, so that an untyped script handle is accepted only
 * once it is found among them or their nodes. Constructor and destructor maintain the list, and
 * both lookups walk it.
 */
#include "app/splash_screen.h"

#include <algorithm>

namespace {

std::vector<cSplashScreen*>& LiveScreens() {
    static std::vector<cSplashScreen*> s_Screens;
    return s_Screens;
}

} // namespace

cSplashScreen::cSplashScreen() { LiveScreens().push_back(this); }

cSplashScreen::~cSplashScreen() {
    std::vector<cSplashScreen*>& screens = LiveScreens();
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
}

cSplashScreen* FindLiveSplashScreen(const void* handle) {
    if (!handle)
        return nullptr;
    for (cSplashScreen* screen : LiveScreens())
        if (static_cast<const void*>(screen) == handle)
            return screen;
    return nullptr;
}

SplashNode* FindLiveSplashNode(const void* handle) {
    if (!handle)
        return nullptr;
    // The handle may be stale, so OwnsNode has to compare the address without reading through it.
    const SplashNode* node = static_cast<const SplashNode*>(handle);
    for (cSplashScreen* screen : LiveScreens())
        if (screen->OwnsNode(node))
            return const_cast<SplashNode*>(node);
    return nullptr;
}
