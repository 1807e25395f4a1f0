/*
 * Tests where units stand when a game begins: on a scenario's listed positions, scattered in
 * zones, as garrisons, and as air units beside stations. The fixture resets the shared globals and
 * lays out a small map, and its helpers then fill OBJ, GZones, GStations and GM. Where groups
 * matter, a test sets GGroupCount and runs BuildComputerGroups before the placement call, because
 * the units reach the placement through GGroups. The results are read back from OBJ and GM. The
 * last test uses a delivered scenario instead of the hand-made map.
 */
#include "data/placement.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/mission_setup.h"
#include "data/scenario.h"
#include "data/unit_creation.h"
#include "data/unit_types.h"
#include "opponent/groups.h"
#include "platform/clock.h"

namespace {

constexpr std::uint16_t kRock = 37000;  // an obstacle field, and land for air units

using Field = std::pair<int, int>;
// Widens both coordinates to int, so a field is compared as one value and a failure prints it as
// two numbers.
Field At(const TUnitRec& u) {
    return {u.X, u.Y};
}
// Takes second fields as well: 60104 is the second field of unit 60004.
Field At(int id) {
    return At(OBJ[id]);
}

// A clear 40 x 40 map, computer nation 2, no zones, no stations, a fake clock.
class Placement : public ::testing::Test {
  protected:
    // Two tests call this again inside a loop to start their next round, so it has to clear
    // whatever an earlier round put into the globals.
    void SetUp() override {
        InitUnitTypeTable();
        GGameMode = 0;
        ResetGameState();
        GPlayerNation = 1;
        GEnemyNation = 2;
        GMapWidth = 40;
        GMapHeight = 40;
        InitMapSectorGrid();
        // Coordinates start at 1. Column 0 stands for "off the map", so it is not part of the map
        // that is cleared here.
        for (int x = 1; x <= 40; ++x)
            for (int y = 1; y <= 40; ++y) GM(x, y) = 0;
        ResetMapZones();
    }

    // A living unit of type in the side's slot, on (x, y) facing north, or off the map.
    static std::uint16_t Unit(bool computer, int slot, int type, int group = 0, int x = 0,
                              int y = 0) {
        // Player slot 1 gives id 60001 and computer slot 1 gives 60201.
        const auto id =
            static_cast<std::uint16_t>((computer ? ComputerIdBase : PlayerIdBase) + slot);
        // Only type, life and group are written. X keeps the 0 of the reset until the unit is put
        // on a field, which is how a test makes a unit that is off the map.
        TUnitRec& u = OBJ[id];
        u.TIP = static_cast<std::uint8_t>(type);
        u.Alive = 1;
        u.GRUPA = static_cast<std::uint8_t>(group);
        // The count is the highest slot in use, not the number of units, so slots may be filled in
        // any order. A gap below the highest slot is counted too.
        if (computer && slot > GComputerUnitCount)
            GComputerUnitCount = static_cast<std::uint8_t>(slot);
        if (!computer && slot > GNOBROD) GNOBROD = static_cast<std::uint8_t>(slot);
        if (x != 0) {
            // Facing 6 is north, so the second field lies one row below: a cruiser on (2, 8) also
            // holds (2, 9) under its id plus 100.
            PutUnitOnMapCell(id, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 6);
            if (IsTwoCellType(type))
                PutUnitOnMapCell(static_cast<std::uint16_t>(id + 100), static_cast<std::uint8_t>(x),
                                 static_cast<std::uint8_t>(y + 1), 6);
        }
        return id;
    }

    // The origin is the corner with the lowest column and row. Zones from 5 up count as AI zones:
    // zone 7 raises GZoneCount to 3, while entry zone 2 leaves it alone.
    static void Zone(int z, int size, int ox, int oy, int station = 0) {
        GZones[z].Size = static_cast<std::uint8_t>(size);
        GZones[z].OriginX = static_cast<std::uint8_t>(ox);
        GZones[z].OriginY = static_cast<std::uint8_t>(oy);
        GZones[z].Station = static_cast<std::uint8_t>(station);
        if (z > 4 && z - 4 > GZoneCount) GZoneCount = static_cast<std::uint8_t>(z - 4);
    }

    // Stations are numbered from 1 in the order of the calls. A test that ties a zone to a station
    // has to pass the number this order will give.
    static int Station(int x, int y, int owner, int cls = scOrdinary, int zone = 0) {
        const int s = ++GStations.Count;
        TStationRec& st = GStations.Station[s];
        st.X = static_cast<std::uint8_t>(x);
        st.Y = static_cast<std::uint8_t>(y);
        st.Owner = st.StartOwner = static_cast<std::uint8_t>(owner);
        st.Class = static_cast<std::uint8_t>(cls);
        st.Zone = static_cast<std::uint8_t>(zone);
        GM(x, y) = static_cast<std::uint16_t>(owner == 1 ? 3900 : 4000);
        return s;
    }

    // Reports each fault as a failure of its own, so one run shows the whole list and the test
    // still goes on.
    static void ExpectSound() {
        for (const std::string& fault : FindMapUnitFaults()) ADD_FAILURE() << fault;
    }

    // Must stay above useClock_: members are built in this order and destroyed in reverse, so the
    // clock exists for as long as the scope refers to it.
    FakeClock clock_;
    ScopedFakeClock useClock_{clock_};
};

}  // namespace

// A selector above 100 names a range and a small one names just that type. The width does not
// follow from the number: 150 covers 50 to 59, 125 only 25 to 28, and 210 all of 10 to 49.
TEST(ScatterSelectors, NameTheirRangesOfTypes) {
    const std::vector<std::tuple<int, int, int>> cases = {
        {150, 50, 59}, {110, 10, 19}, {101, 1, 10},  {200, 100, 109}, {125, 25, 28},
        {130, 30, 34}, {135, 35, 39}, {210, 10, 49}, {27, 27, 27},    {35, 35, 35},
    };
    for (auto [v, lo, hi] : cases) {
        TTypeRange r = GetScatterTypeRange(static_cast<std::uint8_t>(v));
        EXPECT_EQ(r.Low, lo) << v;
        EXPECT_EQ(r.High, hi) << v;
    }
    // Selector 0 has to stay empty. If it held type 0, an unset selector would match records
    // without a type.
    EXPECT_FALSE(GetScatterTypeRange(0).Contains(0));
}

// Entries are worked through in order, and units of the wanted type are taken by slot: the two
// entries of type 43 on (10, 10) go to slots 1 and 2.
TEST_F(Placement, ScenarioPositionsTakeTheFirstUnitsOfTheirTypesAndAvoidOtherUnits) {
    Unit(false, 1, 43, 1, 2, 2);
    Unit(false, 2, 43, 1);  // off the map: nothing to give back
    Unit(false, 3, 43, 1, 2, 5);
    Unit(false, 4, 53, 2, 2, 8);
    Unit(false, 5, 53, 2, 4, 8);
    Unit(false, 6, 27, 3, 2, 12);
    Unit(false, 7, 27, 3, 2, 14);
    Unit(true, 1, 43, 1, 20, 20);
    GScenario.PlacementFacing = 6;
    auto& p = GScenario.Placements;
    p[1] = {43, 10, 10};
    p[2] = {43, 10, 10};  // the same field: one column to the right
    p[3] = {43, 20, 20};  // a computer unit there, and one at (21, 20) too: skipped
    p[4] = {53, 15, 10};  // second field at (15, 11)
    p[5] = {53, 18, 39};  // second field would hold a unit: skipped
    p[6] = {27, 40, 30};
    p[7] = {27, 40, 30};  // pushed past the map's last column: skipped
    p[8] = {53, 25, 40};  // second field below the map's last row: skipped
    // These two stand in the way before placing begins: (21, 20) blocks the step to the right for
    // entry 3, and (18, 40) blocks the second field of entry 5.
    Unit(true, 2, 43, 1, 21, 20);
    Unit(true, 3, 43, 1, 18, 40);
    PlaceUnitsAtScenarioPositions();
    EXPECT_EQ(At(60001), Field(10, 10));
    EXPECT_EQ(At(60002), Field(11, 10));
    EXPECT_EQ(At(60003), Field(2, 5));
    EXPECT_EQ(At(60004), Field(15, 10));
    EXPECT_EQ(At(60104), Field(15, 11));
    EXPECT_EQ(OBJ[60004].Heading, 6);
    EXPECT_EQ(At(60005), Field(4, 8));
    EXPECT_EQ(At(60006), Field(40, 30));
    EXPECT_EQ(At(60007), Field(2, 14));
    EXPECT_EQ(GM(2, 2), 0);  // the old field got its word back
    EXPECT_EQ(GM(2, 8), 0);  // and both fields of a two-cell unit
    EXPECT_EQ(GM(2, 9), 0);
    // A skipped entry must not overwrite the word of the unit that blocked it.
    EXPECT_EQ(GM(20, 20), 60201);
    ExpectSound();
}

// With facing 6 the second field goes one row below, but facing 1 gives it no place. The entry is
// then dropped as a whole, and the cruiser stays on (2, 2).
TEST_F(Placement, ATwoCellUnitWithADiagonalFacingHasNoPlaceForItsSecondField) {
    Unit(false, 1, 53, 1, 2, 2);
    GScenario.PlacementFacing = 1;
    GScenario.Placements[1] = {53, 10, 10};
    PlaceUnitsAtScenarioPositions();
    EXPECT_EQ(OBJ[60001].X, 2);
    ExpectSound();
}

// A group is scattered when its first member's type fits one of the two selectors and it is still
// in its entry zone. Four of the seven groups qualify, and two zones are large enough, so each
// zone gets two.
TEST_F(Placement, ScatteredGroupsFillTheLargeZonesEvenlyNearTheirCentres) {
    Zone(2, 4, 34, 2);
    // Makes zone 2 the computer's entry zone, where BuildComputerGroups starts the groups, as the
    // check of group 1 shows.
    GZones[2].EntrySide = 2;
    Zone(5, 12, 2, 20);             // centre (8, 26)
    Zone(6, 6, 30, 30);             // a station's zone: never a scatter target
    Zone(7, 12, 20, 2);             // centre (26, 8)
    GScenario.ScatterTypesA = 150;  // cruisers 50..59
    GScenario.ScatterTypesB = 27;
    // Counts on across the group calls, so no two groups share a slot.
    int slot = 0;
    auto group = [&](int g, std::vector<int> types) {
        for (int t : types) {
            ++slot;
            // Six units to a row, with rows two apart to leave room for second fields: slot 1
            // stands on (31, 10), slot 6 on (30, 12) and slot 12 on (30, 14).
            Unit(true, slot, t, g, 30 + slot % 6, 10 + 2 * (slot / 6));
        }
    };
    group(1, {53, 43});
    group(2, {27, 27});
    group(3, {50});
    group(4, {56, 27});
    group(5, {43, 53});  // first member outside both ranges
    group(6, {80, 53});  // an air unit first
    GGroupCount = 6;
    BuildComputerGroups();
    ASSERT_EQ(GGroups[1].Zone, 2);
    // Group 3 left its entry zone already and is no longer eligible.
    GGroups[3].Zone = 5;
    // The late group needs another build. Group 3's zone is set once more after it, so the scatter
    // meets the same state whatever the build did to that zone.
    group(7, {52});
    GGroupCount = 7;
    BuildComputerGroups();
    GGroups[3].Zone = 5;
    // Type 50 fits the selector, so only the changed zone can keep this group where it is.
    const int group3X = OBJ[GGroups[3].BRODOVI[1]].X;
    ScatterGroupsInZones();
    std::map<int, int> perZone;
    for (int g : {1, 2, 4, 7}) {
        const TGroupRec& grp = GGroups[g];
        ++perZone[grp.Zone];
        const TZoneRec& z = GZones[grp.Zone];
        // Zone 5 gives 2 + 12 / 2 = 8 and 20 + 12 / 2 = 26. The bound of 4 then allows columns 4
        // to 12 and rows 22 to 30.
        const int cx = z.OriginX + z.Size / 2;
        const int cy = z.OriginY + z.Size / 2;
        for (std::uint16_t id : grp.BRODOVI) {
            // An entry of 0 names no unit.
            if (id == 0) continue;
            const TUnitRec& u = OBJ[id];
            EXPECT_LE(std::abs(u.X - cx), 4) << "unit " << id;
            EXPECT_LE(std::abs(u.Y - cy), 4) << "unit " << id;
            EXPECT_EQ(u.ZONA, grp.Zone);
            EXPECT_EQ(u.STANJE, aiInZone);
            EXPECT_EQ(u.Heading, hdSouth);
            // Scattered units face south, so the second field is now one row above, where it was
            // one row below at the start.
            if (IsTwoCellType(u.TIP)) {
                EXPECT_EQ(OBJ[id + 100].X, u.X);
                EXPECT_EQ(OBJ[id + 100].Y, u.Y - 1);
            }
        }
    }
    // Only the even split is fixed. Which group lands in which zone is left open.
    EXPECT_EQ(perZone, (std::map<int, int>{{5, 2}, {7, 2}}));
    // The first member decides for the whole group: both groups also hold a 53, yet 43 and 80 come
    // first and fit neither selector.
    EXPECT_EQ(GGroups[5].Zone, 2);
    EXPECT_EQ(GGroups[6].Zone, 2);
    EXPECT_EQ(OBJ[GGroups[3].BRODOVI[1]].X, group3X);
    ExpectSound();
}

// The size has to be above 6: zones of exactly 6 do not count, whether there is one or two of
// them.
TEST_F(Placement, WithoutAZoneLargerThanSixNothingIsScattered) {
    for (int zones : {1, 2}) {  // a single AI zone of six fields included
        SetUp();
        Zone(5, 6, 2, 20);
        if (zones == 2) Zone(6, 6, 20, 20);
        GScenario.ScatterTypesA = 150;
        Unit(true, 1, 53, 1, 30, 10);
        GGroupCount = 1;
        BuildComputerGroups();
        ScatterGroupsInZones();
        EXPECT_EQ(OBJ[60201].X, 30) << zones;
        EXPECT_EQ(OBJ[60201].STANJE, 0) << zones;
    }
}

TEST_F(Placement, ASingleLargeZoneTakesEveryScatteredGroup) {
    Zone(5, 12, 2, 20);  // centre (8, 26), offsets up to 5
    GScenario.ScatterTypesA = 150;
    // The group number serves as the slot as well, so the unit of group g is ComputerIdBase + g.
    for (int g = 1; g <= 3; ++g) Unit(true, g, 53, g, 30 + 2 * g, 10);
    GGroupCount = 3;
    BuildComputerGroups();
    ScatterGroupsInZones();
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(GGroups[g].Zone, 5);
        const TUnitRec& u = OBJ[ComputerIdBase + g];
        EXPECT_LE(std::abs(u.X - 8), 5);
        EXPECT_LE(std::abs(u.Y - 26), 5);
    }
    ExpectSound();
}

// The zone is given to the group even when its member finds no field: the group then belongs to
// zone 5 while the cruiser still stands in column 30.
TEST_F(Placement, AFullZoneCentreLeavesTheMemberWhereItIs) {
    Zone(5, 12, 2, 20);
    GScenario.ScatterTypesA = 150;
    // Covers columns 2 to 13 and rows 20 to 31, which is all of the zone, so no offset from the
    // centre meets an open field.
    for (int x = 2; x <= 13; ++x)
        for (int y = 20; y <= 31; ++y) GM(x, y) = kRock;
    Unit(true, 1, 53, 1, 30, 10);
    GGroupCount = 1;
    BuildComputerGroups();
    ScatterGroupsInZones();
    EXPECT_EQ(GGroups[1].Zone, 5);
    EXPECT_EQ(OBJ[60201].X, 30);
    ExpectSound();
}

TEST_F(Placement, GarrisonsHoldComputerStationsInTheStateTheObjectiveAsks) {
    struct Case {
        int kind;
        int state;
    };
    // The same layout is run twice, and only the objective differs: it decides which state the
    // garrison's units get.
    for (Case c : {Case{otConquerStations, aiToStation}, Case{otDefendStations, aiInZone}}) {
        SetUp();
        Zone(2, 4, 34, 2);
        GZones[2].EntrySide = 2;
        Zone(5, 6, 10, 10, 1);
        Zone(6, 6, 20, 20, 2);
        // This call makes station 1 and the next one station 2, matching the last arguments of the
        // two zones above. Zone and station have to name each other.
        Station(12, 12, 2, scMajor, 5);
        Station(22, 22, 2, scOrdinary, 6);  // ordinary: no garrison in a station mission
        GObjectives[1].Kind = static_cast<std::uint8_t>(c.kind);
        Unit(true, 1, 3, 1, 34, 2);  // a transporter in the group: never a garrison
        Unit(true, 2, 43, 1, 34, 3);
        Unit(true, 3, 13, 2, 34, 4);  // a stealth ship first: never
        Unit(true, 4, 43, 3, 35, 2);  // group 3 qualifies
        Unit(true, 5, 53, 3, 36, 4);
        GM(11, 11) = kRock;  // the first member's start field is blocked: it walks east
        GGroupCount = 3;
        BuildComputerGroups();
        AssignComputerGroupsToStations();
        EXPECT_EQ(GGroups[3].Zone, 5);
        EXPECT_EQ(GGroups[1].Zone, 2);
        EXPECT_EQ(GGroups[2].Zone, 2);
        // The garrison starts at (11, 11) and the rock moves it one column on. The cruiser follows
        // on (14, 11), with its second field in the row above because it faces south.
        EXPECT_EQ(At(60204), Field(12, 11));
        EXPECT_EQ(At(60205), Field(14, 11));
        EXPECT_EQ(At(60305), Field(14, 10));
        for (std::uint16_t id : {60204, 60205}) {
            EXPECT_EQ(OBJ[id].STANJE, c.state) << "kind " << c.kind;
            EXPECT_EQ(OBJ[id].ZONA, 5);
            EXPECT_EQ(OBJ[id].Heading, hdSouth);
        }
        ExpectSound();
    }
}

// Group 1 is led by an air unit and group 2 by a stealth ship, so both stay in the entry zone and
// the ship keeps its field.
TEST_F(Placement, WithNoQualifyingGroupAStationStaysUnguarded) {
    Zone(2, 4, 34, 2);
    GZones[2].EntrySide = 2;
    Zone(5, 6, 10, 10, 1);
    Station(12, 12, 2, scMajor, 5);
    GObjectives[1].Kind = otConquerStations;
    Unit(true, 1, 80, 1);
    Unit(true, 2, 13, 2, 34, 4);
    GGroupCount = 2;
    BuildComputerGroups();
    AssignComputerGroupsToStations();
    EXPECT_EQ(GGroups[1].Zone, 2);
    EXPECT_EQ(GGroups[2].Zone, 2);
    EXPECT_EQ(OBJ[60202].X, 34);
}

TEST_F(Placement, AirUnitsTakeOneStationEachUntilEveryStationHasOne) {
    for (int s = 0; s < 3; ++s) {
        // The stations stand in columns 5, 17 and 29, too far apart for one to use another's land.
        const int x = 5 + 12 * s;
        Station(x, 10, 2);
        GM(x + 1, 11) = kRock;  // one field of land beside each
    }
    Station(20, 30, 1);  // the player's, without land: its air unit stays off the map
    for (int i = 1; i <= 5; ++i) Unit(true, i, 80, 1);
    Unit(false, 1, 83);
    DeployAirUnitsAtStations();
    // Gathered in a set because the order of the stations is open. Three different values prove
    // that none was used twice before each had a unit.
    std::set<int> first;
    for (int i = 1; i <= 3; ++i) first.insert(OBJ[ComputerIdBase + i].ZONA);
    EXPECT_EQ(first, (std::set<int>{1, 2, 3}));
    // Each station had one field of land: the later units find none and stay off the map.
    for (int i = 1; i <= 3; ++i) {
        const TUnitRec& u = OBJ[ComputerIdBase + i];
        const TStationRec& st = GStations.Station[u.ZONA];
        EXPECT_EQ(At(u), std::make_pair(st.X + 1, st.Y + 1));
        EXPECT_EQ(u.Heading, hdNorth);
        // The unit keeps the word of the land it covers, so the field can get it back when the
        // unit leaves.
        EXPECT_EQ(u.POZADINA, kRock);
    }
    EXPECT_EQ(OBJ[60204].X, 0);
    EXPECT_EQ(OBJ[60205].X, 0);
    EXPECT_EQ(OBJ[60001].X, 0);
    ExpectSound();
}

TEST_F(Placement, LaterAirUnitsShareStationsAndAMovedOneGivesItsFieldBack) {
    for (int s = 0; s < 3; ++s) {
        const int x = 5 + 12 * s;
        Station(x, 10, 2);
        // Three land fields at each of three stations make nine for five units, so here nobody
        // stays off the map.
        for (int dy = 1; dy <= 3; ++dy) GM(x, 10 + dy) = kRock;
    }
    for (int i = 1; i <= 5; ++i) Unit(true, i, 80, 1);
    // The fourth unit stands on the map already, on an open field.
    PutUnitOnMapCell(60204, 30, 30, 0);
    DeployAirUnitsAtStations();
    for (int i = 1; i <= 5; ++i) {
        const TUnitRec& u = OBJ[ComputerIdBase + i];
        ASSERT_NE(u.X, 0) << i;
        EXPECT_GE(u.ZONA, 1);
        EXPECT_LE(u.ZONA, 3);
    }
    // The fourth unit was on the map before, and its old field must not keep its id after the
    // move.
    EXPECT_EQ(GM(30, 30), 0);
    ExpectSound();
}

// The land at (6, 6) would do for an air unit, so only the station's owner can be what keeps it
// off the map.
TEST_F(Placement, ASideWithoutStationsKeepsItsAirUnitsOffTheMap) {
    Station(5, 5, 1);
    GM(6, 6) = kRock;
    Unit(true, 1, 80, 1);
    DeployAirUnitsAtStations();
    EXPECT_EQ(OBJ[60201].X, 0);
}

TEST_F(Placement, TheDeliveredFirstScenarioPutsItsTenUnitsOnTheirFields) {
    FakeClock clock;
    ScopedFakeClock useClock(clock);
    GBaseDir = CALDERYN_GAME_DIR;
    GGameMode = gmMission;
    GDifficulty = dfCaptain;
    SetUpScenarioMission(1);
    const std::vector<std::tuple<int, int, int>> placed = {
        {53, 28, 15}, {13, 27, 17}, {43, 26, 18}, {43, 30, 18}, {13, 29, 17},
        {73, 3, 15},  {43, 2, 17},  {33, 1, 18},  {33, 5, 18},  {43, 4, 17},
    };
    for (auto [type, x, y] : placed) {
        // The test does not fix which slot stands where. It takes the id from the map and accepts
        // any of the player's slots from 1 to 89.
        const std::uint16_t id = GM(x, y);
        ASSERT_GE(id, 60001) << x << "," << y;
        ASSERT_LE(id, 60089) << x << "," << y;
        EXPECT_EQ(OBJ[id].TIP, type);
        EXPECT_EQ(OBJ[id].Heading, hdNorth);
    }
    const std::uint16_t cruiser = GM(28, 15);
    EXPECT_EQ(GM(28, 16), cruiser + 100);
}
