#include "data/artillery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "data/game_state.h"
#include "data/map.h"
#include "data/mother_random.h"
#include "data/unit_types.h"
#include "platform/clock.h"

namespace {

std::uint32_t NextWord() {
    return static_cast<std::uint32_t>(MotherRandom() * 4294967296.0);
}

// Expected words worked out apart from this code, from the generator's definition: xorshift
// (13, 17, 5) seeding, 19 discarded draws, then S = 2111111111 x3 + 1492 x2 + 1776 x1 +
// 5115 x0 + carry.
TEST(MotherRandom, FrozenVectorsAfterSeeding) {
    struct Case {
        std::uint32_t seed;
        std::uint32_t words[4];
    };
    const Case cases[] = {
        {1, {0x301874ACu, 0x18170CE0u, 0x1AB5F3EFu, 0x081DB284u}},
        {12345, {0x42ACFE6Au, 0x7DB4C788u, 0xD004312Fu, 0xAC74369Fu}},
        {2026, {0xFCD363B6u, 0x1A931B56u, 0x40BD8635u, 0x1E00CBDAu}},
        {4294967295u, {0xC2E01F89u, 0xB359151Fu, 0x3225553Eu, 0xC3DE1449u}},
    };
    for (const Case& c : cases) {
        SeedMotherRandom(c.seed);
        for (std::uint32_t expected : c.words) EXPECT_EQ(NextWord(), expected) << "seed " << c.seed;
    }
}

TEST(MotherRandom, SeedZeroActsAsAllBitsSet) {
    SeedMotherRandom(0);
    std::vector<std::uint32_t> fromZero;
    for (int i = 0; i < 8; ++i) fromZero.push_back(NextWord());
    SeedMotherRandom(0xFFFFFFFFu);
    for (std::uint32_t word : fromZero) EXPECT_EQ(NextWord(), word);
}

TEST(MotherRandom, StaysInUnitInterval) {
    SeedMotherRandom(77);
    for (int i = 0; i < 2000; ++i) {
        const double u = MotherRandom();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(MotherRandomRange, FrozenDiceAfterSeedOne) {
    // 1 + (x0 * 6 >> 32) for the words that follow seed 1.
    SeedMotherRandom(1);
    const int expected[] = {2, 1, 1, 1, 4, 2, 6, 3, 1, 6};
    for (int e : expected) EXPECT_EQ(MotherRandomRange(1, 7), e);
}

TEST(MotherRandomRange, Bounds) {
    SeedMotherRandom(99);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(MotherRandomRange(1, 1), 1);
    for (int m = 1; m <= 5; ++m) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int k = MotherRandomRange(1, m + 1);
            ASSERT_GE(k, 1);
            ASSERT_LE(k, m);
            seen.insert(k);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), m) << "every kind 1.." << m << " comes up";
    }
    // A reversed span truncates toward zero: 5 + trunc(u * -3) is 5, 4 or 3.
    for (int i = 0; i < 200; ++i) {
        const int k = MotherRandomRange(5, 2);
        ASSERT_GE(k, 3);
        ASSERT_LE(k, 5);
    }
}

// ---------------------------------------------------------------------------------------------
// Artillery

constexpr std::uint16_t kObstacle = 37000;   // blocked terrain, picture 0, not dark
constexpr std::uint16_t kPicture59 = 38400;  // object 384: terrain picture 59 (map code 130)
constexpr std::uint16_t kPicture8 = 55800;   // object 558: terrain picture 8 (map code 16)
constexpr std::uint16_t kComputerStation = 3800;
constexpr std::uint16_t kPlayerStation = 3700;

// The platform generator's first draw 0..n-1 after it is seeded with the tick count t:
// seed' = t * 134775813 + 1 mod 2^32, draw = the high 32 bits of seed' * n.
int FirstDrawAfterSeed(std::uint32_t t, int n) {
    const std::uint32_t seed = t * 134775813u + 1u;
    return static_cast<int>((static_cast<std::uint64_t>(seed) * static_cast<std::uint64_t>(n)) >>
                            32);
}

// The first tick from 1000 on whose first draw 0..100 satisfies the test.
std::uint32_t TickWhoseDraw(const std::function<bool(int)>& test) {
    for (std::uint32_t t = 1000;; ++t)
        if (test(FirstDrawAfterSeed(t, 101))) return t;
}

class Artillery : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameState();
        InitUnitTypeTable();
        GMapWidth = 20;
        GMapHeight = 20;
    }

    // A station with free terrain all around it within three fields.
    static void AddStation(int x, int y, std::uint8_t owner) {
        for (int cx = x - 3; cx <= x + 3; ++cx)
            for (int cy = y - 3; cy <= y + 3; ++cy)
                if (cx >= 1 && cx <= 20 && cy >= 1 && cy <= 20) GM(cx, cy) = kObstacle;
        GM(x, y) = owner == 2 ? kComputerStation : kPlayerStation;
        TStationRec& s = GStations.Station[++GStations.Count];
        s.X = static_cast<std::uint8_t>(x);
        s.Y = static_cast<std::uint8_t>(y);
        s.Owner = owner;
        s.StartOwner = owner;
    }

    // The computer units created since `from`, each checked to stand where its id is.
    static std::vector<std::uint16_t> ComputerUnitsFrom(int from) {
        std::vector<std::uint16_t> ids;
        for (int slot = from + 1; slot <= GComputerUnitCount; ++slot) {
            const std::uint16_t id = static_cast<std::uint16_t>(ComputerIdBase + slot);
            const TUnitRec& u = OBJ[id];
            EXPECT_EQ(u.Alive, 1);
            EXPECT_EQ(u.SPEED, 0);
            EXPECT_EQ(u.VID, 0);
            EXPECT_EQ(GM(u.X, u.Y), id);
            ids.push_back(id);
        }
        return ids;
    }

    FakeClock clock_;
    ScopedFakeClock useClock_{clock_};
};

TEST_F(Artillery, KindsGiveTheArtilleryTypes) {
    const int types[] = {100, 100, 103, 104, 105, 106, 106, 106};  // kinds 0..7
    for (int kind = 0; kind <= 7; ++kind) EXPECT_EQ(ArtilleryTypeOfKind(kind), types[kind]) << kind;
}

// One computer station: the first clock read is the draw for its amount.
TEST_F(Artillery, StationAmountsInHundredths) {
    struct Case {
        const char* why;
        std::uint16_t v;
        std::function<bool(int)> draw;
        int units;
    };
    const Case cases[] = {
        {"250, draw at most 50: a third unit", 250, [](int r) { return r <= 50; }, 3},
        {"250, draw above 50: two", 250, [](int r) { return r > 50; }, 2},
        {"200, draw 0: a third unit", 200, [](int r) { return r == 0; }, 3},
        {"200, any other draw: two", 200, [](int r) { return r > 0; }, 2},
        {"99, any draw but 100: one", 99, [](int r) { return r < 100; }, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        GComputerUnitCount = 4;  // new units take the ids after those in use
        AddStation(10, 10, 2);
        clock_.SetTickCount(TickWhoseDraw(c.draw));
        DeployStationArtillery(c.v, 5);
        EXPECT_EQ(GComputerUnitCount, 4 + c.units) << c.why;
        for (std::uint16_t id : ComputerUnitsFrom(4)) {
            EXPECT_LE(std::abs(OBJ[id].X - 10), 3) << c.why;
            EXPECT_LE(std::abs(OBJ[id].Y - 10), 3) << c.why;
            EXPECT_EQ(OBJ[id].POZADINA, kObstacle) << c.why;
        }
    }
}

TEST_F(Artillery, StationArtilleryOnlyAtComputerStationsWithRoom) {
    AddStation(4, 4, 1);  // the player's
    DeployStationArtillery(300, 5);
    EXPECT_EQ(GComputerUnitCount, 0);

    SetUp();
    AddStation(4, 4, 2);
    DeployStationArtillery(0, 5);
    EXPECT_EQ(GComputerUnitCount, 0) << "amount 0 gives nothing";

    // A computer station without free terrain within three fields: draws, but no units.
    SetUp();
    AddStation(10, 10, 2);
    for (int x = 7; x <= 13; ++x)
        for (int y = 7; y <= 13; ++y)
            if (GM(x, y) == kObstacle) GM(x, y) = 0;
    GM(14, 10) = kObstacle;  // four fields away
    DeployStationArtillery(300, 5);
    EXPECT_EQ(GComputerUnitCount, 0);
    EXPECT_EQ(OBJ[60201].Alive, 0);
}

TEST_F(Artillery, HighestKindBoundsTheTypes) {
    struct Case {
        std::uint16_t highestKind;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {1, {100}},
        {2, {100, 103}},
        {5, {100, 103, 104, 105, 106}},
        {9, {100, 103, 104, 105, 106}},  // kinds above 5 count as 5
    };
    for (const Case& c : cases) {
        SetUp();
        AddStation(4, 4, 2);
        AddStation(12, 4, 2);
        AddStation(4, 12, 2);
        AddStation(12, 12, 2);
        DeployStationArtillery(500, c.highestKind);
        std::set<int> types;
        for (std::uint16_t id : ComputerUnitsFrom(0)) types.insert(OBJ[id].TIP);
        EXPECT_EQ(GComputerUnitCount, 20);
        for (int t : types) {
            EXPECT_TRUE(c.allowed.count(t)) << "kind " << c.highestKind << " gave type " << t;
        }
        if (c.highestKind >= 2) {
            EXPECT_GT(types.size(), 1u) << "kind " << c.highestKind;
        }
    }
}

// With the clock standing at 5000 every draw is fixed. The kinds below were worked out apart
// from this code: the generator seeded with 5000 + 15 s + 10 j (station s, its unit j) or
// 5000 + 5 x + 3 y (field (x, y)), kind = 1 + (first word x 5 >> 32).
TEST_F(Artillery, KindsFollowTheSeedOfStationAndField) {
    clock_.SetStep(0);
    clock_.SetTickCount(5000);  // the amount draw 0..100 after this seed is 90: no extra unit
    AddStation(4, 4, 1);        // station 1 is the player's: the computer's is station 2
    AddStation(10, 10, 2);
    DeployStationArtillery(300, 5);
    ASSERT_EQ(GComputerUnitCount, 3);
    EXPECT_EQ(OBJ[60201].TIP, 106) << "seed 5040";
    EXPECT_EQ(OBJ[60202].TIP, 106) << "seed 5050";
    EXPECT_EQ(OBJ[60203].TIP, 104) << "seed 5060";

    SetUp();
    clock_.SetStep(0);
    clock_.SetTickCount(5000);
    GM(3, 4) = kPicture59;
    GM(9, 2) = kPicture59;
    GM(15, 17) = kPicture59;
    DeployArtilleryNearObject59(100, 5);
    ASSERT_EQ(GComputerUnitCount, 3);
    EXPECT_EQ(OBJ[60201].TIP, 106) << "(3, 4): seed 5027";
    EXPECT_EQ(OBJ[60202].TIP, 100) << "(9, 2): seed 5051";
    EXPECT_EQ(OBJ[60203].TIP, 103) << "(15, 17): seed 5126";
}

TEST_F(Artillery, Object59FieldsTakeOneUnitOnThemselves) {
    GM(3, 3) = kPicture59;
    GM(8, 15) = kPicture59;
    GM(17, 6) = kPicture59;
    GM(9, 9) = kPicture59 + 20;  // radar shade does not change the picture
    GM(11, 11) = 60005;          // a player unit on a picture-59 field
    OBJ[60005].POZADINA = kPicture59;
    GM(12, 12) = kPicture8;
    DeployArtilleryNearObject59(100, 1);
    EXPECT_EQ(GComputerUnitCount, 4);
    std::set<std::pair<int, int>> fields;
    for (std::uint16_t id : ComputerUnitsFrom(0)) {
        fields.insert({OBJ[id].X, OBJ[id].Y});
        EXPECT_EQ(OBJ[id].TIP, 100);
    }
    EXPECT_EQ(fields, (std::set<std::pair<int, int>>{{3, 3}, {8, 15}, {17, 6}, {9, 9}}));
    EXPECT_EQ(GM(11, 11), 60005);

    SetUp();
    GM(3, 3) = kPicture59;
    DeployArtilleryNearObject59(0, 5);
    EXPECT_EQ(GComputerUnitCount, 0) << "chance 0 places none";
}

TEST_F(Artillery, Object59ChanceIsOneDraw) {
    for (bool placed : {true, false}) {
        SetUp();
        GM(3, 3) = kPicture59;
        clock_.SetTickCount(TickWhoseDraw([&](int r) { return placed ? r <= 40 : r > 40; }));
        DeployArtilleryNearObject59(40, 3);
        EXPECT_EQ(GComputerUnitCount, placed ? 1 : 0);
    }
}

TEST_F(Artillery, Object8AmountsEvenFromNothing) {
    // Amount 0 still gives the field a unit with a chance of 1 in 101.
    for (bool placed : {true, false}) {
        SetUp();
        GM(10, 10) = kPicture8;
        clock_.SetTickCount(TickWhoseDraw([&](int r) { return placed ? r == 0 : r > 0; }));
        DeployArtilleryNearObject8(0, 0);  // highest kind 0: Random(0) + 1 is kind 1
        ASSERT_EQ(GComputerUnitCount, placed ? 1 : 0);
        if (placed) {
            EXPECT_EQ(OBJ[60201].TIP, 100);
            EXPECT_EQ(OBJ[60201].X, 10) << "the field itself is the only free terrain near it";
            EXPECT_EQ(OBJ[60201].Y, 10);
        }
    }

    // 200 per field around a field with room: two or three units each, within three fields.
    SetUp();
    for (int x = 3; x <= 9; ++x)
        for (int y = 3; y <= 9; ++y) GM(x, y) = kObstacle;
    GM(6, 6) = kPicture8;
    DeployArtilleryNearObject8(200, 3);
    EXPECT_GE(GComputerUnitCount, 2);
    EXPECT_LE(GComputerUnitCount, 3);
    for (std::uint16_t id : ComputerUnitsFrom(0)) {
        EXPECT_LE(std::abs(OBJ[id].X - 6), 3);
        EXPECT_LE(std::abs(OBJ[id].Y - 6), 3);
        EXPECT_TRUE(OBJ[id].TIP == 100 || OBJ[id].TIP == 103 || OBJ[id].TIP == 104)
            << int(OBJ[id].TIP);
    }
}

TEST_F(Artillery, ComputerNeverPassesItsLastSlot) {
    for (int x = 1; x <= 5; ++x) GM(x, 1) = kPicture59;
    GComputerUnitCount = 98;
    DeployArtilleryNearObject59(100, 5);
    EXPECT_EQ(GComputerUnitCount, 100);
    EXPECT_EQ(OBJ[60299].Alive, 1);
    EXPECT_EQ(OBJ[60300].Alive, 1);
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 20; ++y) EXPECT_LE(GM(x, y) < 60000 ? 0 : GM(x, y), 60300);

    AddStation(10, 10, 2);
    GM(15, 15) = kPicture8;
    DeployStationArtillery(900, 5);
    DeployArtilleryNearObject8(900, 5);
    EXPECT_EQ(GComputerUnitCount, 100);
    for (std::uint16_t id = 60301; id <= 60400; ++id) EXPECT_EQ(OBJ[id].X, 0) << id;
}

}  // namespace
