#include "rules/rules_layer.h"

void RegisterRulesLayer() {
    // Nothing to install: the level screen is made by the screen factory
    // of the screens layer and installs its level services on itself.
}
