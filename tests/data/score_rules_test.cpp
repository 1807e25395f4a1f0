/*
 * Checks the score arithmetic of missions and campaigns and the steps from a mission's end to the
 * next one. The functions under test read global state, so MissionWorth puts the stations,
 * objective 1 and enemy force value in place, and GBOD, GResult and GCampaign supply the rest.
 * Maximum scores feed the rank thresholds, and a rank follows from how many thresholds a score
 * reaches. The CampaignSteps tests look steps up in the scenario database, leave the mission end
 * and examine the state left behind.
 */
#include "data/score_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/scenario.h"
#include "platform/io_error.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A running mission with no stations and objective 1 of kind 1, worth w.
void MissionWorth(std::uint16_t w) {
    // Stations and objective 1 are cleared completely, so anything a test changes on top must be
    // set after this call.
    GStations = {};
    GObjectives[1] = {};
    GObjectives[1].Kind = otConquerStations;
    GEnemyForceValue = w;
}

TEST(MissionMaxScore, EnemyShareRoundsEveryHalfUpForEveryForceValue) {
    // The counter is wider than the 16-bit value: a 16-bit one would wrap after 65535 and the loop
    // would never end. Adding 500 before the division rounds halves up, so w = 500 gives (3500 +
    // 500) / 1000 = 4, plus the fixed 550.
    for (std::uint32_t w = 0; w <= 65535; ++w) {
        MissionWorth(static_cast<std::uint16_t>(w));
        ASSERT_EQ(ComputeMissionMaxScore(), (7 * w + 500) / 1000 + 550) << "w = " << w;
    }
}

TEST(MissionMaxScore, CountsOnlyOrdinaryStationsTheComputerHeldAtTheStart) {
    struct Case {
        const char* why;
        std::uint16_t w;
        std::uint8_t objectiveKind;
        std::vector<TStationRec> stations;
        std::uint16_t max;
        std::uint16_t forceAfter;
    };
    // The third value is the owner now and the fourth the owner at the start, with 2 for the
    // computer. The fourth decides: a force of 3400 gives 550 + 24, and two ordinary stations at 8
    // each make 590.
    const TStationRec computerOrdinary{1, 1, 1, 2, 0, scOrdinary, 0};  // taken since
    const TStationRec computerMajor{2, 2, 2, 2, 0, scMajor, 0};
    const TStationRec playerOrdinary{3, 3, 2, 1, 0, scOrdinary, 0};  // lost since
    const std::vector<Case> cases = {
        {"nothing", 0, otConquerStations, {}, 550, 0},
        {"3.5 rounds up", 500, otConquerStations, {}, 554, 500},
        {"10.5 rounds up", 1500, otConquerStations, {}, 561, 1500},
        {"17.5 rounds up", 2500, otConquerStations, {}, 568, 2500},
        {"two ordinary computer stations",
         3400,
         otConquerStations,
         {computerOrdinary, computerOrdinary, computerMajor, playerOrdinary},
         590,
         3400},
        {"destroy all counts no force and clears it", 3400, otDestroyAll, {}, 550, 0},
    };
    for (const Case& c : cases) {
        MissionWorth(c.w);
        GObjectives[1].Kind = c.objectiveKind;
        // Stations count from 1, so Count is raised before it serves as the index.
        for (const TStationRec& s : c.stations) GStations.Station[++GStations.Count] = s;
        EXPECT_EQ(ComputeMissionMaxScore(), c.max) << c.why;
        EXPECT_EQ(GEnemyForceValue, c.forceAfter) << c.why;
    }
}

TEST(MissionRank, ExtendedThresholdsEqualTheIntegerFormForEveryMax) {
    // The reference is m * k / 13 rounded to the nearest whole number: for m = 550 and k = 2, 84.6
    // becomes (2200 + 13) / 26 = 85. An exact half cannot occur, since 13 is odd.
    for (std::uint32_t m = 0; m <= 65535; ++m)
        for (std::uint32_t k = 1; k <= 12; ++k)
            ASSERT_EQ(MissionRankThreshold(static_cast<std::uint16_t>(m), static_cast<int>(k)),
                      (2 * m * k + 13) / 26)
                << "M = " << m << ", k = " << k;
}

TEST(MissionRank, ScoresAgainstTheThresholdsOfMax550And1000) {
    const std::vector<int> of550 = {42, 85, 127, 169, 212, 254, 296, 338, 381, 423, 465, 508};
    const std::vector<int> of1000 = {77, 154, 231, 308, 385, 462, 538, 615, 692, 769, 846, 923};
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(MissionRankThreshold(550, k), of550[k - 1]);
        EXPECT_EQ(MissionRankThreshold(1000, k), of1000[k - 1]);
    }
    // The rank is 28 less one for each threshold reached. 84 reaches only the first and gives 27,
    // 85 reaches two and gives 26; from 508 on all twelve are reached and it stays at 16.
    const std::vector<std::pair<std::uint16_t, int>> ranks = {
        {0, 28}, {41, 28}, {42, 27}, {84, 27}, {85, 26}, {507, 17}, {508, 16}, {65535, 16}};
    for (const auto& [score, rank] : ranks) {
        MissionWorth(0);
        GBOD = score;
        EXPECT_EQ(ComputeMissionRank(), rank) << "score " << score;
    }
}

TEST(CampaignRank, ThresholdsHalvesAndRanks) {
    EXPECT_EQ(CampaignRankThreshold(2200, 1), 79);
    EXPECT_EQ(CampaignRankThreshold(2200, 2), 157);
    EXPECT_EQ(CampaignRankThreshold(2200, 3), 236);
    EXPECT_EQ(CampaignRankThreshold(2200, 26), 2043);
    EXPECT_EQ(CampaignRankThreshold(2200, 27), 2121);
    // Exact halves as the extended products fall.
    EXPECT_EQ(CampaignRankThreshold(10, 21), 7);
    // The quotient is t * k / 28: here 42 / 28 = 1.5 rises to 2, while 210 / 28 = 7.5 above falls
    // to 7. Rounding halves up or to even gives 8 there, so either rule would change thresholds.
    EXPECT_EQ(CampaignRankThreshold(2, 21), 2);
    EXPECT_EQ(CampaignRankThreshold(1106, 1), 40);
    EXPECT_EQ(CampaignRankThreshold(1102, 21), 826);

    struct Case {
        const char* why;
        std::vector<TCampaignMissionRec> missions;
        std::uint16_t score;
        int rank;
    };
    // 2200 in two won missions; a mission without result adds nothing to T.
    const std::vector<TCampaignMissionRec> won = {{2, 500, 1200}, {0, 0, 5000}, {1, 300, 1000}};
    // The two won missions give 1200 + 1000 = 2200, hence 79 for the first threshold and 2121 for
    // the last. With a total of 0 the thresholds would be 0 too and any score would reach them, so
    // the lowest rank there is a case of its own.
    const std::vector<Case> cases = {
        {"below Q(1)", won, 78, 28},
        {"at Q(1)", won, 79, 27},
        {"at Q(27)", won, 2121, 1},
        {"far above", won, 65535, 1},
        {"no mission won: nothing to measure, the lowest rank", {{0, 0, 900}}, 500, 28},
    };
    for (const Case& c : cases) {
        GCampaign = {};
        for (std::size_t i = 0; i < c.missions.size(); ++i)
            GCampaign.Missions[static_cast<long>(i) + 1] = c.missions[i];
        GCampaign.Score = c.score;
        EXPECT_EQ(ComputeCampaignRank(), c.rank) << c.why;
    }
}

// Campaign steps against the delivered scenario database.
class CampaignSteps : public ::testing::Test {
  protected:
    void SetUp() override { GBaseDir = CALDERYN_GAME_DIR; }
};

TEST_F(CampaignSteps, FromMissionEndToTheNextStep) {
    // Campaign 240 plays 80, 192, 10, 82, 50, 112, ..., 120, 140; no record has code 50.
    struct Case {
        // finished is checked after the booking, next after leaving the mission end. The fields
        // from nextStep on are compared only when next is true.
        const char* why;
        std::uint8_t step;
        std::uint8_t result;
        std::int32_t pp;
        bool finished;
        bool next;
        std::uint8_t nextStep;
        std::uint8_t nextCode;
        std::uint16_t carried;
        std::uint8_t entryResult;  // Missions[step].Result afterwards
    };
    const std::vector<Case> cases = {
        {"a successor", 1, rsVictory, 1234, false, true, 2, 192, 1234, rsVictory},
        {"step 5 has no record: on to step 6", 4, rsMajorVictory, -250, false, true, 6, 112, 0,
         rsMajorVictory},
        {"the last mission", 12, rsMinorVictory, 300, true, false, 0, 0, 0, 0},
        {"a defeat ends it", 2, rsDefeat, 300, true, false, 0, 0, 0, 0},
        {"an abort ends it", 2, rsAborted, 300, true, false, 0, 0, 0, 0},
        {"step 16 has no step after it", 16, rsVictory, 300, true, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GGameMode = gmCampaign;
        ResetGameState();
        ResetCampaignState();
        GGameMode = gmCampaign;
        GCampaign.Code = 240;
        GCampaign.Name = "United Planets Campaign";
        GCampaign.Step = c.step;
        GCampaign.Score = 1000;
        GResult = c.result;
        GPlayerPP = c.pp;
        GBOD = 400;
        MissionWorth(0);
        // The mission end's booking, as the battle engine does it.
        if (GResult == rsDefeat || GResult == rsAborted)
            GCampaign.Finished = 1;
        else
            GetNextCampaignMissionCode(240, static_cast<std::uint8_t>(c.step + 1));
        const bool won = c.result >= rsMinorVictory && c.result <= rsMajorVictory;
        if (won) RecordCampaignMissionResult();
        EXPECT_EQ(GCampaign.Finished == 1, c.finished) << c.why;
        if (won && c.step <= kCampaignMissions) {
            EXPECT_EQ(GCampaign.Score, 1400) << c.why;
            EXPECT_EQ(GCampaign.Missions[c.step].Score, 400) << c.why;
            EXPECT_EQ(GCampaign.Missions[c.step].MaxScore, 550) << c.why;
            EXPECT_EQ(GCampaign.Missions[c.step].Result, c.result) << c.why;
        }

        // The score checks come before this call, because it clears GCampaign when no mission
        // follows. A negative balance is not carried over: -250 becomes 0.
        const TMissionEndExit exit = LeaveMissionEndState();
        EXPECT_TRUE(exit.Error.empty()) << c.why;
        EXPECT_EQ(exit.NextMission, c.next) << c.why;
        if (c.next) {
            EXPECT_EQ(GGameMode, gmCampaign) << c.why;
            EXPECT_EQ(GCampaign.Step, c.nextStep) << c.why;
            EXPECT_EQ(GScenarioCode, c.nextCode) << c.why;
            EXPECT_EQ(GCampaign.CarriedPP, c.carried) << c.why;
            EXPECT_EQ(GCampaign.Missions[c.step].Result, c.entryResult) << c.why;
            EXPECT_EQ(GMessageKind, 55) << c.why;
            EXPECT_EQ(exit.NextMissionName,
                      ReadScenarioFileRecord(FindScenarioByCode(c.nextCode)).Name)
                << c.why;
        } else {
            // Back to the menu with the campaign record cleared; a lost one falls to mode 2.
            EXPECT_EQ(GCampaign, TCampaignRec{}) << c.why;
            EXPECT_EQ(GGameMode, won ? gmCampaign : gmMission) << c.why;
        }
    }
}

TEST_F(CampaignSteps, SkippedStepNamesTheMissionThatFollows) {
    // The returned Step can be larger than the one asked for, so it must be used together with
    // Code. A Code of 0 means that no mission follows.
    const TNextCampaignMission next = FindNextCampaignMission(240, 5);
    EXPECT_EQ(next.Code, 112);
    EXPECT_EQ(next.Step, 6);
    EXPECT_EQ(next.Name, "Stealth Offense");
    EXPECT_EQ(FindNextCampaignMission(240, 13).Code, 0);  // the list's 0
    EXPECT_EQ(FindNextCampaignMission(240, 17).Code, 0);
    EXPECT_EQ(FindNextCampaignMission(99, 1).Code, 0);  // no such campaign
}

TEST_F(CampaignSteps, AMissingDatabaseEndsTheCampaignToTheMenu) {
    const ScratchFolder empty;
    GBaseDir = empty.Root().string();
    GGameMode = gmCampaign;
    GCampaign.Code = 240;
    GCampaign.Step = 1;
    GResult = rsVictory;
    EXPECT_THROW(GetNextCampaignMissionCode(240, 2), IoError);
    // The lookup above throws for the missing file, but here the failure comes back as text in
    // Error, and the campaign is dropped although the mission was won.
    const TMissionEndExit exit = LeaveMissionEndState();
    EXPECT_FALSE(exit.Error.empty());
    EXPECT_FALSE(exit.NextMission);
    EXPECT_EQ(GGameMode, gmMission);
    EXPECT_EQ(GCampaign, TCampaignRec{});
}

}  // namespace
