#include "opponent/station_attacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opponent_fixture.h"

namespace {

constexpr int kDestroyer = 43;

std::uint16_t Computer(int slot) {
    return static_cast<std::uint16_t>(ComputerIdBase + slot);
}

// The player's major station 1 lies in zone 6 (top-left cell (20, 1)), which zone 5 links to.
class StationAttacks : public OpponentFixture {
  protected:
    // Group g of one destroyer (slot g) in zone z at (x, y).
    TGroupRec& Group(int g, int z, int x, int y, std::uint8_t state = aiPatrol) {
        PutComputer(g, kDestroyer, x, y, g, z, state);
        return PutGroup(g, z, {g});
    }

    static bool Attacks(int g, int zone) {
        const TZoneRec& z = GZones[zone];
        const TUnitRec& u = OBJ[GGroups[g].BRODOVI[1]];
        return GGroups[g].Zone == zone && u.STANJE == aiToZone && u.ZONA == zone &&
               u.X3 == z.OriginX + z.Size / 2 && u.Y3 == z.OriginY + z.Size / 2;
    }
};

}  // namespace

TEST_F(StationAttacks, AttacksComeOnMultiplesOfThePeriodAndNeverOnTurnZero) {
    struct Row {
        int period;
        int turn;
        bool attack;
    };
    for (Row r : {Row{3, 0, false}, Row{3, 1, false}, Row{3, 2, false}, Row{3, 3, true},
                  Row{3, 4, false}, Row{3, 6, true}, Row{0, 3, false}, Row{1, 1, true}}) {
        SCOPED_TRACE("period " + std::to_string(r.period) + ", turn " + std::to_string(r.turn));
        TearDown();
        SetUp();
        Group(1, 5, 10, 5).TurnsInZone = 5;  // 11 fields from zone 6's corner
        GScenario.StationAttackPeriod = static_cast<std::uint8_t>(r.period);
        GVREME = static_cast<std::uint16_t>(r.turn);
        PlanStationAttack();
        EXPECT_EQ(Attacks(1, 6), r.attack);
        EXPECT_EQ(GGroups[1].TurnsInZone, r.attack ? 0 : 5);
    }
}

TEST_F(StationAttacks, OnlyUndefendedMajorStationsOfThePlayerWithAZoneDrawAnAttack) {
    struct Row {
        const char* why;
        std::uint8_t owner;
        std::uint8_t cls;
        int zone;
        bool defended;
        bool attack;
    };
    const std::vector<Row> rows = {
        {"the player's major station", 1, scMajor, 6, false, true},
        {"defended by a living group in its zone", 1, scMajor, 6, true, false},
        {"an ordinary station", 1, scOrdinary, 6, false, false},
        {"the computer's own station", 2, scMajor, 6, false, false},
        {"a station of no zone", 1, scMajor, 0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        TearDown();
        SetUp();
        GScenario.StationAttackPeriod = 1;
        PutStation(1, 26, 6, r.owner, r.cls, static_cast<std::uint8_t>(r.zone));
        Group(1, 5, 10, 5);
        if (r.defended) Group(2, 6, 30, 10, aiHold);
        PlanStationAttack();
        EXPECT_EQ(Attacks(1, 6), r.attack);
    }
}

TEST_F(StationAttacks, TheNearestLinkedGroupWithin23FieldsIsChosen) {
    // 11 fields from (20, 1) both (sqrt 116 and sqrt 125): the earlier group stays chosen.
    Group(1, 5, 10, 5);
    Group(2, 5, 10, 6);
    EXPECT_EQ(ChooseGroupForStationAttack(6), 1);
    Group(3, 5, 11, 7);  // sqrt 117 rounds to 11 as well
    EXPECT_EQ(ChooseGroupForStationAttack(6), 1);
    Group(4, 5, 12, 8);  // sqrt 113: 11 still
    Group(5, 5, 13, 4);  // sqrt 58: 8, strictly nearer
    EXPECT_EQ(ChooseGroupForStationAttack(6), 5);
    // Nearer still, but in a zone not linked to zone 6, or in a station's zone: not listed.
    Group(6, 7, 19, 2);
    Group(7, 6, 21, 2);
    EXPECT_EQ(ChooseGroupForStationAttack(6), 5);
    // A group is measured by its last living member, not by a destroyed one's empty cell.
    TearDown();
    SetUp();
    PutComputer(1, kDestroyer, 2, 30, 1, 5);
    TUnitRec& dead = PutComputer(2, kDestroyer, 19, 3, 1, 5);
    GM(19, 3) = dead.POZADINA;
    dead.X = dead.Y = 0;
    dead.Alive = 0;
    PutGroup(1, 5, {1, 2}).MemberCount = 1;
    EXPECT_EQ(ChooseGroupForStationAttack(6), 0) << "(2, 30) lies 35 fields away";
    // Too far: no attack, and the plan ends after trying its candidate.
    GScenario.StationAttackPeriod = 1;
    PlanStationAttack();
    EXPECT_EQ(GGroups[1].Zone, 5);
}

TEST_F(StationAttacks, TwoPlansOfOnePhaseAttackTwoDifferentStations) {
    PutZone(8, 20, 20, 12, {5});
    GZones[8].Station = 2;
    PutStation(2, 26, 26, 1, scMajor, 8);
    GZones[5].Links[3] = 8;
    GScenario.StationAttackPeriod = 1;
    Group(1, 5, 12, 9);  // 9 fields from zone 6's corner, 14 from zone 8's
    Group(2, 5, 12, 11);
    PlanStationAttack();
    PlanStationAttack();
    EXPECT_TRUE((Attacks(1, 6) && Attacks(2, 8)) || (Attacks(1, 8) && Attacks(2, 6)));
    // With one candidate, the second plan finds its zone defended by the first attacker.
    TearDown();
    SetUp();
    GScenario.StationAttackPeriod = 1;
    Group(1, 5, 12, 9);
    Group(2, 5, 12, 11);
    PlanStationAttack();
    PlanStationAttack();
    EXPECT_TRUE(Attacks(1, 6));
    EXPECT_EQ(GGroups[2].Zone, 5);
}

TEST_F(StationAttacks, TheRecallTurnsLivingMembersInAnySlotButHoldersForTheStation) {
    PutComputer(1, kDestroyer, 22, 2, 1, 6, aiPatrol);
    PutComputer(2, kDestroyer, 24, 2, 1, 6, aiPatrol);
    PutComputer(3, kDestroyer, 26, 6, 1, 6, aiHold);
    PutComputer(4, kDestroyer, 28, 2, 1, 6, aiToZone);
    TGroupRec& g = PutGroup(1, 6, {1, 2, 3, 4});
    TUnitRec& dead = OBJ[Computer(1)];
    GM(dead.X, dead.Y) = dead.POZADINA;
    dead.X = dead.Y = 0;
    dead.Alive = 0;
    g.MemberCount = 3;
    // Another group out of the zone is not touched.
    PutComputer(5, kDestroyer, 5, 5, 2, 5, aiPatrol);
    PutGroup(2, 5, {5});
    RecallGroupToStation(1);
    EXPECT_EQ(OBJ[Computer(2)].STANJE, aiToStation);
    EXPECT_EQ(OBJ[Computer(3)].STANJE, aiHold);
    EXPECT_EQ(OBJ[Computer(4)].STANJE, aiToStation) << "the fourth slot counts too";
    EXPECT_EQ(OBJ[Computer(5)].STANJE, aiPatrol);
}

TEST_F(StationAttacks, NoStationZeroAndNoZoneZeroIsRecalled) {
    // A group that found no entry zone has zone 0; a station of no zone must not recall it.
    PutComputer(1, kDestroyer, 5, 5, 1, 0, aiPatrol);
    PutGroup(1, 0, {1});
    PutStation(2, 30, 30, 1, scMajor, 0);
    RecallGroupToStation(0);
    RecallGroupToStation(2);
    RecallGroupToStation(25);
    EXPECT_EQ(OBJ[Computer(1)].STANJE, aiPatrol);
}
