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

namespace {

// KNOWN EXCEPTIONS, to be removed once these levels are laid out again:
// an object that their plays click lies under the task panel or a talk
// portrait.
const std::set<std::string> kLayoutExceptions = {
    "613", "614", "616", "620", "630", "631", "632", "633",
    "636", "648", "651", "653", "654", "655", "666",
};

} // namespace

const std::vector<sPictureLevel>& PictureLevels() {
    static const std::vector<sPictureLevel> levels = [] {
        std::vector<sPictureLevel> all;
        for (const auto* list : {&FirstLevelScripts(), &LaterLevelScripts()})
            for (const sLevelScript& script : *list)
                all.push_back(sPictureLevel{script.m_sName, script.m_vClicks});
        for (const auto* list : {&Level610(), &Levels611To619(), &Levels620To624(), &Levels625To629(),
                                 &Levels630To639(), &Levels640To644(), &Levels645To649(), &Levels650To659(),
                                 &Levels660To669()})
            for (const sCampaignLevel& level : *list)
                all.push_back(sPictureLevel{level.m_sName, level.m_vWin});
        for (sPictureLevel& level : all)
            level.m_bLayoutException = kLayoutExceptions.count(level.m_sName) != 0;
        return all;
    }();
    return levels;
}

const std::set<std::string>& MapNodeExceptions() {
    // KNOWN EXCEPTIONS, to go with the map laid out again: under the
    // scroll arrows at some position of the map.
    static const std::set<std::string> nodes = {"629"};
    return nodes;
}

} // namespace qim_test
