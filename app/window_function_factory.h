#pragma once

// Where the application object gets the window functions of its GUI windows.
// The window functions live in screens/, above the application core, so the
// screens layer installs its factory from the program's start-up wiring
// (RegisterScreensLayer). Until then the default makes none and says so in
// the log; the caller then gives the window the engine's plain
// qim::cWindowFunction.

#include <string>

namespace qim {
class cWindowFunction;
}

class cWindowFunctionFactory {
public:
    virtual ~cWindowFunctionFactory();

    // A new window function for the named window, which the caller hands to
    // the window (the window owns it); null for a name the factory does not
    // know.
    virtual qim::cWindowFunction* CreateWindowFunction(const std::string& windowName);
    // Decodes ahead the pictures that the named window loads when it is
    // next shown, made or not yet. The default does nothing.
    virtual void PrefetchShowing(const std::string& windowName);
};

// Never null: the installed factory, or the default.
cWindowFunctionFactory* GetWindowFunctionFactory();
// Null goes back to the default. The caller keeps ownership.
void SetWindowFunctionFactory(cWindowFunctionFactory* factory);
