#include "screens/game_windows.h"

#include "engine/log.h"

qim::cWindowFunction* cGameWindowFunctionFactory::CreateWindowFunction(const std::string& windowName) {
    qim::LogInfo("cWindowFunctionFactory", "The window %s has the plain window function for now", windowName);
    return nullptr;
}

cGameWindowFunctionFactory& GetGameWindowFunctionFactory() {
    static cGameWindowFunctionFactory s_Factory;
    return s_Factory;
}
