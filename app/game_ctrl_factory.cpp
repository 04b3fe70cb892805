/*
 * Supplies the default control factory and the switch between it and an installed one. Callers go
 * through GetGameCtrlFactory, so they need no null check on the factory and work before one is
 * installed. The default's methods change nothing and answer with null, false, 0 or an empty text.
 */
#include "app/game_ctrl_factory.h"

#include "engine/log.h"

namespace {

cGameCtrlFactory g_DefaultFactory;
// Null means that the default is in use.
cGameCtrlFactory* g_pFactory = nullptr;

} // namespace

cGameCtrlFactory::~cGameCtrlFactory() = default;

qim::cCtrl* cGameCtrlFactory::CreateCtrl(eGameCtrl, qim::cWindow*, const std::string& name) {
    qim::LogError("cGameCtrlFactory", "No game control for %s", name);
    return nullptr;
}

bool cGameCtrlFactory::SetMultiselect(eGameCtrl, qim::cCtrl*, bool) { return false; }

bool cGameCtrlFactory::AddToolbarItem(qim::cCtrl*, const std::string&, int32_t, const std::string&, int) {
    return false;
}

void cGameCtrlFactory::ClearToolbar(qim::cCtrl*) {}

int cGameCtrlFactory::GetToolbarItemCount(qim::cCtrl*) { return 0; }

void cGameCtrlFactory::SelectToolbarItem(qim::cCtrl*, int, bool, bool) {}

bool cGameCtrlFactory::IsToolbarItemSelected(qim::cCtrl*, int) { return false; }

void cGameCtrlFactory::SetToolbarItemEnabled(qim::cCtrl*, int, bool) {}

// The type and name are left untouched, so the caller may read them only after true.
bool cGameCtrlFactory::GetToolbarItem(qim::cCtrl*, int, int32_t&, std::string&) { return false; }

std::string cGameCtrlFactory::GetBonusDialIcon(qim::cCtrl*) { return std::string(); }

bool cGameCtrlFactory::IsBonusDialIdle(qim::cCtrl*) { return false; }

void cGameCtrlFactory::StartBonusDial(qim::cCtrl*, const std::string&, float) {}

cGameCtrlFactory* GetGameCtrlFactory() { return g_pFactory ? g_pFactory : &g_DefaultFactory; }

// Only the pointer is kept: the factory must outlive its use here, or be replaced, for instance
// with null, before it is destroyed.
void SetGameCtrlFactory(cGameCtrlFactory* factory) { g_pFactory = factory; }
