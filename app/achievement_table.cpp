/*
 * Hands a fixed table of achievement ids and icons to the application object, one AddAchievement
 * call per row. The calls follow the table from top to bottom, so moving a row moves the
 * achievement in the registered order. The table has no column for the description key or the
 * value: the key is derived from the id and the value is one shared constant.
 */
#include "app/achievement_table.h"

#include "app/middle.h"

namespace {

// Both pointers refer to string literals, which live as long as the program, so a row owns
// nothing.
struct sAchievementRow {
    const char* m_pId;
    const char* m_pIcon;
};

// The list order ("achieve_019" stands before "achieve_016").
const sAchievementRow kAchievements[] = {
    {"achieve_001", "achieve_epic"},   {"achieve_002", "achieve_boat"},    {"achieve_004", "achieve_bad"},
    {"achieve_005", "achieve_boat"},   {"achieve_006", "achieve_normal"},  {"achieve_007", "achieve_normal"},
    {"achieve_008", "achieve_epic"},   {"achieve_009", "achieve_epic"},    {"achieve_010", "achieve_epic"},
    {"achieve_011", "achieve_boat"},   {"achieve_012", "achieve_fire"},    {"achieve_019", "achieve_fire"},
    {"achieve_016", "achieve_normal"}, {"achieve_018", "achieve_boat"},    {"achieve_023", "achieve_normal"},
    {"achieve_028", "achieve_fire"},   {"achieve_604", "achieve_normal"},  {"achieve_605", "achieve_medic"},
    {"achieve_606", "achieve_cop"},    {"achieve_607", "achieve_pilot"},   {"achieve_609", "achieve_bad"},
    {"achieve_610", "achieve_bad"},    {"achieve_614", "achieve_epic"},    {"achieve_615", "achieve_pilot"},
    {"achieve_620", "achieve_pilot"},  {"achieve_621", "achieve_pilot"},   {"achieve_624", "achieve_epic"},
    {"achieve_625", "achieve_bad"},    {"achieve_627", "achieve_bad"},     {"achieve_628", "achieve_normal"},
    {"achieve_632", "achieve_boat"},   {"achieve_632a", "achieve_normal"}, {"achieve_635", "achieve_normal"},
    {"achieve_645", "achieve_fire"},   {"achieve_646", "achieve_normal"},  {"achieve_650", "achieve_pilot"},
    {"achieve_664", "achieve_bad"},    {"achieve_669", "achieve_pilot"},
};

const int kAchievementValue = 10;

} // namespace

void RegisterGameAchievements(cMiddle& middle) {
    // The std::string is needed because two C strings cannot be joined with +. "achieve_632" gives
    // the key "achieve_632d" and "achieve_632a" gives "achieve_632ad".
    for (const sAchievementRow& row : kAchievements)
        middle.AddAchievement(row.m_pId, row.m_pIcon, std::string(row.m_pId) + "d", kAchievementValue);
}
