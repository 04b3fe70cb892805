// Every level played once by a careful newcomer from its map: he reads
// each talk line and each tutorial text for two seconds a line, clicks at
// most every second and a half, gives the orders the talks and the
// tutorial advise in their order, and wins on the first try. The levels
// come in runs, so that the test runner plays them side by side.

#include <gtest/gtest.h>

#include "tests/rules/newcomer_play.h"

namespace {

class NewcomerPlay : public qim_test::cNewcomerPlay {};

TEST_F(NewcomerPlay, TheLevels600To604AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels600To619(), "600", "604");
}

TEST_F(NewcomerPlay, TheLevels605To609AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels600To619(), "605", "609");
}

TEST_F(NewcomerPlay, TheLevels610To614AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels600To619(), "610", "614");
}

TEST_F(NewcomerPlay, TheLevels615To619AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels600To619(), "615", "619");
}

TEST_F(NewcomerPlay, TheLevels620To624AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels620To639(), "620", "624");
}

TEST_F(NewcomerPlay, TheLevels625To629AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels620To639(), "625", "629");
}

TEST_F(NewcomerPlay, TheLevels630To634AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels620To639(), "630", "634");
}

TEST_F(NewcomerPlay, TheLevels635To639AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels620To639(), "635", "639");
}

TEST_F(NewcomerPlay, TheLevels640To644AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels640To659(), "640", "644");
}

TEST_F(NewcomerPlay, TheLevels645To649AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels640To659(), "645", "649");
}

TEST_F(NewcomerPlay, TheLevels650To654AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels640To659(), "650", "654");
}

TEST_F(NewcomerPlay, TheLevels655To659AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels640To659(), "655", "659");
}

TEST_F(NewcomerPlay, TheLevels660To664AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels660To669(), "660", "664");
}

TEST_F(NewcomerPlay, TheLevels665To669AreWonOnTheFirstTry) {
    WinInTurnAsNewcomer(qim_test::NewcomerLevels660To669(), "665", "669");
}

} // namespace
