/*
 * Holds the one pointer through which screens are requested, with a base factory that answers
 * while none is installed. The pointer is read at each GetScreenFactory call, so a factory must
 * stay alive until it is replaced or reset with null.
 */
#include "app/screen_factory.h"

#include "engine/log.h"

namespace {

cScreenFactory g_DefaultFactory;
cScreenFactory* g_pFactory = nullptr;

} // namespace

const char* GetScreenKindName(ScreenKind kind) {
    switch (kind) {
    case ScreenKind::Splash:
        return "splash";
    case ScreenKind::Loading:
        return "loading";
    case ScreenKind::Menu:
        return "menu";
    case ScreenKind::Map:
        return "map";
    case ScreenKind::Level:
        return "level";
    }
    // Reached only by a value outside the enum; the log's %s still gets a string.
    return "";
}

cScreenFactory::~cScreenFactory() = default;

qim::cWidget* cScreenFactory::CreateScreen(ScreenKind kind) {
    qim::LogError("cScreenFactory", "No screen factory for the %s screen", GetScreenKindName(kind));
    return nullptr;
}

void cScreenFactory::SetHintPopupStyle(qim::cWidget*, const std::string&, const std::string&, const std::string&) {}

void cScreenFactory::PrefetchScreen(ScreenKind) {}

cScreenFactory* GetScreenFactory() { return g_pFactory ? g_pFactory : &g_DefaultFactory; }

void SetScreenFactory(cScreenFactory* factory) { g_pFactory = factory; }
