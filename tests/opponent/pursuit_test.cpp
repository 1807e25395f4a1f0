/*
 * Checks how the computer's units pick a cell to stop on beside a target, measure reach, list
 * attacked ships that need help, and converge on a point or an enemy unit. Each test lays out
 * units on the fixture's map, calls one pursuit function, then reads the result or the units' own
 * records. The two tests that place units anew for each case rebuild the board in between, because
 * units and map are global state.
 */
#include "opponent/pursuit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "opponent_fixture.h"

namespace {

constexpr int kGunBoat = 27;     // speed 4, one ring
constexpr int kDestroyer = 43;   // speed 3, two rings, anti-stealth
constexpr int kBattleShip = 63;  // speed 3, four rings
constexpr int kFighter = 80;     // speed 5, two rings, air
constexpr int kAuxiliary = 93;   // no ring

std::uint16_t Computer(int slot) {
    return static_cast<std::uint16_t>(ComputerIdBase + slot);
}

std::uint16_t Player(int slot) {
    return static_cast<std::uint16_t>(PlayerIdBase + slot);
}

class Pursuit : public OpponentFixture {
  protected:
    // Obstacles on every cell of rings 1..n around (x, y).
    void BlockRings(int x, int y, int n) {
        // Entry 1 is the target's own cell, so obstacles start at entry 2 and n = 0 places none.
        // Each element is the last table entry of ring n: n = 2 fills entries 2 to 9, the
        // orthogonal and diagonal neighbours. n must stay within 0 to 5.
        static constexpr int kLastEntry[6] = {1, 5, 9, 13, 21, 37};
        for (int e = 2; e <= kLastEntry[n]; ++e)
            PutObstacle(x + GSpiralOffsets[e].DX, y + GSpiralOffsets[e].DY);
    }

    static int Chebyshev(const TUnitRec& a, const TUnitRec& b) {
        return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y));
    }
};

struct ApproachRow {
    const char* why;
    int type;
    int x, y;          // the unit's cell; the target is (20, 20)
    int blockedRings;  // rings around the target full of obstacles
    // Column and row 0 lie off the map, so (0, 0) cannot be mistaken for a real cell.
    int wantX, wantY;  // (0, 0): none
};

}  // namespace

TEST_F(Pursuit, ApproachCellsComeFromTheRingsOfTheTypeInTableOrderWithinSpeed) {
    // In the first row the gunboat has speed 4: (20, 19) is 5 away and (21, 20) is sqrt 17, so
    // both are passed over for (20, 21). The destroyer row blocks both of its rings; with one
    // blocked it would still find a diagonal cell.
    const std::vector<ApproachRow> rows = {
        {"a gunboat takes the first orthogonal neighbour within its speed", kGunBoat, 20, 24, 0, 20,
         21},
        {"a gunboat searches no diagonal", kGunBoat, 20, 24, 1, 0, 0},
        {"a battleship settles on a knight's-move cell", kBattleShip, 20, 24, 3, 21, 22},
        {"a fighter stops on a planet next to the target", kFighter, 20, 24, 1, 20, 19},
        {"a destroyer does not", kDestroyer, 20, 23, 2, 0, 0},
        {"an auxiliary searches no ring", kAuxiliary, 20, 22, 0, 0, 0},
        {"cells beyond the unit's speed do not count", kGunBoat, 20, 30, 0, 0, 0},
    };
    for (const ApproachRow& row : rows) {
        SCOPED_TRACE(row.why);
        // gtest sets the fixture up once per test, so the rows rebuild it by hand; otherwise
        // obstacles of an earlier row would still block the rings.
        TearDown();
        SetUp();
        BlockRings(20, 20, row.blockedRings);
        PlaceUnit(Computer(1), static_cast<std::uint8_t>(row.type), row.x, row.y);
        const TApproachCell cell = FindApproachCell(Computer(1), 20, 20);
        EXPECT_EQ(std::pair(cell.X, cell.Y), std::pair(row.wantX, row.wantY));
    }
}

TEST_F(Pursuit, ApproachCellsSkipUnitsAndTheMapsEdge) {
    PlaceUnit(Computer(1), kGunBoat, 22, 22);
    EXPECT_EQ(FindApproachCell(Computer(1), 20, 20).Y, 19);  // (20, 19): first of the ring
    PlaceUnit(Player(1), kGunBoat, 20, 19);
    const TApproachCell next = FindApproachCell(Computer(1), 20, 20);
    EXPECT_EQ(std::pair(next.X, next.Y), std::pair(21, 20));
    // At the map's corner the cells above and left of the target are not on the map.
    PlaceUnit(Computer(2), kGunBoat, 1, 4);
    // (1, 2) is nearer to the unit at (1, 4), but table order decides, not distance, and (2, 1)
    // comes first.
    const TApproachCell corner = FindApproachCell(Computer(2), 1, 1);
    EXPECT_EQ(std::pair(corner.X, corner.Y), std::pair(2, 1));
}

TEST_F(Pursuit, DistanceCountsOnlyWhenBelowSpeedPlusRadar) {
    // Rounding comes before the comparison with 4: sqrt 13 is about 3.6 yet counts as 4 and gives
    // 0. A result of 0 therefore means either the unit's own cell or out of reach.
    PlaceUnit(Computer(1), kDestroyer, 20, 20);  // speed 3 + radar 1
    struct Row {
        int x, y, want;
    };
    // Its own cell gives 0; sqrt 8 rounds to 3, sqrt 13 to 4 (no longer below 4).
    for (Row r : {Row{20, 20, 0}, Row{23, 20, 3}, Row{24, 20, 0}, Row{22, 22, 3}, Row{23, 22, 0},
                  Row{18, 19, 2}})
        EXPECT_EQ(GetDistanceIfInReach(Computer(1), r.x, r.y), r.want) << r.x << "," << r.y;
}

TEST_F(Pursuit, HelpListHoldsTheFirstTenAttackedShipsInPlay) {
    PutComputer(1, kFighter, 2, 2, 0, 0).AttackKinds = 20;  // air units bring no help point
    TUnitRec& dead = PutComputer(2, kDestroyer, 4, 2, 0, 0);
    dead.AttackKinds = 20;
    dead.Alive = 0;
    TUnitRec& off = PutComputer(3, kDestroyer, 6, 2, 0, 0);
    off.AttackKinds = 20;
    GM(6, 2) = off.POZADINA;
    off.X = off.Y = 0;
    PutComputer(4, kDestroyer, 8, 2, 0, 0);  // never attacked
    // Twelve ships qualify, more than the list holds, so it must stop at slot 14.
    for (int slot = 5; slot <= 16; ++slot)
        PutComputer(slot, kDestroyer, 2 * slot, 10, 0, 0).AttackKinds = 103;
    THelpList list;
    // A stale count shows that the listing starts afresh instead of appending.
    list.Count = 7;
    ListComputerUnitsWithOrders(list);
    ASSERT_EQ(list.Count, kMaxHelpPoints);
    for (int k = 1; k <= kMaxHelpPoints; ++k) {
        EXPECT_EQ(list.Entries[k].X, 2 * (k + 4));
        EXPECT_EQ(list.Entries[k].Y, 10);
        EXPECT_EQ(list.Entries[k].Code, 103);
    }
}

TEST_F(Pursuit, HelpAgainstStealthComesFromAntiStealthTypesOnly) {
    for (int code : {3, 20}) {
        SCOPED_TRACE(code);
        TearDown();
        SetUp();
        PutComputer(1, kDestroyer, 20, 20, 0, 0);
        // The three possible helpers stand equally far from the point, sqrt 8, so only type and
        // state can decide who goes.
        TUnitRec& gunBoat = PutComputer(2, kGunBoat, 18, 18, 0, 0);
        TUnitRec& destroyer = PutComputer(3, kDestroyer, 22, 22, 0, 0);
        TUnitRec& recalled = PutComputer(4, kDestroyer, 22, 18, 0, 0, aiToStation);
        ConvergeComputerUnitsOnPoint(20, 20, static_cast<std::uint8_t>(code));
        EXPECT_EQ(destroyer.Moved, 1);
        EXPECT_EQ(gunBoat.Moved, code == 3 ? 0 : 1);
        EXPECT_EQ(recalled.Moved, 0) << "a unit heading for a station joins no convergence";
        EXPECT_EQ(OBJ[Computer(1)].Moved, 0) << "the attacked unit itself stands on the point";
    }
}

TEST_F(Pursuit, HuntsLeaveOutRecalledUnitsUnitsOffTheMapAndTargetsOffTheMap) {
    TUnitRec& target = PutPlayer(1, kGunBoat, 20, 20);
    target.oklop = 30;
    TUnitRec& recalled = PutComputer(1, kDestroyer, 23, 20, 0, 0, aiToStation);
    TUnitRec& off = PutComputer(2, kDestroyer, 20, 23, 0, 0);
    GM(20, 23) = off.POZADINA;
    off.X = off.Y = 0;
    TUnitRec& hunter = PutComputer(3, kDestroyer, 17, 20, 0, 0);
    ConvergeComputerUnitsOnUnit(Player(1));
    EXPECT_EQ(recalled.Moved, 0);
    EXPECT_EQ(off.Moved, 0);
    EXPECT_EQ(hunter.Moved, 1);

    // Cleared so that a 1 left by the first hunt cannot pass for a move in the second.
    hunter.Moved = 0;
    GM(20, 20) = target.POZADINA;
    target.X = target.Y = 0;
    ConvergeComputerUnitsOnUnit(Player(1));
    EXPECT_EQ(hunter.Moved, 0) << "nobody closes in on the map's corner";
}

// The real engine from here on: the moves, sweeps and shots of MoveUnit.

TEST_F(Pursuit, ShipsCloseInNextToATargetThatSurvivesTheAirPass) {
    TUnitRec& target = PutPlayer(1, kGunBoat, 20, 20);
    target.oklop = 30;
    TUnitRec& fighter = PutComputer(1, kFighter, 24, 20, 0, 0);
    TUnitRec& destroyer = PutComputer(2, kDestroyer, 20, 23, 0, 0);
    ConvergeComputerUnitsOnUnit(Player(1));
    // Moved marks a turn used up, not a changed cell: the fighter fires from where it stands.
    EXPECT_EQ(fighter.Moved, 1);
    EXPECT_EQ(std::pair(int{fighter.X}, int{fighter.Y}), std::pair(24, 20))
        << "an air unit is not walked";
    EXPECT_EQ(Chebyshev(destroyer, target), 1);
    EXPECT_LT(target.oklop, 30) << "both fired";
}

TEST_F(Pursuit, ATargetDestroyedByTheAirPassEndsTheHunt) {
    TUnitRec& target = PutPlayer(1, kGunBoat, 20, 20);
    // Low enough for the fighter alone to destroy the target. The destroyer starts where it did in
    // the test before, so only the target's death keeps it still.
    target.oklop = 1;
    PutComputer(1, kFighter, 24, 20, 0, 0);
    TUnitRec& destroyer = PutComputer(2, kDestroyer, 20, 23, 0, 0);
    ConvergeComputerUnitsOnUnit(Player(1));
    EXPECT_EQ(target.Alive, 0);
    EXPECT_EQ(destroyer.Moved, 0);
    EXPECT_EQ(std::pair(int{destroyer.X}, int{destroyer.Y}), std::pair(20, 23));
}
