// Every delivered scenario played headless at CAPTAIN from its first turn to its end: a
// scripted player lets every unit stand and fires whenever the game waits for a shot, against a
// computer that does nothing in its phase. Each mission ends once, by its objective or its
// time limit, with the result the objective gives for the position it ends in, and the map
// agrees with the unit records after every order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/orders.h"
#include "battle/turns.h"
#include "battle_fixture.h"
#include "data/map_file.h"
#include "data/mission_setup.h"
#include "recording_screens.h"
#include "scripted_player.h"

namespace {

// Enough orders for the longest mission with a full fleet.
constexpr int kMaxOrders = 40000;

bool InPlay(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    return u.Alive == 1 && u.X >= 1 && u.Y >= 1;
}

int PlayerUnitsInPlay(int type = -1) {
    int n = 0;
    for (int slot = 1; slot <= GNOBROD && slot <= kMaxPlayerSlot; ++slot) {
        const auto id = static_cast<std::uint16_t>(PlayerIdBase + slot);
        if (InPlay(id) && (type < 0 || OBJ[id].TIP == type)) ++n;
    }
    return n;
}

int ComputerUnitsInPlay() {
    int n = 0;
    for (int slot = 1; slot <= GComputerUnitCount; ++slot)
        if (InPlay(static_cast<std::uint16_t>(ComputerIdBase + slot))) ++n;
    return n;
}

int StationsOf(std::uint8_t owner) {
    int n = 0;
    for (int k = 1; k <= GStations.Count; ++k)
        if (GStations.Station[k].Owner == owner && GStations.Station[k].Class == scMajor) ++n;
    return n;
}

int ComputerLossesOf(std::uint8_t type) {
    int n = 0;
    for (int i = 1; i <= GLossList.Count; ++i)
        if (GLossList.Entries[i].Side == 2 && GLossList.Entries[i].UnitType == type) ++n;
    return n;
}

std::uint8_t GradeByTurn(const TObjectiveRec& o, int turn) {
    if (turn <= o.MajorThreshold) return rsMajorVictory;
    if (turn <= o.VictoryThreshold) return rsVictory;
    if (turn <= o.MinorThreshold) return rsMinorVictory;
    return rsDefeat;
}

std::uint8_t GradeByCount(const TObjectiveRec& o, int n) {
    if (n >= o.MajorThreshold) return rsMajorVictory;
    if (n >= o.VictoryThreshold) return rsVictory;
    if (n >= o.MinorThreshold) return rsMinorVictory;
    return rsDefeat;
}

// How the objective reads the position the mission ended in: the result, and the turn it must
// have ended in when it ended by its time limit (0: any turn).
struct Verdict {
    std::uint8_t result;
    int turn;
};

Verdict ExpectedEnd(const TObjectiveRec& o, int turn) {
    const auto last = [](int limit) { return limit < 1 ? 1 : limit; };
    if (PlayerUnitsInPlay() == 0) return {rsDefeat, 0};
    switch (o.Kind) {
        case otConquerStations:
            if (StationsOf(2) == 0) return {GradeByTurn(o, turn), 0};
            return {rsDefeat, last(o.MinorThreshold)};
        case otDefendStations:
            return {GradeByCount(o, StationsOf(1)), last(o.TurnLimit)};
        case otEliminateUnits:
            if (ComputerLossesOf(o.TargetType) >= o.TargetCount) return {GradeByTurn(o, turn), 0};
            return {rsDefeat, last(o.MinorThreshold)};
        case otEscortUnits:
            if (PlayerUnitsInPlay(o.TargetType) == 0) return {GradeByCount(o, o.EscortedCount), 0};
            return {GradeByCount(o, o.EscortedCount), last(o.TurnLimit)};
        case otDestroyAll:
            if (ComputerUnitsInPlay() == 0) return {GradeByTurn(o, turn), 0};
            return {rsDefeat, last(o.MinorThreshold)};
        default:
            ADD_FAILURE() << "objective kind " << int(o.Kind) << " has no end of its own";
            return {rsDefeat, 0};
    }
}

class ScenarioPlay : public BattleFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetGameScreens(&screens);
        screen.shotPolicy = FireAtFirstContact;
    }

    RecordingScreens screens{screen.events};
};

TEST_P(ScenarioPlay, StandingAndFiringEndsByTheObjectiveOrTheTimeLimit) {
    const std::vector<TScenarioRec> records = ReadScenarioFile();
    const int n = GetParam();
    ASSERT_LE(n, static_cast<int>(records.size()));
    const TScenarioRec& record = records[n - 1];
    SCOPED_TRACE(record.Name);

    // As the briefing sets a mission up: a campaign starts with its first mission.
    GGameMode = record.Kind;
    GDifficulty = dfCaptain;
    GCampaign = TCampaignRec{};
    std::uint16_t number = record.Number;
    if (record.Kind == gmCampaign) {
        number = FindScenarioByCode(record.CampaignCodes[1]);
        ASSERT_NE(number, 0) << "the campaign's first mission";
        GCampaign.Code = record.Code;
        GCampaign.Step = 1;
    }
    SetUpScenarioMission(static_cast<std::uint8_t>(number));
    LoadTerrainTiles(GTerrainSet);
    GGameOver = 0;
    GResult = rsDefeat;
    GVREME = 0;
    ASSERT_EQ(FindMapUnitFaults(), std::vector<std::string>{});

    StartBattle();
    int orders = 0;
    while (screens.missionEnds == 0) {
        ASSERT_LT(++orders, kMaxOrders) << "turn " << GVREME;
        const std::uint16_t id = GMARKobj;
        const bool canAct = id > PlayerIdBase && id <= PlayerIdBase + kMaxPlayerSlot &&
                            InPlay(id) && OBJ[id].Moved == 0;
        if (canAct)
            OrderStand();
        else
            SelectNextUnmovedUnit();  // as a click on an empty field does
        const std::vector<std::string> faults = FindMapUnitFaults();
        ASSERT_TRUE(faults.empty()) << "turn " << GVREME << ": " << faults.front();
    }

    EXPECT_EQ(screens.missionEnds, 1);
    EXPECT_EQ(GVREME, screens.endTurn) << "a turn ran after the mission end";
    const Verdict expected = ExpectedEnd(GObjectives[1], screens.endTurn);
    EXPECT_EQ(screens.endResult, expected.result) << "ended in turn " << screens.endTurn;
    if (expected.turn != 0) {
        EXPECT_EQ(screens.endTurn, expected.turn);
    }
    if (record.Kind == gmCampaign) {
        EXPECT_EQ(GCampaign.Finished, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Delivered, ScenarioPlay, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Record" + std::to_string(info.param);
                         });

}  // namespace
