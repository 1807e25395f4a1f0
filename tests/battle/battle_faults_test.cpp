#include "battle/battle_faults.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/contacts.h"
#include "battle_fixture.h"
#include "data/tech.h"
#include "data/unit_types.h"
#include "opponent/groups.h"

namespace {

class BattleFaults : public BattleFixture {
  protected:
    // A sound little battle: a player destroyer, a computer cruiser in group 1, two stations.
    void PutBattle() {
        PlaceUnit(60001, 43, 3, 3);
        PlaceUnit(60201, 53, 10, 10);
        // Membership is recorded on both sides, in the unit and in the group's list, and the two
        // must agree.
        OBJ[60201].GRUPA = 1;
        GGroups[1].BRODOVI[1] = 60201;
        GGroups[1].MemberCount = 1;
        GGroupCount = 1;
        PutStation(1, 5, 5, 1);
        PutStation(2, 10, 10, 2, scOrdinary);  // under the cruiser
        // Element 0 holds the number of entries and the entries start at 1.
        AGONIC[1] = 60001;
        AGONIC[0] = 1;
    }

    // Looks for part of a text, so one kind of damage may cause further reports without failing
    // the row.
    static bool Mentions(const std::vector<std::string>& faults, const std::string& text) {
        for (const std::string& f : faults)
            if (f.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(BattleFaults, ASoundBattleHasNone) {
    PutBattle();
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the faults found.
    EXPECT_EQ(FindBattleFaults(), std::vector<std::string>{});
}

TEST_F(BattleFaults, EachBrokenRuleIsReported) {
    struct Row {
        const char* why;
        std::function<void()> breakIt;
        const char* mention;
    };
    const std::vector<Row> rows = {
        {"a unit's field lost from the map", [] { GM(3, 3) = 0; }, "unit 60001"},
        {"a second field left behind",
         [] {
             OBJ[60301].X = 12;
             GM(12, 10) = 60301;
         },
         "unit 60201"},
        {"a station showing the other owner", [] { GM(5, 5) = MapWordOf(moComputerMajorStation); },
         "station 1"},
        {"a station under a unit showing the wrong class",
         [] { OBJ[60201].POZADINA = MapWordOf(moComputerMajorStation); }, "station 2"},
        {"a hunt list counting a freed slot", [] { AGONIC[1] = 0; }, "hunt list"},
        {"a group counting a destroyed member", [] { OBJ[60201].Alive = 0; }, "group 1"},
        {"a shield above the type's and the bonus", [] { OBJ[60001].oklop = 7; }, "shield"},
        {"a living unit without shield", [] { OBJ[60001].oklop = 0; }, "without shield"},
        {"energy above full", [] { OBJ[60001].ENERGY = 31; }, "energy"},
        {"shots above the type's and the bonus", [] { OBJ[60201].PALJBA = 4; }, "shots"},
        {"a full loss list overrun", [] { GLossList.Count = kMaxLosses + 1; }, "loss list"},
        {"a marker its field does not show",
         [] {
             GLastSeenList.Count = 1;
             GLastSeenList.Entries[1] = {7, 7, 42};
         },
         "marker 1"},
        {"a marker that replaced another marker",
         [] {
             GLastSeenList.Count = 1;
             GLastSeenList.Entries[1] = {7, 7, 63};
             GM(7, 7) = MapWordOf(63);
         },
         "marker 1"},
        {"a marker under a unit that replaced what would read as a unit id",
         [] {
             GLastSeenList.Count = 1;
             GLastSeenList.Entries[1] = {3, 3, 600};
         },
         "marker 1"},
        {"a marker off the map",
         [] {
             GLastSeenList.Count = 1;
             GLastSeenList.Entries[1] = {static_cast<std::uint8_t>(GMapWidth + 1), 1, 0};
         },
         "marker 1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        TearDown();
        SetUp();
        PutBattle();
        r.breakIt();
        EXPECT_TRUE(Mentions(FindBattleFaults(), r.mention));
    }
    // The bonus counts: a destroyer with one shield point of technology may hold 7.
    TearDown();
    SetUp();
    PutBattle();
    OBJ[60001].EKSoklop = 1;
    OBJ[60001].oklop = 7;
    EXPECT_EQ(FindBattleFaults(), std::vector<std::string>{});
    // Each purchase for a class with a shield bonus gave it one point more: shield 1 and fire 1
    // bought for destroyers allow 8, not 9.
    const int destroyers = GetTechClassOfType(43);
    GTechBonus[1][destroyers][tkShield] = 1;
    GTechBonus[1][destroyers][tkFire] = 1;
    OBJ[60001].oklop = 8;
    EXPECT_EQ(FindBattleFaults(), std::vector<std::string>{});
    OBJ[60001].oklop = 9;
    EXPECT_TRUE(Mentions(FindBattleFaults(), "shield 9"));
}

TEST_F(BattleFaults, AFighterOverAShipOnAStationIsSound) {
    PutBattle();
    PlaceUnit(60002, 43, 5, 5);
    PlaceUnit(60003, 80, 5, 5);  // back on its start field, over the ship
    ASSERT_EQ(OBJ[60003].POZADINA, 60002);
    EXPECT_EQ(FindBattleFaults(), std::vector<std::string>{});
    OBJ[60002].POZADINA = MapWordOf(moComputerMajorStation);
    EXPECT_TRUE(Mentions(FindBattleFaults(), "station 1"));
}

TEST_F(BattleFaults, MarkersThatMatchTheMapAreSound) {
    PutBattle();
    // A destroyer's marker (63) on open space, and one under the player's unit as a load leaves
    // it: the word under the unit carries the object the marker replaced.
    GLastSeenList.Count = 2;
    GLastSeenList.Entries[1] = {7, 7, 0};
    GM(7, 7) = MapWordOf(63);
    GLastSeenList.Entries[2] = {3, 3, 42};
    OBJ[60001].POZADINA = MapWordOf(42);
    EXPECT_EQ(FindBattleFaults(), std::vector<std::string>{});
    // The same marker under the unit as the battle leaves it: the marker's object.
    OBJ[60001].POZADINA = MapWordOf(63);
    EXPECT_EQ(FindBattleFaults(), std::vector<std::string>{});
}
