/*
 * Checks what the two resets clear and what they leave, and how nations and unit ids are
 * classified. The state under test is global, so a test writes the globals, calls one function and
 * reads them back. The reset tests first fill the state with recognisable non-zero values, run one
 * reset, then compare against two shared lists of expectations, one for what must be cleared and
 * one for what must survive. That order matters: a reset run on state that is already clean would
 * pass without proving anything.
 */
#include "data/game_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/contacts.h"
#include "battle/engine_signals.h"
#include "battle/paths.h"
#include "battle/radar.h"
#include "data/map.h"
#include "data/scenario.h"
#include "data/unit_creation.h"
#include "opponent/groups.h"

namespace {

// Globals outlive a test, so the fixture runs both resets before each one; neither alone covers
// what the other clears.
class GameState : public ::testing::Test {
  protected:
    void SetUp() override {
        // The mode has to be set before the game reset, which reads it: in gmCampaign the player's
        // nation would be kept from the test before.
        GGameMode = gmMission;
        ResetGameState();
        ResetCampaignState();
    }
};

// The rows sit on both sides of each boundary. First cells count up to slot 89 (60000 + 89),
// second cells up to slot 99 (60100 + 99), so the two ranges differ in length and cannot be tested
// with one common limit.
TEST_F(GameState, PlayerUnitIdsAreTheBattlesFirstAndSecondCells) {
    struct Case {
        std::uint16_t id;
        bool player;
        const char* why;
    };
    const Case cases[] = {
        {0, false, "no unit"},
        {60000, false, "the base itself"},
        {60001, true, "first player slot"},
        {60089, true, "last slot handed out"},
        {60090, false, "slots 90..100 count apart"},
        {60100, false, "slot 100"},
        {60101, true, "second cell of slot 1"},
        {60199, true, "second cell of slot 99"},
        {60200, false, "second cell of slot 100"},
        {60201, false, "first computer slot"},
        {60400, false, "last computer second cell"},
        {65535, false, "beyond every id"},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlayerUnitId(c.id), c.player) << c.id << ": " << c.why;
}

// Only nation 11 moves, and only while 2 and 11 are the two nations of the running game, in either
// order. A defaultSide of 0 in the ordinary rows shows that the side comes from the table; the
// default is returned just for nations outside 1..12.
TEST_F(GameState, AllianceSidesAndTheReichSovietException) {
    struct Case {
        std::uint8_t player, enemy, nation, defaultSide, side;
        const char* why;
    };
    const Case cases[] = {
        {2, 11, 11, 0, 1, "Soviets change sides against the Reich"},
        {2, 11, 2, 0, 2, "the Reich keeps side 2"},
        {11, 2, 11, 0, 1, "the same pairing the other way round"},
        {11, 2, 2, 0, 2, "the same pairing the other way round"},
        {2, 11, 1, 0, 1, "other nations keep their side"},
        {2, 11, 3, 0, 1, "other nations keep their side"},
        {1, 11, 11, 0, 2, "Soviets against anyone else"},
        {2, 4, 11, 0, 2, "Soviets not in the running game"},
        {11, 11, 11, 0, 2, "not the pair"},
        {0, 0, 11, 0, 2, "no running game"},
        {2, 11, 0, 7, 7, "nation 0 gives the default"},
        {2, 11, 13, 3, 3, "a nation above 12 gives the default"},
    };
    for (const Case& c : cases) {
        GPlayerNation = c.player;
        GEnemyNation = c.enemy;
        EXPECT_EQ(GetNationAlliance(c.nation, c.defaultSide), c.side) << c.why;
    }
}

// The table is read from index 1. A name or code used twice would collapse in its set and leave
// fewer than 12 entries.
TEST_F(GameState, NationsTableHoldsTwelveDistinctNationsSixASide) {
    std::set<std::string_view> names;
    std::set<std::string_view> codes;
    int sideOne = 0;
    for (int n = 1; n <= kNationCount; ++n) {
        const TNationRec& nation = GNations[n];
        EXPECT_FALSE(nation.Name.empty()) << n;
        EXPECT_EQ(nation.NameFileCode.size(), 3u) << n;
        // Six on side 1 implies six on side 2 only if no other value occurs, so this is asserted
        // before counting.
        ASSERT_TRUE(nation.Side == 1 || nation.Side == 2) << n;
        if (nation.Side == 1) ++sideOne;
        names.insert(nation.Name);
        codes.insert(nation.NameFileCode);
    }
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(codes.size(), 12u);
    EXPECT_EQ(sideOne, 6);
}

// The name is an output argument that stays as it was for 0 and for 13, the first number past the
// table. Callers therefore have to give it a value beforehand if the nation may be out of range.
TEST_F(GameState, NationNameLeavesTheVariableAloneOutsideTheTable) {
    std::string name = "keep";
    GetNationName(0, name);
    EXPECT_EQ(name, "keep");
    GetNationName(13, name);
    EXPECT_EQ(name, "keep");
    GetNationName(7, name);
    EXPECT_EQ(name, "Stella d` Italia");
    GetNationName(12, name);
    EXPECT_EQ(name, "South American Star Union");
}

// Puts a value into everything either reset touches, and into what neither touches.
void DirtyTheState() {
    // A sample of the records is enough, because the check afterwards reads all of OBJ.
    for (long id = kFirstUnitId; id <= kLastUnitId; id += 57) {
        OBJ[id].X = 5;
        OBJ[id].IME = "Vigilant";
        OBJ[id].POZADINA = 4712;
        OBJ[id].ENERGY = 30;
        OBJ[id].Alive = 1;
    }
    // Marks the last record explicitly, so a clearing loop that ends one record early is noticed.
    OBJ[kLastUnitId].BMP = 9;
    GDifficulty = dfAdmiral;
    GPlayerNation = 4;
    GEnemyNation = 3;
    GPlayerPP = -250;
    GComputerPP = 1200;
    GVREME = 17;
    GBOD = 65000;
    GResult = rsVictory;
    GGameOver = 1;
    GMessageKind = 9;
    GInputMode = imFire;
    GGroupMode = grMoving;
    GScenarioNo = 23;
    GScenarioCode = 120;
    GMapNo = 71;
    GBaseDir = "/games/calderyn";
    GMapWidth = 40;
    GMapHeight = 30;
    GViewX = 12;
    GViewY = 8;
    GMARKobj = 60003;
    GHoverUnit = 60205;
    GNOBROD = 12;
    GComputerUnitCount = 30;
    GNOAVION = 2;
    GGroupCount = 7;
    GZoneCount = 9;
    GStationNameCount = 4;
    GEnemyPhase = 1;
    GEnemyForceValue = 9000;
    GMissionPrepared = 1;
    GJustLoaded = 1;
    GRadarShown = 1;
    GRubberBand = 1;
    GGroupList[0] = 2;
    GGroupList[49] = 60011;
    GDeployMode = 1;
    GDeployLeft = 3;
    GDeployUnit = 60004;
    GMiniCell = 4;
    // The counts are deliberately smaller than the positions written below: with Count at 2, entry
    // 25 lies outside the used part. A reset that cleared only the used entries, or just the
    // count, would leave it behind.
    GStations.Count = 2;
    GStations.Station[25] = {10, 11, 1, 2, 5, scMajor, 1};
    GLossList.Count = 1;
    GLossList.Entries[101] = {53, 2};
    GLastSeenList.Count = 1;
    GLastSeenList.Entries[29] = {3, 4, 12};
    GCampaign.Number = 41;
    GCampaign.Code = 244;
    GCampaign.Name = "United Planets Campaign";
    GCampaign.CarriedPP = 800;
    GCampaign.Score = 3000;
    GCampaign.Step = 3;
    GCampaign.Missions[16] = {rsMajorVictory, 400, 500};
    GCampaign.Finished = 1;
    GCampaign.Reserved36 = 36;
}

// Leaves out GPlayerNation, whose outcome depends on the mode and is checked by the callers. The
// record loop uses ASSERT, so the first dirty record ends this function instead of reporting
// hundreds of failures; the calling test still carries on.
void ExpectGameResetDone() {
    for (const TUnitRec& unit : OBJ) {
        ASSERT_EQ(unit.X, 0);
        ASSERT_TRUE(unit.IME.empty());
        ASSERT_EQ(unit.POZADINA, 0);
        ASSERT_EQ(unit.ENERGY, 0);
        ASSERT_EQ(unit.Alive, 0);
        ASSERT_EQ(unit.BMP, 0);
    }
    EXPECT_EQ(GEnemyNation, 0);
    EXPECT_EQ(GVREME, 0);
    EXPECT_EQ(GBOD, 0);
    EXPECT_EQ(GMessageKind, 0);
    EXPECT_EQ(GInputMode, imNone);
    EXPECT_EQ(GGroupMode, grNone);
    EXPECT_EQ(GScenarioNo, 0);
    EXPECT_EQ(GScenarioCode, 0);
    EXPECT_EQ(GMapNo, 0);
    // The map size returns to 96 x 96, not to zero.
    EXPECT_EQ(GMapWidth, 96);
    EXPECT_EQ(GMapHeight, 96);
    EXPECT_EQ(GViewX, 0);
    EXPECT_EQ(GViewY, 0);
    EXPECT_EQ(GMARKobj, 0);
    EXPECT_EQ(GHoverUnit, 0);
    EXPECT_EQ(GNOBROD, 0);
    EXPECT_EQ(GComputerUnitCount, 0);
    EXPECT_EQ(GNOAVION, 0);
    EXPECT_EQ(GGroupCount, 0);
    EXPECT_EQ(GZoneCount, 0);
    EXPECT_EQ(GStationNameCount, 0);
    EXPECT_EQ(GEnemyForceValue, 0);
    EXPECT_EQ(GMissionPrepared, 0);
    EXPECT_EQ(GJustLoaded, 0);
    EXPECT_EQ(GRadarShown, 0);
    EXPECT_EQ(GRubberBand, 0);
    EXPECT_EQ(GGroupList[0], 0);
    EXPECT_EQ(GGroupList[49], 0);
    EXPECT_EQ(GDeployMode, 0);
    EXPECT_EQ(GDeployLeft, 0);
    EXPECT_EQ(GDeployUnit, 0);
    EXPECT_EQ(GMiniCell, 0);
    EXPECT_EQ(GStations.Count, 0);
    EXPECT_EQ(GStations.Station[25].X, 0);
    EXPECT_EQ(GStations.Station[25].Class, 0);
    EXPECT_EQ(GLossList.Count, 0);
    EXPECT_EQ(GLossList.Entries[101].UnitType, 0);
    EXPECT_EQ(GLastSeenList.Count, 0);
    EXPECT_EQ(GLastSeenList.Entries[29].SavedObject, 0);
}

// What the game reset leaves for the campaign and the rest of the program.
void ExpectKeptByGameReset() {
    // These are the values DirtyTheState wrote, so this check is meaningful only after that
    // function has run.
    EXPECT_EQ(GDifficulty, dfAdmiral);
    EXPECT_EQ(GPlayerPP, -250);
    EXPECT_EQ(GComputerPP, 1200);
    EXPECT_EQ(GResult, rsVictory);
    EXPECT_EQ(GGameOver, 1);
    EXPECT_EQ(GEnemyPhase, 1);
    EXPECT_EQ(GBaseDir, "/games/calderyn");
    EXPECT_EQ(GCampaign.Name, "United Planets Campaign");
    EXPECT_EQ(GCampaign.Missions[16].Score, 400);
    EXPECT_EQ(GCampaign.Step, 3);
}

TEST_F(GameState, GameResetInACampaignKeepsThePlayersNation) {
    DirtyTheState();
    GGameMode = gmCampaign;
    ResetGameState();
    EXPECT_EQ(GPlayerNation, 4);
    EXPECT_EQ(GGameMode, gmCampaign);
    ExpectGameResetDone();
    ExpectKeptByGameReset();
}

TEST_F(GameState, GameResetInOtherModesClearsThePlayersNation) {
    for (std::uint8_t mode :
         {std::uint8_t{0}, std::uint8_t{gmDeathMatch}, std::uint8_t{gmMission}}) {
        // Filled again on each pass, since the reset of the previous pass has already cleared the
        // state.
        DirtyTheState();
        GGameMode = mode;
        ResetGameState();
        // The cast makes the mode print as a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(GPlayerNation, 0) << int(mode);
        EXPECT_EQ(GGameMode, mode);
        ExpectGameResetDone();
        ExpectKeptByGameReset();
    }
}

// The battle engine's working lists live in its own modules; a new game must not inherit the
// last mission's contacts, hunt list or contact stop. The campaign reset is not a new game and
// leaves them alone.
TEST_F(GameState, GameResetClearsTheBattleEnginesWorkingLists) {
    const auto dirty = [] {
        AODSTREL[0] = 2;
        AODSTREL[20] = 60205;
        AGONIC[0] = 1;
        AGONIC[30] = 60233;
        GContactStop = 1;
    };
    dirty();
    ResetGameState();
    for (std::uint16_t id : AODSTREL) EXPECT_EQ(id, 0);
    for (std::uint16_t id : AGONIC) EXPECT_EQ(id, 0);
    EXPECT_EQ(GContactStop, 0);

    // The lists are filled a second time because the game reset has just emptied them; otherwise
    // nothing would show that the campaign reset left them alone.
    dirty();
    ResetCampaignState();
    EXPECT_EQ(AODSTREL[20], 60205);
    EXPECT_EQ(AGONIC[30], 60233);
    EXPECT_EQ(GContactStop, 1);
}

// The map layers, the computer groups and the objectives live in their own modules; the new-game
// reset must still clear them, the layers on all 100 x 100 fields whatever the map size.
TEST_F(GameState, GameResetClearsMapLayersGroupsAndObjectives) {
    // With a 40 x 30 map, fields (100, 100) and (97, 3) lie outside the current size and also
    // outside the default 96 x 96. A reset looping over either size would miss them.
    GMapWidth = 40;
    GMapHeight = 30;
    GM(1, 1) = 4712;
    GM(100, 100) = 60005;
    GpM(97, 3) = 203;
    GGroups[1].Number = 7;
    GGroups[1].SectorKind = 'A';
    GGroups[20].Zone = 6;
    GGroups[20].Sector = 3;
    GGroups[20].MemberCount = 2;
    GGroups[20].BRODOVI[4] = 60230;
    GObjectives[1].Kind = otConquerStations;
    GObjectives[2].TurnLimit = 9;

    ResetGameState();

    // Counts the non-zero words of both layers, so a failure gives one number instead of up to
    // 20000 messages.
    int words = 0;
    for (int x = 1; x <= 100; ++x) {
        for (int y = 1; y <= 100; ++y) words += (GM(x, y) != 0) + (GpM(x, y) != 0);
    }
    EXPECT_EQ(words, 0);
    for (int g = 1; g <= kMaxGroups; ++g) {
        // The group number goes back to the group's own index, not to 0, and the sector kind to a
        // blank; clearing the records to zero bytes would fail here.
        EXPECT_EQ(GGroups[g].Number, g);
        EXPECT_EQ(GGroups[g].SectorKind, ' ') << g;
        EXPECT_EQ(GGroups[g].Zone, 0) << g;
        EXPECT_EQ(GGroups[g].Sector, 0) << g;
        EXPECT_EQ(GGroups[g].MemberCount, 0) << g;
        for (std::uint16_t id : GGroups[g].BRODOVI) EXPECT_EQ(id, 0) << g;
    }
    EXPECT_EQ(GObjectives[1], TObjectiveRec{});
    EXPECT_EQ(GObjectives[2], TObjectiveRec{});
}

// Unlike the game reset, this one clears the player's nation even in gmCampaign. Difficulty and
// result return to named starting values, dfCaptain and rsDefeat.
TEST_F(GameState, CampaignResetClearsTheCampaignAndItsCarriedValues) {
    DirtyTheState();
    GGameMode = gmCampaign;
    ResetCampaignState();
    EXPECT_EQ(GDifficulty, dfCaptain);
    EXPECT_EQ(GPlayerPP, 0);
    EXPECT_EQ(GBOD, 0);
    EXPECT_EQ(GComputerPP, 0);
    EXPECT_EQ(GResult, rsDefeat);
    EXPECT_EQ(GPlayerNation, 0);
    EXPECT_EQ(GCampaign.Number, 0);
    EXPECT_EQ(GCampaign.Code, 0);
    EXPECT_TRUE(GCampaign.Name.empty());
    EXPECT_EQ(GCampaign.CarriedPP, 0);
    EXPECT_EQ(GCampaign.Score, 0);
    EXPECT_EQ(GCampaign.Step, 0);
    EXPECT_EQ(GCampaign.Finished, 0);
    EXPECT_EQ(GCampaign.Reserved36, 0);
    for (const TCampaignMissionRec& mission : GCampaign.Missions) {
        EXPECT_EQ(mission.Result, 0);
        EXPECT_EQ(mission.Score, 0);
        EXPECT_EQ(mission.MaxScore, 0);
    }
    // The running mission is the game reset's business.
    EXPECT_EQ(GEnemyNation, 3);
    // Still the values from DirtyTheState: the campaign reset must not disturb a running mission.
    EXPECT_EQ(GVREME, 17);
    EXPECT_EQ(GNOBROD, 12);
    EXPECT_EQ(GGameMode, gmCampaign);
}

}  // namespace
