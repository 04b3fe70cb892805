#pragma once

#include <string>

namespace qim {

// Called with the name of every sound a control or screen asks for, found or
// not (tests count the sounds a press makes, without a sound set). Null
// restores none.
void SetSoundRequestHook(void (*hook)(const std::string& name));

} // namespace qim
