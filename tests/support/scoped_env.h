#pragma once

// Sets (or, given null, removes) an environment variable for one scope and
// puts the old state back.

#include <cstdlib>
#include <string>

namespace qim_test {

class cScopedEnv {
public:
    cScopedEnv(const char* name, const char* value) : m_sName(name) {
        const char* old = std::getenv(name);
        m_bHad = old != nullptr;
        if (old)
            m_sOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~cScopedEnv() {
        if (m_bHad)
            setenv(m_sName.c_str(), m_sOld.c_str(), 1);
        else
            unsetenv(m_sName.c_str());
    }
    cScopedEnv(const cScopedEnv&) = delete;
    cScopedEnv& operator=(const cScopedEnv&) = delete;

private:
    std::string m_sName;
    std::string m_sOld;
    bool m_bHad = false;
};

} // namespace qim_test
