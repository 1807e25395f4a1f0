// The checks that decide a mission, the mission end and the exit of escorted units, on small
// battles: one row per objective kind and telling turn.
#include "battle/mission_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/cell_drawing.h"
#include "battle_fixture.h"
#include "data/mission_setup.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "recording_screens.h"

namespace {

// A two-cell unit has a second record whose id is the first one's plus 100, as 60002 and 60102 in
// the escort tests. The low ids belong to the player, those from 60201 on to the computer.
constexpr std::uint16_t kPlayer = 60001;
constexpr std::uint16_t kComputer = 60201;

// The thresholds change meaning with the kind. For conquest, elimination and destroy-all they are
// the last turns for a grade and so rise: with 14, 16, 18 a win in turn 16 is a victory and one in
// turn 19 a defeat. For escort and defence they are the least counts and so fall: with 4, 3, 2
// three escorted units make a victory. EscortedCount and TargetStation are left to the tests,
// which write them into GObjectives[1].
TObjectiveRec Objective(std::uint8_t kind, std::uint8_t major, std::uint8_t victory,
                        std::uint8_t minor, std::uint8_t targetType = 0,
                        std::uint8_t targetCount = 0, std::uint8_t turnLimit = 0) {
    TObjectiveRec o;
    o.Kind = kind;
    o.MajorThreshold = major;
    o.VictoryThreshold = victory;
    o.MinorThreshold = minor;
    o.TargetType = targetType;
    o.TargetCount = targetCount;
    o.TurnLimit = turnLimit;
    return o;
}

class MissionCheckTest : public BattleFixture {
  protected:
    // Also the start of every row: one player and one computer destroyer in play, both having
    // acted, and a result from before that a check must keep unless it decides.
    void SetUp() override {
        BattleFixture::SetUp();
        SetGameScreens(&screens);
        // Cleared after the base set-up, so that event counts and the log belong to one row alone.
        screen.events.clear();
        screen.log.clear();
        // Marked as moved because the escort check waits for a complete turn at the limit; an
        // unmoved unit here would hold back the rows that expect a decision.
        PlaceUnit(kPlayer, 43, 3, 3).Moved = 1;
        PlaceUnit(kComputer, 43, 17, 17).Moved = 1;
        GResult = kEarlier;
        GGameOver = 0;
    }

    void Lose(std::uint8_t type, std::uint8_t side) {
        // The count goes up before the entry is written, so the list starts at index 1. Side 2 is
        // a computer loss, side 1 the player's own.
        ++GLossList.Count;
        GLossList.Entries[GLossList.Count] = {type, side};
    }

    // Off the map the way a destroyed unit is.
    static void Destroy(std::uint16_t id) {
        TUnitRec& u = OBJ[id];
        // The field gets back the ground kept under the unit. This has to come before the
        // coordinates are zeroed, as they are what finds the field. One field is restored, so a
        // two-cell unit would leave its second one behind.
        GM(u.X, u.Y) = u.POZADINA;
        u.X = u.Y = 0;
        u.Alive = 0;
    }

    // Alive, but not on the map (a bought unit not yet placed).
    static void LiftOffMap(std::uint16_t id) {
        // Alive stays as it was; the zero coordinates alone take the unit out of play.
        TUnitRec& u = OBJ[id];
        GM(u.X, u.Y) = u.POZADINA;
        u.X = u.Y = 0;
    }

    // Equal to a grade that some rows expect, so GResult alone cannot show whether a check
    // decided. GGameOver tells the two apart.
    static constexpr std::uint8_t kEarlier = rsVictory;
    // Writes into the fake screen's own event list, so that calls to both can be compared as one
    // sequence.
    RecordingScreens screens{screen.events};
};

struct GradeCase {
    const char* why;
    TObjectiveRec objective;
    std::uint16_t turn;
    // Runs after the objective and the turn are set, so it may still change GObjectives[1].
    std::function<void()> setUp;
    std::uint8_t gameOver;
    std::uint8_t result;
};

TEST_F(MissionCheckTest, TheCheckAfterEveryOrder) {
    // Owner 1 is the player and 2 the computer. Without a class given the station counts as a
    // major one.
    const auto noComputerMajor = [this] { PutStation(1, 10, 10, 1); };
    const auto computerMajor = [this] { PutStation(1, 10, 10, 2); };
    const auto sixOfType43 = [this] {
        for (int i = 0; i < 6; ++i) Lose(43, 2);
    };
    // Eight losses, but only five are computer units of type 43, one short of the target count of
    // 6.
    const auto fiveOfType43AndOthers = [this] {
        for (int i = 0; i < 5; ++i) Lose(43, 2);
        Lose(40, 2);
        Lose(43, 1);
        Lose(43, 1);
    };
    const auto escorted = [this](std::uint8_t n, bool escortLeft, std::uint8_t moved) {
        // Captures by copy, since the parameters are gone by the time the row runs its set-up.
        return [=, this] {
            GObjectives[1].EscortedCount = n;
            if (escortLeft) PlaceUnit(60002, 3, 5, 5).Moved = moved;
        };
    };
    // With the one escort alive but off the map, the mission is decided in turn 5, well before the
    // limit of 11, and the 2 already escorted reach the minor threshold.
    const auto escortOffMap = [this] {
        PlaceUnit(60002, 3, 5, 5);
        LiftOffMap(60002);
        GObjectives[1].EscortedCount = 2;
    };
    const auto noComputerUnit = [this] { Destroy(kComputer); };
    const auto computerOffMap = [this] { LiftOffMap(kComputer); };
    const auto none = [] {};
    const auto noPlayerUnit = [this] { Destroy(kPlayer); };

    const TObjectiveRec conquest = Objective(otConquerStations, 14, 16, 18);
    const TObjectiveRec eliminate = Objective(otEliminateUnits, 10, 14, 17, 43, 6);
    const TObjectiveRec escort = Objective(otEscortUnits, 4, 3, 2, 3, 0, 11);
    const TObjectiveRec destroyAll = Objective(otDestroyAll, 4, 46, 58);
    const TObjectiveRec defend = Objective(otDefendStations, 6, 5, 4, 0, 0, 14);

    const GradeCase cases[] = {
        {"conquest won by the major threshold", conquest, 14, noComputerMajor, 1, rsMajorVictory},
        {"conquest won by the victory threshold", conquest, 16, noComputerMajor, 1, rsVictory},
        {"conquest won by the minor threshold", conquest, 18, noComputerMajor, 1, rsMinorVictory},
        {"conquest won too late", conquest, 19, noComputerMajor, 1, rsDefeat},
        {"a computer major station is left", conquest, 14, computerMajor, 0, kEarlier},
        {"ordinary computer stations do not count", conquest, 14,
         [this] { PutStation(1, 10, 10, 2, scOrdinary); }, 1, rsMajorVictory},
        {"the sixth of the target type", eliminate, 14, sixOfType43, 1, rsVictory},
        {"other types and own losses do not count", eliminate, 14, fiveOfType43AndOthers, 0,
         kEarlier},
        {"the last escort left the map in turn 8 with 3 escorted", escort, 8, escorted(3, false, 1),
         1, rsVictory},
        {"the last turn complete with 1 escorted", escort, 11, escorted(1, true, 1), 1, rsDefeat},
        {"the last turn not yet complete", escort, 11, escorted(1, true, 0), 0, kEarlier},
        {"a turn past the limit counts as the last", escort, 12, escorted(4, true, 1), 1,
         rsMajorVictory},
        {"an escort off the map is not in play", escort, 5, escortOffMap, 1, rsMinorVictory},
        {"the last computer unit destroyed in turn 40", destroyAll, 40, noComputerUnit, 1,
         rsVictory},
        {"a computer unit off the map is not in play", destroyAll, 4, computerOffMap, 1,
         rsMajorVictory},
        {"a computer unit is left", destroyAll, 4, none, 0, kEarlier},
        {"defence is decided at the end of the turn only", defend, 14, none, 0, kEarlier},
        {"no player unit left", defend, 5, noPlayerUnit, 1, rsDefeat},
        {"no player unit left, but the grade of a won conquest stands", conquest, 14,
         [&, this] {
             noPlayerUnit();
             noComputerMajor();
         },
         1, rsMajorVictory},
    };
    for (const GradeCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh battle for the row, before the objective is written; units, stations and losses
        // of the row before would otherwise count in this one.
        SetUp();
        GObjectives[1] = c.objective;
        GVREME = c.turn;
        c.setUp();
        CheckMissionVictory();
        EXPECT_EQ(GGameOver, c.gameOver);
        EXPECT_EQ(GResult, c.result);
    }

    // An aborted mission passes through whatever else holds.
    SetUp();
    GObjectives[1] = conquest;
    GVREME = 14;
    noComputerMajor();
    // The board would give a major victory in turn 14. The abort set beforehand must survive,
    // while the game is still marked as over.
    GResult = rsAborted;
    CheckMissionVictory();
    EXPECT_EQ(GGameOver, 1);
    EXPECT_EQ(GResult, rsAborted);
}

// Here the limits decide: conquest and elimination still open at their minor threshold are lost,
// and defence, escort and destroy-all are graded at their last turn.
TEST_F(MissionCheckTest, TheCheckAtTheEndOfTheTurn) {
    const auto none = [] {};
    // Builds a row of player stations, each in its own column, and one computer major. With
    // majors(5, 2) stations 1 to 5 are majors at x 3 to 7, stations 6 and 7 ordinary at x 8 and 9,
    // and station 8 is the computer's at x 10. Five majors make a victory; counting the ordinary
    // ones would give 7 and a major victory.
    const auto majors = [this](int player, int playerOrdinary) {
        return [=, this] {
            int k = 0;
            const auto put = [&](int y, std::uint8_t owner, std::uint8_t cls) {
                ++k;
                PutStation(k, 2 + k, y, owner, cls);
            };
            for (int i = 0; i < player; ++i) put(10, 1, scMajor);
            for (int i = 0; i < playerOrdinary; ++i) put(10, 1, scOrdinary);
            put(12, 2, scMajor);
        };
    };
    const TObjectiveRec conquest = Objective(otConquerStations, 14, 16, 18);
    const TObjectiveRec eliminate = Objective(otEliminateUnits, 10, 14, 17, 43, 6);
    const TObjectiveRec defend = Objective(otDefendStations, 6, 5, 4, 0, 0, 14);
    const TObjectiveRec escort = Objective(otEscortUnits, 4, 3, 2, 3, 0, 11);
    const TObjectiveRec destroyAll = Objective(otDestroyAll, 4, 46, 58);

    const GradeCase cases[] = {
        {"no player unit left", defend, 3, [this] { Destroy(kPlayer); }, 1, rsDefeat},
        {"the only player unit waits off the map", defend, 3, [this] { LiftOffMap(kPlayer); }, 1,
         rsDefeat},
        {"conquest before its last turn", conquest, 17, none, 0, kEarlier},
        {"conquest at its last turn", conquest, 18, none, 1, rsDefeat},
        {"conquest past its last turn", conquest, 19, none, 1, rsDefeat},
        {"elimination at its last turn", eliminate, 17, none, 1, rsDefeat},
        {"defence holding 5 majors at the limit", defend, 14, majors(5, 2), 1, rsVictory},
        {"defence holding 6 majors at the limit", defend, 14, majors(6, 0), 1, rsMajorVictory},
        {"defence holding 3 majors and 2 ordinary stations", defend, 14, majors(3, 2), 1, rsDefeat},
        {"defence before the limit", defend, 13, majors(6, 0), 0, kEarlier},
        {"defence ends at the limit whatever the computer did", defend, 14,
         [&, this] {
             // The second pair of brackets runs the set-up that majors only builds. Four majors
             // just reach the minor threshold, and the computer unit that has not moved must not
             // delay the end.
             majors(4, 0)();
             OBJ[kComputer].Moved = 0;
         },
         1, rsMinorVictory},
        {"escort at the limit", escort, 11, [this] { GObjectives[1].EscortedCount = 2; }, 1,
         rsMinorVictory},
        {"destroy-all at the limit with enemies left", destroyAll, 58, none, 1, rsDefeat},
        {"destroy-all at the limit with none left", destroyAll, 58, [this] { Destroy(kComputer); },
         1, rsMinorVictory},
        {"destroy-all before the limit", destroyAll, 57, none, 0, kEarlier},
    };
    for (const GradeCase& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        GObjectives[1] = c.objective;
        GVREME = c.turn;
        c.setUp();
        CheckMissionAtEndOfTurn();
        EXPECT_EQ(GGameOver, c.gameOver);
        EXPECT_EQ(GResult, c.result);
    }
}

TEST_F(MissionCheckTest, TheMissionEndScoresClosesTheBattleAndShowsTheEndScreenOnce) {
    GObjectives[1] = Objective(otConquerStations, 14, 16, 18);
    GVREME = 16;
    GResult = rsVictory;
    // Starts at zero so that the score afterwards is exactly what the mission end added.
    GBOD = 0;
    GPlayerPP = 0;
    screen.log = {"a line"};
    const std::uint32_t before = MissionEndCount();
    bool signalledBeforeTheScreen = false;
    // The end screen can start the next mission before it returns, so the count must already be up
    // when it opens.
    screens.onMissionEnd = [&] { signalledBeforeTheScreen = MissionEndCount() == before + 1; };

    EndMission();

    EXPECT_EQ(screen.events, (std::vector<std::string>{"label PP:0", "clear log",
                                                       "close battle window", "mission end 2"}));
    EXPECT_EQ(GBOD, 300);  // the victory's end bonus, no turn to spare
    EXPECT_TRUE(screen.log.empty());
    EXPECT_TRUE(signalledBeforeTheScreen);
    EXPECT_EQ(MissionEndCount(), before + 1);
}

TEST_F(MissionCheckTest, NoMissionEndWhileTheProgramCloses) {
    SignalClosing();
    // Read after the closing signal, so that only a change made by EndMission itself would show.
    const std::uint32_t before = MissionEndCount();
    EndMission();
    EXPECT_EQ(MissionEndCount(), before);
    EXPECT_EQ(screens.missionEnds, 0);
    EXPECT_TRUE(screen.events.empty());
}

// The campaign's step at the mission end: finished after a defeat, an abort or the last
// mission; the won mission booked. A file error on the way shows the error box, finishes the
// campaign, and the mission end goes on.
TEST_F(MissionCheckTest, TheCampaignStepAtTheMissionEnd) {
    struct Case {
        const char* why;
        std::uint8_t result;
        std::uint16_t nextCode;
        bool nextFails, bookFails;
        std::uint8_t finished;
        // These tell whether the call was made, not whether it succeeded. A failed read of the
        // next mission does not keep the won one from being booked.
        bool asked, booked;
        bool error;
    };
    const Case cases[] = {
        {"defeat", rsDefeat, 5, false, false, 1, false, false, false},
        {"aborted", rsAborted, 5, false, false, 1, false, false, false},
        {"won with a mission to follow", rsVictory, 5, false, false, 0, true, true, false},
        {"won the last mission", rsMajorVictory, 0, false, false, 1, true, true, false},
        {"the next mission cannot be read", rsMinorVictory, 5, true, false, 1, true, true, true},
        {"the result cannot be booked", rsVictory, 5, false, true, 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        // New for the row, so an error box from an earlier row is not counted again.
        MessageRecorder messages;
        GGameMode = gmCampaign;
        GCampaign = TCampaignRec{};
        GCampaign.Code = 242;
        // The next mission is asked for with the following step, hence "step 4" below. A returned
        // code of 0 means there is none and finishes the campaign.
        GCampaign.Step = 3;
        GResult = c.result;
        // Both hooks refer to the current row and are set again for the next one.
        screens.nextCode = [&]() -> std::uint16_t {
            if (c.nextFails) RaiseIoError("File not found");
            return c.nextCode;
        };
        screens.onRecord = [&] {
            if (c.bookFails) RaiseIoError("Disk full");
        };
        // The screens object outlives the row and SetUp does not reset this counter, so the
        // difference is checked.
        const int endsBefore = screens.missionEnds;
        EndMission();
        EXPECT_EQ(GCampaign.Finished, c.finished);
        EXPECT_EQ(screen.Count("next code 242 step 4"), c.asked ? 1 : 0);
        EXPECT_EQ(screen.Count("record result"), c.booked ? 1 : 0);
        EXPECT_EQ(messages.Texts(MessageKind::Error).size(), c.error ? 1u : 0u);
        EXPECT_EQ(screens.missionEnds, endsBefore + 1);
    }

    // Outside a campaign nothing is booked.
    SetUp();
    GGameMode = gmMission;
    GResult = rsVictory;
    EndMission();
    EXPECT_EQ(screen.Count("next code"), 0);
    EXPECT_EQ(screen.Count("record result"), 0);
}

TEST_F(MissionCheckTest, WhatCountsAsAnEscortAtItsTarget) {
    struct Case {
        const char* why;
        // Only station 1 exists, so 0 stands for no target and 2 lies past the end of the table.
        std::uint8_t targetStation;
        std::uint16_t id;
        std::uint8_t type;
        bool expected;
    };
    const Case cases[] = {
        {"the escort type on the target station", 1, 60002, 3, true},
        {"another type", 1, 60002, 43, false},
        {"no target station", 0, 60002, 3, false},
        {"a target station beyond the table", 2, 60002, 3, false},
        {"a computer unit of the type", 1, 60202, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        PutStation(1, 10, 10, 1);
        GObjectives[1] = Objective(otEscortUnits, 4, 3, 2, 3, 0, 11);
        GObjectives[1].TargetStation = c.targetStation;
        PlaceUnit(c.id, c.type, 10, 10);
        EXPECT_EQ(IsEscortAtTarget(c.id), c.expected);
    }

    // Only the first field of a two-cell escort counts.
    SetUp();
    PutStation(1, 10, 10, 1);
    GObjectives[1] = Objective(otEscortUnits, 4, 3, 2, 53, 0, 11);
    GObjectives[1].TargetStation = 1;
    // The second field lies opposite to the heading: facing east from (11, 10) it covers (10, 10).
    // Neither the unit's id nor that of its second field may pass.
    PlaceUnit(60002, 53, 11, 10, hdEast);  // second field on the station
    EXPECT_FALSE(IsEscortAtTarget(60002));
    EXPECT_FALSE(IsEscortAtTarget(60102));
}

TEST_F(MissionCheckTest, AnEscortLeavesTheMapWithBothFieldsAndIsNoLoss) {
    PutStation(1, 10, 10, 1);
    // Read before the unit covers the station, to compare with what the exit puts back.
    const std::uint16_t station = GM(10, 10);
    GObjectives[1] = Objective(otEscortUnits, 4, 3, 2, 53, 0, 11);
    GObjectives[1].TargetStation = 1;
    PlaceUnit(60002, 53, 10, 10, hdSouthEast);  // second field (9, 9)
    UpdateTwoCellOverlays(60002, false);
    // A diagonal unit from (10, 10) to (9, 9) also overlaps the two corner fields beside it. At
    // least one must carry an overlay now, or the zero checks after the exit would prove nothing.
    ASSERT_NE(GpM(10, 9) + GpM(9, 10), 0);
    UpdateMiniMapCells(0, 0, 9, 9);
    // The minimap has 4 pixels to a field, so field 9 starts at 4 * 8 = 32, and the sample is
    // taken one pixel inside it.
    const QColor marked = screen.miniMap.image().pixelColor(4 * 8 + 1, 4 * 8 + 1);
    GPlayerPP = 100;

    ExitEscortedUnit(60002);

    for (std::uint16_t id : {60002, 60102}) {
        EXPECT_EQ(OBJ[id].X, 0);
        EXPECT_EQ(OBJ[id].Y, 0);
        EXPECT_EQ(OBJ[id].Alive, 0);
        EXPECT_EQ(OBJ[id].VID, 0);
    }
    EXPECT_EQ(GM(10, 10), station);
    EXPECT_EQ(GM(9, 9), 0);
    EXPECT_EQ(GpM(10, 9), 0);
    EXPECT_EQ(GpM(9, 10), 0);
    EXPECT_EQ(GObjectives[1].EscortedCount, 1);
    // 100 before the exit, so one escorted unit brings 200.
    EXPECT_EQ(GPlayerPP, 300);
    EXPECT_EQ(GLossList.Count, 0);
    // No disagreement between the map and the unit records may be left behind.
    EXPECT_EQ(FindMapUnitFaults(), std::vector<std::string>{});
    // The minimap shows the field it left empty again.
    EXPECT_NE(screen.miniMap.image().pixelColor(4 * 8 + 1, 4 * 8 + 1), marked);
}

}  // namespace
