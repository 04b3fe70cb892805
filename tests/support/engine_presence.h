#pragma once

namespace qim_test {

// Log calls write only while the engine core exists. This marks it present
// for the lifetime of the object, for tests that need the log but no core.
// The pointer it sets is a marker, not a cGame: code under test that reads
// the core's fields (the character-wrap flag, the pause counter) needs a
// real core instead (see tests/support/core_fixture.h).
class cScopedEngineCore {
public:
    cScopedEngineCore();
    ~cScopedEngineCore();
    cScopedEngineCore(const cScopedEngineCore&) = delete;
    cScopedEngineCore& operator=(const cScopedEngineCore&) = delete;
};

} // namespace qim_test
