#pragma once

// The window function of each of the game's windows, by window name, for
// the application object to hand to the window it creates from its script.

#include "app/window_function_factory.h"

class cGameWindowFunctionFactory : public cWindowFunctionFactory {
public:
    // Null for a window whose function is not built yet: the window then
    // gets the engine's plain one.
    qim::cWindowFunction* CreateWindowFunction(const std::string& windowName) override;
    // The loading window's pictures.
    void PrefetchShowing(const std::string& windowName) override;
};

// The one the screens layer installs.
cGameWindowFunctionFactory& GetGameWindowFunctionFactory();
