#pragma once

namespace qim_test {

// Log calls write only while the engine core exists. Until a test builds a
// real core, this marks it present for the lifetime of the object.
class cScopedEngineCore {
public:
    cScopedEngineCore();
    ~cScopedEngineCore();
    cScopedEngineCore(const cScopedEngineCore&) = delete;
    cScopedEngineCore& operator=(const cScopedEngineCore&) = delete;
};

} // namespace qim_test
