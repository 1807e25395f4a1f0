#include "opponent/groups.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "opponent/zones.h"
#include "platform/clock.h"

namespace {

// An empty 40 x 40 map whose zones 5 and 6 (12 fields, with a station: four strip sectors
// each) are cut into sectors, computer nation 2 (side 2) entering through zone 2.
class ComputerGroups : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameState();
        GEnemyNation = 2;
        GPlayerNation = 1;
        GMapWidth = 40;
        GMapHeight = 40;
        InitMapSectorGrid();
        ResetMapZones();
        GZones[1].EntrySide = 1;
        GZones[2].EntrySide = 2;
        GZones[3].EntrySide = 3;
        GZones[4].EntrySide = 4;
        for (int z : {5, 6}) {
            GZones[z].Size = 12;
            GZones[z].OriginX = static_cast<std::uint8_t>(z == 5 ? 1 : 20);
            GZones[z].OriginY = 1;
            GZones[z].Station = 1;
        }
        GZoneCount = 2;
        InitAiZones();
    }

    // A living computer unit of type in slot, in group g, standing at (x, y).
    static std::uint16_t Unit(int slot, int type, int g, int x = 0, int y = 0) {
        const auto id = static_cast<std::uint16_t>(ComputerIdBase + slot);
        TUnitRec& u = OBJ[id];
        u.TIP = static_cast<std::uint8_t>(type);
        u.GRUPA = static_cast<std::uint8_t>(g);
        u.Alive = 1;
        u.X = static_cast<std::uint8_t>(x);
        u.Y = static_cast<std::uint8_t>(y);
        if (slot > GComputerUnitCount) GComputerUnitCount = static_cast<std::uint8_t>(slot);
        return id;
    }

    FakeClock clock_;
    ScopedFakeClock useClock_{clock_};
};

}  // namespace

TEST_F(ComputerGroups, BuildListsLivingUnitsInCreationOrderAndSkipsArtillery) {
    Unit(1, 43, 1);
    Unit(2, 103, 1);  // artillery belongs to no group, whatever its number
    Unit(3, 53, 1);
    Unit(4, 43, 2);
    OBJ[Unit(5, 43, 2)].Alive = 0;  // destroyed: no longer a member
    Unit(6, 27, 1);
    Unit(7, 27, 1);
    Unit(8, 27, 1);  // a fifth unit of group 1 finds no slot
    BuildComputerGroups();
    EXPECT_EQ(GGroups[1].BRODOVI[1], 60201);
    EXPECT_EQ(GGroups[1].BRODOVI[2], 60203);
    EXPECT_EQ(GGroups[1].BRODOVI[3], 60206);
    EXPECT_EQ(GGroups[1].BRODOVI[4], 60207);
    EXPECT_EQ(GGroups[1].MemberCount, 4);
    EXPECT_EQ(GGroups[2].MemberCount, 1);
    EXPECT_EQ(GGroups[2].BRODOVI[2], 0);
    // The computer's side (nation 2: side 2) enters through the zone of side code 2.
    EXPECT_EQ(GGroups[1].Zone, 2);
    EXPECT_EQ(GGroups[1].TurnsInZone, 0);
    // Building again lists nobody twice.
    BuildComputerGroups();
    EXPECT_EQ(GGroups[1].MemberCount, 4);
    EXPECT_EQ(GGroups[3].MemberCount, 0);
}

TEST_F(ComputerGroups, TracksFollowTheGroupsWeight) {
    struct Case {
        std::vector<int> types;
        std::vector<int> tracks;
    };
    const std::vector<Case> cases = {
        {{43}, {1}},
        {{43, 27}, {1, 2}},  // two small ships, three fields apart
        {{43, 53}, {1, 3}},  // a cruiser in the pair: five fields apart
        {{53, 63}, {1, 3}},
        {{43, 43, 27}, {1, 2, 3}},
        {{80, 43, 93}, {1, 2, 3}},  // a light trio (air unit, auxiliary) takes all three too
    };
    for (const Case& c : cases) {
        SetUp();
        for (std::size_t i = 0; i < c.types.size(); ++i)
            Unit(static_cast<int>(i) + 1, c.types[i], 1);
        GGroupCount = 1;
        BuildComputerGroups();
        GGroups[1].Zone = 5;
        AssignGroupSector(1);
        ASSERT_NE(GGroups[1].Sector, 0);
        for (std::size_t i = 0; i < c.types.size(); ++i)
            EXPECT_EQ(OBJ[GGroups[1].BRODOVI[i + 1]].SINA, c.tracks[i]) << "member " << i + 1;
    }
}

TEST_F(ComputerGroups, AGroupOfFourNeverFitsASectorAndGoesOnHold) {
    for (int i = 1; i <= 4; ++i) Unit(i, 43, 1);
    BuildComputerGroups();
    GGroups[1].Zone = 5;
    AssignGroupSector(1);
    EXPECT_EQ(GGroups[1].Sector, 0);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(OBJ[GGroups[1].BRODOVI[i]].STANJE, aiHold);
    for (int s = 1; s <= GZones[5].SectorCount; ++s) EXPECT_EQ(GZones[5].Sectors[s].Group, 0);
}

TEST_F(ComputerGroups, AGroupFindingEverySectorTakenGoesOnHoldAndKeepsItsSector) {
    Unit(1, 43, 1);
    BuildComputerGroups();
    GGroups[1].Zone = 5;
    for (int s = 1; s <= GZones[5].SectorCount; ++s) GZones[5].Sectors[s].Group = 9;
    GGroups[1].Sector = 2;
    GGroups[1].SectorZone = 6;
    AssignGroupSector(1);
    EXPECT_EQ(OBJ[60201].STANJE, aiHold);
    EXPECT_EQ(GGroups[1].Sector, 2);
    EXPECT_EQ(GZones[5].Sectors[2].Group, 9);  // nobody else's sector is released
}

TEST_F(ComputerGroups, TakingANewSectorFreesTheOldOneInTheZoneWhereItWasTaken) {
    Unit(1, 43, 1);
    Unit(2, 43, 1);
    BuildComputerGroups();
    GGroups[1].Zone = 5;
    AssignGroupSector(1);
    const int first = GGroups[1].Sector;
    ASSERT_NE(first, 0);
    EXPECT_EQ(GZones[5].Sectors[first].Group, 1);
    EXPECT_EQ(GGroups[1].SectorKind, GZones[5].Sectors[first].Kind);
    // Zone 6 holds a group 2 in the sector of the same number.
    GZones[6].Sectors[first].Group = 2;
    GGroups[1].Zone = 6;
    AssignGroupSector(1);
    EXPECT_EQ(GZones[5].Sectors[first].Group, 0);
    EXPECT_EQ(GZones[6].Sectors[first].Group, 2);
    ASSERT_NE(GGroups[1].Sector, 0);
    EXPECT_EQ(GZones[6].Sectors[GGroups[1].Sector].Group, 1);
}

TEST_F(ComputerGroups, AGroupThatLostOneOfFourFitsAndEveryLivingMemberGetsATrack) {
    for (int i = 1; i <= 4; ++i) Unit(i, 43, 1);
    BuildComputerGroups();
    // The second member is destroyed in play: its id stays listed.
    OBJ[60202].Alive = 0;
    GGroups[1].MemberCount = 3;
    GGroups[1].Zone = 5;
    AssignGroupSector(1);
    ASSERT_NE(GGroups[1].Sector, 0);
    EXPECT_EQ(OBJ[60201].SINA, 1);
    EXPECT_EQ(OBJ[60203].SINA, 2);
    EXPECT_EQ(OBJ[60204].SINA, 3);
    SetGroupTrackTargets(1);
    for (std::uint16_t id : {60201, 60203, 60204}) {
        EXPECT_EQ(OBJ[id].STANJE, aiToTrack);
        EXPECT_NE(OBJ[id].X3, 0);
    }
}

TEST_F(ComputerGroups, MembersHeadForTheFartherEndOfTheirTrackAndTheFirstOnATie) {
    // Sector 1 of zone 5: row tracks 1, 4 and 6 from column 1 to 12.
    Unit(1, 43, 1, 3, 1);   // nearer the first end: heads for (12, 1)
    Unit(2, 43, 1, 11, 4);  // nearer the other end: heads for (1, 4)
    BuildComputerGroups();
    GGroups[1].Zone = 5;
    GGroups[1].Sector = 1;
    GGroups[1].SectorZone = 5;
    OBJ[60201].SINA = 1;
    OBJ[60202].SINA = 2;
    OBJ[60202].STANJE = aiHold;
    OBJ[60201].LegCount = 7;
    SetGroupTrackTargets(1);
    EXPECT_EQ(OBJ[60201].X3, 12);
    EXPECT_EQ(OBJ[60201].Y3, 1);
    EXPECT_EQ(OBJ[60202].X3, 1);
    EXPECT_EQ(OBJ[60202].Y3, 4);
    EXPECT_EQ(OBJ[60201].STANJE, aiToTrack);
    EXPECT_EQ(OBJ[60202].STANJE, aiHold);  // a holding unit keeps holding
    EXPECT_EQ(OBJ[60201].LegCount, 0);
    EXPECT_EQ(OBJ[60201].SEKTOR, 1);
    // A unit exactly between both ends heads for the first end.
    GZones[5].Sectors[1].SINA[1].EKS0X = 1;
    GZones[5].Sectors[1].SINA[1].EKS1X = 5;
    OBJ[60201].X = 3;
    SetGroupTrackTargets(1);
    EXPECT_EQ(OBJ[60201].X3, 1);
}

TEST_F(ComputerGroups, WeightCountsSmallShipsOnceAndTwoCellShipsTwice) {
    Unit(1, 43, 1);
    Unit(2, 53, 1);
    Unit(3, 80, 1);
    Unit(4, 93, 1);
    BuildComputerGroups();
    EXPECT_EQ(GroupWeight(1), 3);
}
