#include "tests/rules/playthrough_scripts_610.h"

namespace qim_test {

namespace {

// Clicked again twice a second for up to a minute until the object has its
// job: a barrier once the road to it is open, a food heap once its tap is
// closed and the heap is back.
sScriptedClick Until(float second, const char* object) { return sScriptedClick{second, object, 0, 60.0f}; }

} // namespace

const std::vector<sCampaignLevel>& Level610() {
    static const std::vector<sCampaignLevel> levels{
        // Each tap from the base beside it, both workers out at once; the
        // broken road and the tree; then the four heaps, which come back only
        // after their tap is closed (the food task needs every one).
        {"610",
         {Until(0.5f, "tap1"), Until(1.0f, "tap2"), Until(1.5f, "road1"), Until(2.0f, "tree1"), Until(2.5f, "#14"),
          Until(2.5f, "#16"), Until(3.0f, "#15"), Until(3.0f, "#17")},
         3,
         {},
         {},
         // Two workers of the two bases out at once; a tap closed; every
         // tap closed.
         {"achieve_610", "achieve_006", "achieve_002"}},
    };
    return levels;
}

} // namespace qim_test
