#include "tests/rules/playthrough_scripts.h"

namespace qim_test {

const std::vector<sLevelScript>& FirstLevelScripts() {
    static const std::vector<sLevelScript> scripts{
        {0, "600", {{0.5f, "tree1"}}, 3},
        {1, "601", {{0.5f, "tree1"}, {10.0f, "#7", 0, 30.0f}}, 3},
        {2, "602", {{0.5f, "bridge1"}, {1.0f, "burger1", 0, 30.0f}, {12.0f, "#6", 0, 30.0f}}, 3},
    };
    return scripts;
}

// Clicked again twice a second for up to a minute until the object has its
// job: a barrier once the road to it is open, an order once a worker is
// free.
namespace {
sScriptedClick Until(float second, const char* object) { return sScriptedClick{second, object, 0, 60.0f}; }
} // namespace

const std::vector<sLevelScript>& LaterLevelScripts() {
    static const std::vector<sLevelScript> scripts{
        {3, "603", {Until(0.5f, "stone1"), Until(1.0f, "tree1")}, 3},
        // The transformator (its name is the flocks' too) sends the bats off.
        {4,
         "604",
         {Until(0.5f, "tree1"), Until(1.0f, "#15"), Until(1.5f, "sawmill1"), Until(2.0f, "house1"),
          Until(2.5f, "stone1")},
         3,
         {"achieve_604"}},
        // The medic to the sick neighbour once the road to him is mended.
        {5,
         "605",
         {Until(0.5f, "road1"), Until(1.0f, "sick1"), Until(1.5f, "burger1"), Until(2.0f, "stone1"),
          Until(2.5f, "house1")},
         3,
         {"achieve_605"}},
        // The police station first; its cop to the robbed house once the
        // tree is gone.
        {6,
         "606",
         {Until(0.5f, "police1"), Until(1.0f, "tree1"), Until(1.5f, "house1"), Until(2.0f, "garage1"),
          Until(2.5f, "rock1")},
         3,
         {"achieve_606"}},
        // The plane called once the stone is gone; its two piles fetched.
        {7,
         "607",
         {Until(0.5f, "tree1"), Until(1.0f, "house1"), Until(1.5f, "stone1"), Until(2.0f, "delivery1"),
          Until(2.5f, "house2"), Until(3.0f, "sawmill1"), Until(4.0f, "pile1"), Until(4.0f, "pile2")},
         3,
         {"achieve_607"}},
        {8,
         "608",
         {Until(0.5f, "tree1"), Until(1.0f, "burger1"), Until(1.0f, "road1"), Until(1.0f, "stone1"),
          Until(1.0f, "tree2"), Until(1.0f, "house1"), Until(1.0f, "garage1")},
         3},
        // The transformator (named like the darkness and the lighthouse)
        // once the rock is gone; the sawmill is left standing in ruins.
        {9,
         "609",
         {Until(0.5f, "tree1"), Until(1.0f, "house1"), Until(1.5f, "stone1"), Until(2.0f, "rock1"), Until(2.5f, "#19"),
          Until(3.0f, "house2"), Until(3.5f, "road1"), Until(4.0f, "burger1")},
         3,
         {"achieve_609"}},
    };
    return scripts;
}

} // namespace qim_test
