/*
 * Holds a borrowed pointer to the installed factory and falls back to a static default while it is
 * null.
 */
#include "app/window_function_factory.h"

#include "engine/log.h"

namespace {

cWindowFunctionFactory g_DefaultFactory;
cWindowFunctionFactory* g_pFactory = nullptr;

} // namespace

cWindowFunctionFactory::~cWindowFunctionFactory() = default;

qim::cWindowFunction* cWindowFunctionFactory::CreateWindowFunction(const std::string& windowName) {
    qim::LogError("cWindowFunctionFactory", "No window function for window %s", windowName);
    return nullptr;
}

void cWindowFunctionFactory::PrefetchShowing(const std::string&) {}

cWindowFunctionFactory* GetWindowFunctionFactory() { return g_pFactory ? g_pFactory : &g_DefaultFactory; }

// Only the raw pointer is kept, so install null before destroying the factory.
void SetWindowFunctionFactory(cWindowFunctionFactory* factory) { g_pFactory = factory; }
