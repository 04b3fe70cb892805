#include "tests/support/engine_presence.h"

#include "engine/core_global.h"

namespace qim_test {

namespace {
// Never dereferenced: the log only tests the pointer.
char g_Marker;
} // namespace

cScopedEngineCore::cScopedEngineCore() { qim::g_pGame = reinterpret_cast<qim::cGame*>(&g_Marker); }

cScopedEngineCore::~cScopedEngineCore() { qim::g_pGame = nullptr; }

} // namespace qim_test
