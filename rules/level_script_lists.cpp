/*
 * Keeps one static record, built on first use and reset by assignment.
 */
#include "rules/level_script_lists.h"

void sLevelScriptLists::Clear() { *this = sLevelScriptLists(); }

sLevelScriptLists& GetLevelScriptLists() {
    static sLevelScriptLists s_Lists;
    return s_Lists;
}
