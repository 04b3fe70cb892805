#include "app/game_ctrl_factory.h"

#include "engine/log.h"

namespace {

cGameCtrlFactory g_DefaultFactory;
cGameCtrlFactory* g_pFactory = nullptr;

} // namespace

cGameCtrlFactory::~cGameCtrlFactory() = default;

qim::cCtrl* cGameCtrlFactory::CreateCtrl(eGameCtrl, qim::cWindow*, const std::string& name) {
    qim::LogError("cGameCtrlFactory", "No game control for %s", name);
    return nullptr;
}

bool cGameCtrlFactory::SetMultiselect(eGameCtrl, qim::cCtrl*, bool) { return false; }

cGameCtrlFactory* GetGameCtrlFactory() { return g_pFactory ? g_pFactory : &g_DefaultFactory; }

void SetGameCtrlFactory(cGameCtrlFactory* factory) { g_pFactory = factory; }
