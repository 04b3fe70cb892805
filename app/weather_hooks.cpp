/*
 * Keeps one process-wide hooks pointer; while it is null, callers get a static object whose
 * methods do nothing.
 */
#include "app/weather_hooks.h"

namespace {

cWeatherHooks g_DefaultHooks;
cWeatherHooks* g_pHooks = nullptr;

} // namespace

cWeatherHooks::~cWeatherHooks() = default;

void cWeatherHooks::InitWeather(qim::cRenderBatch*) {}

void cWeatherHooks::ReleaseWeather() {}

cWeatherHooks* GetWeatherHooks() { return g_pHooks ? g_pHooks : &g_DefaultHooks; }

void SetWeatherHooks(cWeatherHooks* hooks) { g_pHooks = hooks; }
