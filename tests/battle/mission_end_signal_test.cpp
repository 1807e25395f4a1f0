// A mission that ends in the middle of a call chain: the mission-end screen starts the next
// mission inside itself, and nothing of the old chain may run once it returns. Each test ends
// the mission another way, with a mission end that sets up and starts a new one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/orders.h"
#include "battle/turns.h"
#include "battle_fixture.h"
#include "data/mission_setup.h"
#include "recording_screens.h"
#include "scripted_player.h"

namespace {

constexpr std::uint16_t kShip = 60001;

class MissionEndSignalTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetGameScreens(&screens);
        screen.events.clear();
        screens.messageKinds.clear();
        screens.onMissionEnd = [this] { StartNextMission(); };
        screen.shotPolicy = FireAtFirstContact;
    }

    // What the mission end does in a campaign: the game is reset, the briefing sets the next
    // mission up and the battle window starts it.
    void StartNextMission() {
        ResetGameState();
        SetMapSize(20, 20);
        GGameOver = 0;
        GResult = rsDefeat;
        GObjectives[1] = TObjectiveRec{};
        GObjectives[1].Kind = otConquerStations;
        GObjectives[1].MinorThreshold = 30;
        PutStation(1, 18, 18, 2);
        PlaceUnit(kShip, 43, 15, 15);
        PlaceUnit(60002, 43, 12, 12);
        GVREME = 0;
        StartBattle();
        eventsAfterNewStart = screen.events.size();
    }

    // The new mission stands at its first turn, its first ship selected, and nothing happened
    // after its start.
    void ExpectOnlyTheNewMission() {
        EXPECT_EQ(screens.missionEnds, 1);
        EXPECT_EQ(GVREME, 1);
        EXPECT_EQ(GGameOver, 0);
        EXPECT_EQ(OBJ[kShip].X, 15);
        EXPECT_EQ(OBJ[kShip].Moved, 0);
        EXPECT_EQ(GMARKobj, kShip);
        EXPECT_EQ(OBJ[kShip].Selected, 1);
        EXPECT_EQ(OBJ[60002].Selected, 0);
        EXPECT_EQ(GBlinkOn, 1);
        ASSERT_GT(eventsAfterNewStart, 0u);
        EXPECT_EQ(screen.events.size(), eventsAfterNewStart)
            << "after the new start: " << screen.events.back();
    }

    RecordingScreens screens{screen.events};
    std::size_t eventsAfterNewStart = 0;
};

TEST_F(MissionEndSignalTest, TheEndOfTheEnemyPhaseLosesAndNoFurtherTurnStarts) {
    GObjectives[1].Kind = otConquerStations;
    GObjectives[1].MinorThreshold = 5;
    PutStation(1, 18, 18, 2);
    PlaceUnit(kShip, 43, 3, 3).Moved = 1;
    GVREME = 5;
    GMARKobj = kShip;

    SelectNextUnmovedUnit();

    EXPECT_EQ(screens.endTurn, 5);
    EXPECT_EQ(screens.endResult, rsDefeat);
    EXPECT_EQ(screen.Count("banner END OF ENEMY PHASE"), 1);
    EXPECT_EQ(screens.messageKinds, std::vector<std::uint8_t>{1});  // the new mission's
    ExpectOnlyTheNewMission();
}

TEST_F(MissionEndSignalTest, AnArtilleryShotAtTheTurnStartWinsAndTheTurnStartStops) {
    GObjectives[1].Kind = otDestroyAll;
    GObjectives[1].MajorThreshold = 4;
    GObjectives[1].VictoryThreshold = 46;
    GObjectives[1].MinorThreshold = 58;
    PlaceUnit(kShip, 100, 5, 5);
    TUnitRec& ship = PlaceUnit(60002, 43, 10, 10);
    ship.ENERGY = 10;
    PutStation(1, 11, 10, 1);
    PlaceUnit(60201, 43, 6, 5).oklop = 1;
    GVREME = 2;

    BeginPlayerTurn();

    EXPECT_EQ(screens.endTurn, 3);
    EXPECT_EQ(screens.endResult, rsMajorVictory);
    EXPECT_EQ(screen.shotWaits, 1);
    // Only the old turn's message, before the gun acted, and the new mission's.
    EXPECT_EQ(screens.messageKinds, (std::vector<std::uint8_t>{1, 1}));
    ExpectOnlyTheNewMission();
}

TEST_F(MissionEndSignalTest, ACaptureWinsAndNoNextUnitIsSelected) {
    GObjectives[1].Kind = otConquerStations;
    GObjectives[1].MajorThreshold = 14;
    GObjectives[1].VictoryThreshold = 16;
    GObjectives[1].MinorThreshold = 18;
    PlaceUnit(kShip, 43, 6, 6);
    PutStation(1, 6, 6, 2);
    PlaceUnit(60002, 43, 9, 9);
    GVREME = 3;
    GMARKobj = kShip;

    OrderStand();

    EXPECT_EQ(screens.endTurn, 3);
    EXPECT_EQ(screens.endResult, rsMajorVictory);
    // The liberation message, then the new mission's turn start.
    EXPECT_EQ(screens.messageKinds, (std::vector<std::uint8_t>{101, 1}));
    ExpectOnlyTheNewMission();
}

}  // namespace
