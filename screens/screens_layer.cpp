#include "screens/screens_layer.h"

void RegisterScreensLayer() {
    // Nothing yet: the factories arrive with the first window functions and
    // screens. Until then the defaults make none and say so.
}
