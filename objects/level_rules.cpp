#include "objects/level_rules.h"

namespace {

cLevelRules g_DefaultRules;
cLevelRules* g_pRules = nullptr;

} // namespace

cLevelRules::~cLevelRules() = default;

bool cLevelRules::IsBonusActive(int32_t) { return false; }

cLevelRules* GetLevelRules() { return g_pRules ? g_pRules : &g_DefaultRules; }

void SetLevelRules(cLevelRules* rules) { g_pRules = rules; }
