#include "engine/core_global.h"

namespace qim {

cGame* g_pGame = nullptr;

} // namespace qim
