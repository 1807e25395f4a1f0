// Stations changing hands, the computer's garrisons and the cells for placing bought air and
// land units, on small battles.
#include "battle/capture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle_fixture.h"
#include "opponent/groups.h"
#include "platform/dialogs.h"
#include "recording_screens.h"

namespace {

// The second field of a two-field unit has a record of its own at id + 100, so 60001 goes with
// 60101 and 60201 with 60301. New ids in a test have to keep clear of those pairs.
constexpr std::uint16_t kPlayer = 60001;
constexpr std::uint16_t kComputer = 60201;

// Tests put a unit and a station on the same field, call the check directly and read back the
// station's Owner, the map object and the recorded message kinds. Owner 1 is the player and 2 the
// computer.
class CaptureTest : public BattleFixture {
  protected:
    // Also the start of every row of a table.
    void SetUp() override {
        BattleFixture::SetUp();
        SetGameScreens(&screens);
        // The recorder lives as long as the test object, while SetUp runs again for each table
        // row. Without the clear, a kind recorded by one row would still be in the list the next
        // row compares.
        screens.messageKinds.clear();
        // With an elimination objective a capture leaves the units' STANJE alone, as the garrison
        // table checks. Tests about conquest or defence have to set their own Kind after SetUp.
        GObjectives[1].Kind = otEliminateUnits;
        GObjectives[1].TargetType = 43;
        GObjectives[1].TargetCount = 99;
    }

    // The last two digits of a field word are not part of the object, and integer division drops
    // them: 3900 and 3901 both give 39.
    static int ObjectUnder(std::uint16_t id) { return OBJ[id].POZADINA / 100; }

    // The field gets back what lay under the unit, so a station captured meanwhile returns with
    // its new object. This has to happen before the record is wiped, because X, Y and POZADINA are
    // read from it. A second field at id + 100 is not touched, so this suits one-field units.
    void RemoveUnit(std::uint16_t id) {
        TUnitRec& u = OBJ[id];
        GM(u.X, u.Y) = u.POZADINA;
        u = TUnitRec{};
    }

    RecordingScreens screens{screen.events};
};

TEST_F(CaptureTest, WhoTakesAStation) {
    struct Case {
        const char* why;
        std::uint16_t id;
        std::uint8_t type;
        bool taken;
    };
    const Case cases[] = {
        {"a player destroyer", kPlayer, 43, true},
        {"a player gunboat", kPlayer, 27, true},
        {"a player WarStar", kPlayer, 35, true},
        {"a player battleship", kPlayer, 63, true},
        {"a player transporter", kPlayer, 3, false},
        {"a player stealth unit", kPlayer, 13, false},
        {"a player explorer", kPlayer, 22, false},
        {"a player fighter", kPlayer, 80, false},
        {"a player auxiliary", kPlayer, 90, false},
        {"a computer destroyer", kComputer, 43, true},
        {"a computer explorer", kComputer, 20, false},
        {"a computer bomber", kComputer, 86, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        const bool player = c.id == kPlayer;
        // The station of the other side, with the unit standing on it.
        PlaceUnit(c.id, c.type, 10, 10);
        // The unit already occupies the field, so the station object belongs in the unit's
        // POZADINA and not in GM; ObjectUnder looks for it there.
        PutStation(1, 10, 10, player ? 2 : 1);
        // The second argument is the side that would lose the station, not the side of the unit: 2
        // for a player unit, 1 for a computer unit.
        CheckCaptureByUnit(c.id, player ? 2 : 1);
        const std::uint8_t owner = GStations.Station[1].Owner;
        if (c.taken) {
            EXPECT_EQ(owner, player ? 1 : 2);
            EXPECT_EQ(ObjectUnder(c.id), player ? moPlayerMajorStation : moComputerMajorStation);
            // Comparing the whole list also catches a message shown twice. A major station gives
            // 101 when the player takes it and 131 when the computer does.
            EXPECT_EQ(screens.messageKinds,
                      std::vector<std::uint8_t>{static_cast<std::uint8_t>(player ? 101 : 131)});
        } else {
            EXPECT_EQ(owner, player ? 2 : 1);
            EXPECT_EQ(ObjectUnder(c.id), player ? moComputerMajorStation : moPlayerMajorStation);
            EXPECT_TRUE(screens.messageKinds.empty());
        }
    }
}

// The destroyer is of a type that can capture, but the station already has owner 1 while the call
// looks for owner 2, so neither the owner nor the message list may change.
TEST_F(CaptureTest, AUnitTakesOnlyTheOtherSidesStation) {
    PlaceUnit(kPlayer, 43, 10, 10);
    PutStation(1, 10, 10, 1);
    CheckCaptureByUnit(kPlayer, 2);
    EXPECT_EQ(GStations.Station[1].Owner, 1);
    EXPECT_TRUE(screens.messageKinds.empty());
}

TEST_F(CaptureTest, ACruiserTakesAStationWithItsSecondField) {
    // Heading east, the second field lies one column behind the first, which puts it on the
    // station while (11, 10) is off it. The changed object must therefore appear in record 60101.
    PlaceUnit(kPlayer, 53, 11, 10, hdEast);  // second field (10, 10)
    PutStation(3, 10, 10, 2, scOrdinary);
    CheckCaptureByUnit(kPlayer, 2);
    EXPECT_EQ(GStations.Station[3].Owner, 1);
    EXPECT_EQ(ObjectUnder(kPlayer + 100), moPlayerStation);
    EXPECT_EQ(screens.messageKinds, std::vector<std::uint8_t>{103});
}

// The first capture of a station pays; retaking one that was lost, or one the player held at
// the start, pays nothing.
TEST_F(CaptureTest, OnlyTheFirstCapturePays) {
    struct Case {
        const char* why;
        std::uint8_t cls;
        std::uint8_t startOwner;
        std::int32_t pp;
        std::uint16_t score;
    };
    const Case cases[] = {
        {"an ordinary computer station", scOrdinary, 2, 150, 8},
        {"a major computer station", scMajor, 2, 300, 0},
        {"a major station the player held at the start", scMajor, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        PlaceUnit(kComputer, 43, 10, 10);
        PutStation(1, 10, 10, c.startOwner, c.cls);
        // For a station the player held at the start, the computer has to take it first, so that
        // the player's capture below is a retake. In the other rows the computer already owns it
        // and the unit does nothing.
        if (c.startOwner == 1) CheckCaptureByUnit(kComputer, 1);
        RemoveUnit(kComputer);
        // Cleared after the preparation, so the sums below come from the player's captures alone.
        GPlayerPP = 0;
        GBOD = 0;

        PlaceUnit(kPlayer, 43, 10, 10);
        CheckCaptureByUnit(kPlayer, 2);
        EXPECT_EQ(GStations.Station[1].Owner, 1);
        EXPECT_EQ(GPlayerPP, c.pp);
        EXPECT_EQ(GBOD, c.score);

        // Lost again and retaken: nothing more.
        RemoveUnit(kPlayer);
        PlaceUnit(kComputer, 43, 10, 10);
        CheckCaptureByUnit(kComputer, 1);
        EXPECT_EQ(GStations.Station[1].Owner, 2);
        RemoveUnit(kComputer);
        PlaceUnit(kPlayer, 43, 10, 10);
        CheckCaptureByUnit(kPlayer, 2);
        EXPECT_EQ(GStations.Station[1].Owner, 1);
        // The totals are compared again, not the change: an ordinary station must still show 150,
        // where a second payment would make it 300.
        EXPECT_EQ(GPlayerPP, c.pp);
        EXPECT_EQ(GBOD, c.score);
    }
}

// A computer unit that takes a station in a conquest or defence stays on it, and the group of
// the station's zone takes a sector there; nobody moves for a station outside every zone.
TEST_F(CaptureTest, TheComputersGarrison) {
    struct Case {
        const char* why;
        std::uint8_t kind;
        std::uint8_t zone;
        bool cruiser;
        std::uint8_t holder, members;
    };
    const Case cases[] = {
        {"conquest", otConquerStations, 5, false, aiHold, aiInZone},
        {"defence", otDefendStations, 5, false, aiHold, aiInZone},
        {"elimination: nobody", otEliminateUnits, 5, false, aiPatrol, aiPatrol},
        {"destroy-all: nobody", otDestroyAll, 5, false, aiPatrol, aiPatrol},
        {"a station outside every zone", otConquerStations, 0, false, aiPatrol, aiPatrol},
        {"a cruiser on its second field holds with its first", otConquerStations, 5, true, aiHold,
         aiInZone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        GObjectives[1].Kind = c.kind;
        // Ids 60202 to 60204 are taken by the group members below, so the cruiser uses 60205, with
        // its second field at 60305.
        const std::uint16_t holder = c.cruiser ? 60205 : kComputer;
        if (c.cruiser)
            PlaceUnit(holder, 53, 11, 10, hdEast);
        else
            PlaceUnit(holder, 43, 10, 10);
        PutStation(1, 10, 10, 1, scMajor, c.zone);
        // The ids give columns 12, 13 and 14 in row 2, away from the station, so a changed STANJE
        // cannot come from standing on it.
        for (std::uint16_t id : {60202, 60203, 60204}) PlaceUnit(id, 43, id - 60190, 2);
        // A group in another zone first; empty member slots are skipped.
        GGroupCount = 3;
        GGroups[1].Zone = 7;
        GGroups[1].BRODOVI[1] = 60204;
        GGroups[2].Zone = 5;
        GGroups[2].BRODOVI = {};
        // Slots 1 and 3 stay empty between the members. A search that stopped at the first empty
        // slot would miss both units.
        GGroups[2].BRODOVI[2] = 60202;
        GGroups[2].BRODOVI[4] = 60203;
        GGroups[3].Zone = 0;
        // All four start from the same state, so a different value afterwards is the work of the
        // capture. The holder is put in no group here, yet must still get aiHold.
        for (std::uint16_t id :
             {holder, std::uint16_t{60202}, std::uint16_t{60203}, std::uint16_t{60204}})
            OBJ[id].STANJE = aiPatrol;

        CheckCaptureByUnit(holder, 1);
        EXPECT_EQ(GStations.Station[1].Owner, 2);
        EXPECT_EQ(OBJ[holder].STANJE, c.holder);
        EXPECT_EQ(OBJ[60202].STANJE, c.members);
        EXPECT_EQ(OBJ[60203].STANJE, c.members);
        EXPECT_EQ(OBJ[60204].STANJE, aiPatrol);
        // The hold order belongs to the first field's record, even though the station lies under
        // the second.
        if (c.cruiser) {
            EXPECT_NE(OBJ[holder + 100].STANJE, aiHold);
        }
    }
}

// Nothing is captured here: the stations already belong to the computer, and the check concerns a
// unit standing on one of them.
TEST_F(CaptureTest, AComputerUnitOnItsZonesLastMajorStationStays) {
    struct Case {
        const char* why;
        std::uint8_t kind;
        int x;  // the unit's column; station 1 at 5, station 2 at 10, both of zone 6
        std::uint8_t holder;
    };
    const Case cases[] = {
        {"on the last major station of its zone", otConquerStations, 10, aiHold},
        {"on an earlier one", otConquerStations, 5, aiPatrol},
        {"an elimination mission", otEliminateUnits, 10, aiPatrol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        GObjectives[1].Kind = c.kind;
        TUnitRec& u = PlaceUnit(kComputer, 43, c.x, 10);
        u.ZONA = 6;
        u.STANJE = aiPatrol;
        PutStation(1, 5, 10, 2, scMajor, 6);
        PutStation(2, 10, 10, 2, scMajor, 6);
        // This station has the highest number in the zone but is ordinary, so station 2 still
        // counts as the last major one.
        PutStation(3, 15, 10, 2, scOrdinary, 6);
        GGroupCount = 1;
        GGroups[1].Zone = 6;
        GGroups[1].BRODOVI[1] = kComputer;
        CheckUnitAtZoneStation(kComputer);
        EXPECT_EQ(u.STANJE, c.holder);
    }
}

TEST_F(CaptureTest, TakingTheLastComputerMajorStationWinsAConquestAtOnce) {
    GObjectives[1] = TObjectiveRec{};
    GObjectives[1].Kind = otConquerStations;
    GObjectives[1].MajorThreshold = 14;
    GObjectives[1].VictoryThreshold = 16;
    GObjectives[1].MinorThreshold = 18;
    // Time 5 lies below all three thresholds, 14, 16 and 18, and the expected result is the major
    // victory.
    GVREME = 5;
    PlaceUnit(kPlayer, 43, 10, 10);
    PutStation(1, 10, 10, 2);
    // An ordinary station left to the computer does not hold up the win.
    PutStation(2, 15, 15, 2, scOrdinary);
    CheckCaptureByUnit(kPlayer, 2);
    EXPECT_EQ(GGameOver, 1);
    EXPECT_EQ(GResult, rsMajorVictory);

    // The first half ended the battle, so without a new setup GGameOver would still be 1 in the
    // last check.
    SetUp();
    GObjectives[1].Kind = otConquerStations;
    PlaceUnit(kPlayer, 43, 10, 10);
    PutStation(1, 10, 10, 2);
    // This time the remaining computer station is major, so the battle goes on.
    PutStation(2, 15, 15, 2);
    CheckCaptureByUnit(kPlayer, 2);
    EXPECT_EQ(GGameOver, 0);
}

// Bought air and land units go onto free obstacle fields at most 3 columns and 3 rows from a
// station of the side.
TEST_F(CaptureTest, TheFieldsForPlacingBoughtUnits) {
    struct Case {
        const char* why;
        int x, y;
        std::uint8_t owner;
        bool allowed;
    };
    const Case cases[] = {
        {"3 columns and 3 rows away", 13, 13, 1, true},
        {"3 columns to the left, 3 rows up", 7, 7, 1, true},
        {"4 columns away", 14, 10, 1, false},
        {"4 rows away", 10, 6, 1, false},
        {"open space", 12, 12, 1, false},
        {"an obstacle with a unit on it", 11, 11, 1, false},
        {"only a computer station near", 16, 16, 1, false},
        {"the computer's own rule", 16, 16, 2, true},
        {"beyond the map", 21, 10, 1, false},
    };
    PutStation(1, 10, 10, 1);
    PutStation(2, 18, 18, 2);
    for (const auto& [x, y] :
         {std::pair{13, 13}, {7, 7}, {14, 10}, {10, 6}, {11, 11}, {16, 16}, {21, 10}})
        PutObstacle(x, y);
    // The field is one column and one row from the player's station and has an obstacle, which
    // leaves the unit as the reason for refusing it.
    PlaceUnit(kPlayer, 43, 11, 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MessageRecorder messages;
        EXPECT_EQ(CanDeployAirUnitAt(static_cast<std::uint8_t>(c.x), static_cast<std::uint8_t>(c.y),
                                     c.owner),
                  c.allowed);
        // Refusals for distance, terrain or an occupying unit are silent; the notice checked below
        // belongs to a different case.
        EXPECT_TRUE(messages.messages.empty());
    }

    // The start field of an air unit that has flown this turn stays free for it.
    TUnitRec& fighter = PlaceUnit(60002, 80, 2, 2);
    // The fighter stands at (2, 2), so (13, 13) is empty on the map and was allowed in the first
    // table row. The refusal has to come from Moved together with X3 and Y3.
    fighter.Moved = 1;
    fighter.X3 = 13;
    fighter.Y3 = 13;
    MessageRecorder messages;
    EXPECT_FALSE(CanDeployAirUnitAt(13, 13, 1));
    EXPECT_EQ(messages.Texts(MessageKind::Notice),
              std::vector<std::string>{"You have already placed air unit here."});
}

TEST_F(CaptureTest, AFreeFieldNearAPlayerStation) {
    struct Case {
        const char* why;
        int stationX, stationY;
        std::uint8_t owner;
        int obstacleX, obstacleY;
        bool unitOnIt;
        bool expected;
    };
    const Case cases[] = {
        {"an obstacle 3 fields away", 10, 10, 1, 13, 7, false, true},
        {"an obstacle 4 fields away", 10, 10, 1, 14, 10, false, false},
        {"an obstacle with a unit on it", 10, 10, 1, 12, 12, true, false},
        {"only near a computer station", 10, 10, 2, 12, 12, false, false},
        {"a station in the last column looks only on the map", 20, 10, 1, 21, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        // In the last row the obstacle at (21, 10) is one column from the station, well within
        // reach, so the map edge alone rules it out.
        PutStation(1, c.stationX, c.stationY, c.owner);
        PutObstacle(c.obstacleX, c.obstacleY);
        if (c.unitOnIt) PlaceUnit(kPlayer, 43, c.obstacleX, c.obstacleY);
        EXPECT_EQ(HasFreeCellNearPlayerStation(), c.expected);
    }
}

}  // namespace
