/*
 * Runs phases of the computer's side on a prepared world and checks what becomes of its units and
 * groups. The table tests rebuild the fixture for each row, run the phase once and compare the
 * unit's state and target or the group's zone. Others call the zone decision and the waypoint draw
 * directly under a controlled clock, and the last ones let real sweeps, shots and moves play out.
 * Units, groups and zones live in shared global arrays, so a setup must fill them before the
 * phase, and the results are read there afterwards.
 */
#include "opponent/enemy_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "opponent_fixture.h"

namespace {

// The computer's unit ids are ComputerIdBase plus the slot, so this is the unit that
// PutComputer(1, ...) places.
constexpr std::uint16_t kUnit = ComputerIdBase + 1;
constexpr int kDestroyer = 43;  // speed 3
constexpr int kFighter = 80;    // speed 5

class EnemyPhase : public OpponentFixture {};

// One computer unit (slot 1, group 1) and the phase with empty hunt and help lists: what its
// state makes of it.
struct StateRow {
    const char* why;
    std::function<void(EnemyPhase&)> setUp;
    std::uint8_t state;                                        // STANJE afterwards
    // Left empty, the row makes no claim about it; the same goes for legs.
    std::optional<std::pair<int, int>> target = std::nullopt;  // X3, Y3 afterwards
    std::optional<int> legs = std::nullopt;                    // LegCount afterwards
    bool onTrackEnd = false;  // the target is an end of its new track
    bool stays = false;       // the unit keeps its cell
};

}  // namespace

TEST_F(EnemyPhase, EachStateGivesItsAction) {
    // Puts the unit in slot 1 and group 1, with that group in the same zone z, so unit and group
    // agree. The returned reference lets a row change further fields.
    auto unit = [](EnemyPhase& f, int z, int x, int y, std::uint8_t state, int tx = 0,
                   int ty = 0) -> TUnitRec& {
        TUnitRec& u = f.PutComputer(1, kDestroyer, x, y, 1, z, state);
        u.X3 = static_cast<std::uint8_t>(tx);
        u.Y3 = static_cast<std::uint8_t>(ty);
        f.PutGroup(1, z, {1});
        return u;
    };
    const std::vector<StateRow> rows = {
        {"heading for its track, it reaches the row and patrols",
         [&](EnemyPhase& f) {
             unit(f, 5, 11, 2, aiToTrack, 12, 1);
             f.HoldSector(1, 1);
         },
         aiPatrol, std::pair{12, 1}},
        {"heading for its track, still far from the row",
         [&](EnemyPhase& f) {
             unit(f, 5, 5, 10, aiToTrack, 12, 1);
             f.HoldSector(1, 1);
         },
         aiToTrack, std::pair{12, 1}},
        {"patrolling, at the first end it turns for the other",
         [&](EnemyPhase& f) {
             // From (2, 1) the end (1, 1) is one field away, so the leg is completed, the target
             // flips to (12, 1) and LegCount becomes 1.
             unit(f, 5, 2, 1, aiPatrol, 1, 1);
             f.HoldSector(1, 1);
         },
         aiPatrol, std::pair{12, 1}, 1},
        {"patrolling between the ends keeps its target",
         [&](EnemyPhase& f) {
             unit(f, 5, 6, 1, aiPatrol, 12, 1);
             f.HoldSector(1, 1);
         },
         aiPatrol, std::pair{12, 1}, 0},
        {"on a two-field diagonal both ends match: the second wins, two legs",
         [&](EnemyPhase& f) {
             // The ends (1, 24) and (2, 25) touch, so both end tests apply in one phase: the first
             // sends it to (2, 25), the second back to (1, 24), which makes two legs.
             unit(f, 7, 1, 24, aiPatrol, 2, 25);
             f.HoldSector(1, 4);
         },
         aiPatrol, std::pair{1, 24}, 2},
        {"travelling, within 3 fields of the zone's centre it has arrived",
         [&](EnemyPhase& f) { unit(f, 5, 6, 7, aiToZone, 7, 7); }, aiInZone, std::pair{7, 7}},
        {"travelling, far from the centre it keeps going",
         [&](EnemyPhase& f) { unit(f, 5, 30, 30, aiToZone, 7, 7); }, aiToZone, std::pair{7, 7}},
        {"arriving where the player holds the zone's station, it turns for the station",
         [&](EnemyPhase& f) { unit(f, 6, 26, 9, aiToZone, 26, 7); }, aiToStation},
        {"arrived, it takes a sector and heads for its track",
         [&](EnemyPhase& f) { unit(f, 5, 7, 7, aiInZone); }, aiToTrack, std::nullopt, 0, true,
         true},
        {"arrived in a zone whose sectors are all taken, it holds",
         [&](EnemyPhase& f) {
             unit(f, 5, 7, 7, aiInZone);
             f.FillZone(5);
         },
         aiHold, std::nullopt, std::nullopt, false, true},
        {"recalled, it heads for its zone's station",
         [&](EnemyPhase& f) { unit(f, 6, 30, 12, aiToStation); }, aiToStation, std::pair{26, 6}},
        {"recalled to a zone without station, it takes a sector instead",
         [&](EnemyPhase& f) { unit(f, 5, 7, 7, aiToStation); }, aiToTrack, std::nullopt, 0, true,
         true},
        {"without order it does nothing", [&](EnemyPhase& f) { unit(f, 5, 7, 7, aiNone, 3, 3); },
         aiNone, std::pair{3, 3}, std::nullopt, false, true},
        {"holding, it stays", [&](EnemyPhase& f) { unit(f, 5, 7, 7, aiHold, 3, 3); }, aiHold,
         std::pair{3, 3}, std::nullopt, false, true},
        {"patrol used up and no free sector: it keeps patrolling its track with no legs",
         [&](EnemyPhase& f) {
             // Five legs use up the patrol. A new sector would be due, but as none is free it
             // keeps its track and counts from 0 again.
             unit(f, 5, 6, 1, aiPatrol, 12, 1).LegCount = 5;
             f.HoldSector(1, 1);
             f.FillZone(5);
         },
         aiPatrol, std::pair{12, 1}, 0},
        {"hit on its way to a zone without a free sector, it keeps travelling",
         [&](EnemyPhase& f) {
             // A LegCount of 100 stands for the hit. As zone 5 has no free sector, the travel
             // order and its target must survive.
             unit(f, 5, 30, 30, aiToZone, 7, 7).LegCount = 100;
             f.HoldSector(1, 1);
             f.FillZone(5);
         },
         aiToZone, std::pair{7, 7}},
        {"hit while its group waits in the entry zone, it keeps its cell",
         [&](EnemyPhase& f) {
             unit(f, 2, 3, 36, aiNone).LegCount = 100;
             f.FillZone(5);
         },
         aiNone, std::nullopt, std::nullopt, false, true},
        {"off the map it takes no action",
         [&](EnemyPhase& f) {
             TUnitRec& u = unit(f, 6, 30, 12, aiToStation, 3, 3);
             // The cell gets back what lay under the unit before X and Y become 0; otherwise the
             // map would still show a unit that is no longer there.
             GM(u.X, u.Y) = u.POZADINA;
             u.X = 0;
             u.Y = 0;
         },
         aiToStation, std::pair{3, 3}},
        {"its group number names no group in use: it skips the group steps",
         [&](EnemyPhase& f) {
             unit(f, 5, 7, 7, aiInZone);
             // Group 1 still lists the unit, but the unit now points to group 9, which this row
             // never sets up.
             OBJ[kUnit].GRUPA = 9;
         },
         aiInZone, std::nullopt, std::nullopt, false, true},
    };
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.why);
        // Each row needs a fresh world. Calling TearDown first keeps the calls in pairs, as gtest
        // has run SetUp before the body and runs TearDown after it.
        TearDown();
        SetUp();
        row.setUp(*this);
        // A copy, since the phase changes the record in place and the old cell is needed for
        // comparison.
        const TUnitRec before = OBJ[kUnit];
        RunComputerPhase();
        const TUnitRec& u = OBJ[kUnit];
        EXPECT_EQ(u.STANJE, row.state);
        if (row.target) {
            EXPECT_EQ(std::pair(int{u.X3}, int{u.Y3}), *row.target);
        }
        if (row.legs) {
            EXPECT_EQ(u.LegCount, *row.legs);
        }
        if (row.stays) {
            EXPECT_EQ(std::pair(u.X, u.Y), std::pair(before.X, before.Y));
        }
        if (row.onTrackEnd) {
            // Sectors count from 1, so 0 would mean none was assigned and must not serve as an
            // index below. Unit, group and zone each record the assignment, and the three have to
            // agree.
            ASSERT_GE(u.SEKTOR, 1);
            EXPECT_EQ(GGroups[1].Sector, u.SEKTOR);
            EXPECT_EQ(GZones[5].Sectors[u.SEKTOR].Group, 1);
            const TTrackRec& t = TrackOf(u, 5);
            const std::pair end(int{u.X3}, int{u.Y3});
            EXPECT_TRUE(end == std::pair(t.EKS0X, t.EKS0Y) || end == std::pair(t.EKS1X, t.EKS1Y));
        }
        EXPECT_EQ(GEnemyPhase, 0);
    }
}

namespace {

// Unlike in StateRow, both results are tested for each row, so neither may be left out.
struct ZoneRow {
    const char* why;
    std::function<void(EnemyPhase&)> setUp;
    int zone;            // the group's zone afterwards
    std::uint8_t state;  // its member's state afterwards
};

}  // namespace

TEST_F(EnemyPhase, GroupsChangeZoneOnlyWhereALinkedZoneHasRoom) {
    auto group = [](EnemyPhase& f, int z, int x, int y, std::uint8_t state, int turns) {
        f.PutComputer(1, kDestroyer, x, y, 1, z, state);
        f.PutGroup(1, z, {1}).TurnsInZone = static_cast<std::uint8_t>(turns);
    };
    const std::vector<ZoneRow> rows = {
        {"an entry zone is left as soon as a linked zone has room",
         [&](EnemyPhase& f) { group(f, 2, 3, 36, aiNone, 0); }, 5, aiToZone},
        {"an entry zone whose linked zone is full is kept",
         [&](EnemyPhase& f) {
             group(f, 2, 3, 36, aiNone, 0);
             f.FillZone(5);
         },
         2, aiNone},
        {"a station's zone is never left",
         [&](EnemyPhase& f) {
             // 13 phases are enough to leave zone 5 in the next row, so here it is the station
             // that keeps the group.
             group(f, 6, 24, 4, aiPatrol, 13);
             f.HoldSector(1, 1);
         },
         6, aiPatrol},
        {"after 12 phases a zone without station is left for a linked zone with room",
         [&](EnemyPhase& f) {
             group(f, 5, 6, 1, aiPatrol, 13);
             f.HoldSector(1, 1);
         },
         6, aiToZone},
        {"links to six-field zones only: the group stays and keeps patrolling",
         [&](EnemyPhase& f) {
             group(f, 5, 6, 1, aiPatrol, 13);
             f.HoldSector(1, 1);
             // Zone 7 is the only link left, and its size rules it out.
             GZones[5].Links[1] = 7;
             GZones[5].Links[2] = 0;
         },
         5, aiPatrol},
        {"a zone holding as many groups as its sectors less one has no room",
         [&](EnemyPhase& f) {
             group(f, 5, 6, 1, aiPatrol, 13);
             f.HoldSector(1, 1);
             // Groups 2, 3 and 4 sit in zone 6 with one unit each. Three groups are as many as it
             // admits, so group 1 finds no room there.
             for (int g = 2; g <= 4; ++g) {
                 f.PutComputer(g, kDestroyer, 20 + 4 * g, 20, g, 6, aiHold);
                 f.PutGroup(g, 6, {g});
             }
         },
         5, aiPatrol},
    };
    for (const ZoneRow& row : rows) {
        SCOPED_TRACE(row.why);
        TearDown();
        SetUp();
        row.setUp(*this);
        RunComputerPhase();
        EXPECT_EQ(GGroups[1].Zone, row.zone);
        const TUnitRec& u = OBJ[kUnit];
        EXPECT_EQ(u.STANJE, row.state);
        if (row.state == aiToZone) {
            // Sent to the centre of the new zone, with its legs counted afresh.
            const TZoneRec& z = GZones[row.zone];
            EXPECT_EQ(u.ZONA, row.zone);
            EXPECT_EQ(std::pair(int{u.X3}, int{u.Y3}),
                      std::pair(z.OriginX + z.Size / 2, z.OriginY + z.Size / 2));
            EXPECT_EQ(GGroups[1].TurnsInZone, 1);  // 0 on leaving, + 1 at the phase's end
        }
    }
}

TEST_F(EnemyPhase, OnTheFirstTurnAZoneWithoutStationIsLeftByHalfTheDraws) {
    PutComputer(1, kDestroyer, 6, 1, 1, 5, aiPatrol);
    PutGroup(1, 5, {1});
    int leaving = 0;
    constexpr int kDraws = 200;
    for (int tick = 0; tick < kDraws; ++tick) {
        // The draw depends on the clock, so each round sets another tick value.
        clock.SetTickCount(static_cast<std::uint32_t>(7919 * tick));
        GVREME = 1;
        // The group is not put back between the calls, so they must give an answer without moving
        // it.
        if (DecideGroupZoneChange(kUnit)) ++leaving;
        GVREME = 2;
        EXPECT_FALSE(DecideGroupZoneChange(kUnit)) << "only the first turn draws";
    }
    EXPECT_GT(leaving, kDraws / 4);
    EXPECT_LT(leaving, kDraws * 3 / 4);
    // With a single zone without station nobody leaves on the first turn either.
    GZones[7].Station = 2;
    GVREME = 1;
    for (int tick = 0; tick < 20; ++tick) {
        clock.SetTickCount(static_cast<std::uint32_t>(7919 * tick));
        EXPECT_FALSE(DecideGroupZoneChange(kUnit));
    }
}

TEST_F(EnemyPhase, PhaseLogsTheTurnRefillsShotsWithoutBonusAndCountsTurnsInZone) {
    GVREME = 7;
    TUnitRec& u = PutComputer(1, kDestroyer, 7, 7, 1, 5, aiHold);
    u.PALJBA = 0;
    // With no shots left and a bonus set, the unit must come out with exactly the Fire value of
    // its type; the bonus adds nothing.
    u.FireBonus = 1;
    PutGroup(1, 5, {1}).TurnsInZone = 3;
    TUnitRec& gone = PutComputer(2, kDestroyer, 9, 9, 2, 5, aiHold);
    // Takes the second unit off the map and marks it dead. Its record stays in the slot, where the
    // refill must pass it by.
    GM(9, 9) = gone.POZADINA;
    gone.X = gone.Y = 0;
    gone.Alive = 0;
    gone.PALJBA = 0;
    RunComputerPhase();
    ASSERT_FALSE(screen.log.empty());
    EXPECT_EQ(screen.log.front(), "--------------------------End of 7. turn");
    EXPECT_EQ(u.PALJBA, GUnitTypes[kDestroyer].Fire);
    EXPECT_EQ(gone.PALJBA, 0);
    EXPECT_EQ(GGroups[1].TurnsInZone, 4);
    EXPECT_EQ(GGroups[2].TurnsInZone, 0);  // not in use
}

TEST_F(EnemyPhase, AirUnitsDrawAWaypointSpeedOrHalfSpeedAwayInsideTheMap) {
    TUnitRec& u = PutComputer(1, kFighter, 1, 1, 0, 0);
    // From the corner (1, 1) it can only go right or down. With speed 5 the steps are 5 and, by
    // integer division, 2.
    const int s = u.SPEED;
    for (std::uint32_t step : {1u, 0u}) {  // 0: a clock that stands still still ends the draw
        SCOPED_TRACE(step);
        clock.SetStep(step);
        for (int round = 0; round < 20; ++round) {
            // Clearing the target first proves that each round sets a new one, since both
            // coordinates must come out at 1 or more.
            u.X3 = u.Y3 = 0;
            PickRandomWaypoint(kUnit);
            const int dx = u.X3 - u.X;
            const int dy = u.Y3 - u.Y;
            EXPECT_GE(u.X3, 1);
            EXPECT_GE(u.Y3, 1);
            EXPECT_TRUE(dx == 0 || std::abs(dx) == s || std::abs(dx) == s / 2) << dx;
            EXPECT_TRUE(dy == 0 || std::abs(dy) == s || std::abs(dy) == s / 2) << dy;
            EXPECT_TRUE(dx != 0 || dy != 0);
            // With step 0 the clock moves only here, which gives the next round another value to
            // draw from.
            clock.Advance(37);
        }
    }
    // Every candidate blocked or off the map: the target stays.
    for (auto [x, y] : {std::pair{1 + s, 1},
                        {1, 1 + s},
                        {1 + s, 1 + s},
                        {1 + s / 2, 1},
                        {1, 1 + s / 2},
                        {1 + s / 2, 1 + s / 2}})
        PutObstacle(x, y);
    // The blocked cells are (6, 1), (1, 6), (6, 6), (3, 1), (1, 3) and (3, 3). A cell such as (6,
    // 3) gets no obstacle, so the unchanged target also shows that one draw does not mix full and
    // half speed.
    u.X3 = 9;
    u.Y3 = 9;
    PickRandomWaypoint(kUnit);
    EXPECT_EQ(std::pair(int{u.X3}, int{u.Y3}), std::pair(9, 9));
}

// The real engine from here on: sweeps, shots and moves.

TEST_F(EnemyPhase, TheHuntReadsEverySlotOfTheHuntListHolesIncluded) {
    // A radar station sees both player units and lists them (the destroyer first, by type);
    // the artillery beside it sees only the destroyer and destroys it, which frees slot 1.
    PutComputer(1, 109, 20, 20, 0, 0);  // long-range radar, no shots
    PutComputer(2, 100, 23, 20, 0, 0);  // light artillery, radar 1
    TUnitRec& lost = PutPlayer(1, kDestroyer, 22, 20);
    // So low that the artillery's fire destroys it and leaves the hole in slot 1 that the hunt has
    // to step over.
    lost.oklop = 1;
    TUnitRec& seen = PutPlayer(2, 27, 18, 20);
    seen.oklop = 30;
    // A ship without group or order: only the hunt gives it anything to do.
    TUnitRec& hunter = PutComputer(3, kDestroyer, 15, 20, 0, 0);
    RunComputerPhase();
    // Makes sure the hole is really there; otherwise the next test would prove nothing about it.
    EXPECT_EQ(lost.Alive, 0);
    // The larger of the two distances counts diagonal neighbours as 1 too. From (15, 20) the
    // hunter must have come right up to the unit in slot 2.
    EXPECT_EQ(std::max(std::abs(hunter.X - seen.X), std::abs(hunter.Y - seen.Y)), 1)
        << "at " << int{hunter.X} << "," << int{hunter.Y};
}

TEST_F(EnemyPhase, AUnitWhoseMoveEndsOnItsZonesStationStaysThereAsItsGarrison) {
    // In the first turns of a conquest a unit that ends a move on its zone's major station
    // holds it; neither the track test nor the arrival test may send it on.
    struct Row {
        const char* why;
        std::uint8_t state;
        int x, y;    // the unit's cell
        int tx, ty;  // its target; the station lies on the way, three fields on
        int sx, sy;  // the station
    };
    for (const Row& r : {Row{"on its way to its track", aiToTrack, 23, 6, 31, 6, 26, 6},
                         Row{"on its way to the zone's centre", aiToZone, 26, 10, 26, 7, 26, 7}}) {
        SCOPED_TRACE(r.why);
        TearDown();
        SetUp();
        GObjectives[1].Kind = otConquerStations;
        // The station belongs to zone 6, the same zone as the unit and its group.
        PutStation(1, r.sx, r.sy, 2, scMajor, 6);
        TUnitRec& u = PutComputer(1, kDestroyer, r.x, r.y, 1, 6, r.state);
        u.X3 = static_cast<std::uint8_t>(r.tx);
        u.Y3 = static_cast<std::uint8_t>(r.ty);
        PutGroup(1, 6, {1});
        HoldSector(1, 1, 3);  // track 3: row 6
        RunComputerPhase();
        // Three fields at speed 3 end exactly on the station. In the first row the unit is also on
        // its track's row, in the second at its target, yet both must hold instead of going on.
        EXPECT_EQ(std::pair(int{u.X}, int{u.Y}), std::pair(r.sx, r.sy));
        EXPECT_EQ(u.STANJE, aiHold);
    }
}
