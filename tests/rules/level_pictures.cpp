/*
 * Joins the winning plays of all the script lists into one list of level names and clicks. The
 * first two lists keep their clicks in m_vClicks and the campaign lists in m_vWin, so each sort
 * has its own loop into the same record.
 */
#include "tests/rules/level_pictures.h"

#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts.h"
#include "tests/rules/playthrough_scripts_610.h"
#include "tests/rules/playthrough_scripts_611_619.h"
#include "tests/rules/playthrough_scripts_620_624.h"
#include "tests/rules/playthrough_scripts_625_629.h"
#include "tests/rules/playthrough_scripts_630_639.h"
#include "tests/rules/playthrough_scripts_640_644.h"
#include "tests/rules/playthrough_scripts_645_649.h"
#include "tests/rules/playthrough_scripts_650_659.h"
#include "tests/rules/playthrough_scripts_660_669.h"

namespace qim_test {

const std::vector<sPictureLevel>& PictureLevels() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<sPictureLevel> levels = [] {
        std::vector<sPictureLevel> all;
        for (const auto* list : {&FirstLevelScripts(), &LaterLevelScripts()})
            for (const sLevelScript& script : *list)
                all.push_back(sPictureLevel{script.m_sName, script.m_vClicks});
        // Nothing sorts the result: the order of the lists here is the play order.
        for (const auto* list : {&Level610(), &Levels611To619(), &Levels620To624(), &Levels625To629(),
                                 &Levels630To639(), &Levels640To644(), &Levels645To649(), &Levels650To659(),
                                 &Levels660To669()})
            for (const sCampaignLevel& level : *list)
                all.push_back(sPictureLevel{level.m_sName, level.m_vWin});
        return all;
    }();
    return levels;
}

} // namespace qim_test
