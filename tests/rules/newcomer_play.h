#pragma once

// The levels played by a careful newcomer from the level map, each once:
// opened by a double click, played at the newcomer's pace by his orders,
// its finish window closed back to the map, which opens the next level.

#include <string>
#include <vector>

#include "tests/rules/campaign_play.h"
#include "tests/rules/newcomer_scripts.h"

namespace qim_test {

class cNewcomerPlay : public cCampaignPlay {
protected:
    // The levels from..to of the list won in turn on the first try, each
    // with the stars it claims.
    void WinInTurnAsNewcomer(const std::vector<sNewcomerLevel>& list, const std::string& from, const std::string& to);
    // From the game-over window back to the map, opened up to the next
    // level: a run goes on after a level the newcomer lost.
    void OpenNextAfterLoss(const std::string& next);
    // The level on the screen played by the newcomer to its end.
    sPlayResult PlayAsNewcomer(const tClickScript& orders);
};

} // namespace qim_test
