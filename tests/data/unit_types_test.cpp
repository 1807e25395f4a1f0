/*
 * Checks the global tables that describe unit types: the type records, the detection sets, the
 * radar patterns, the spiral of field offsets and the lookups of sprite column and tech class. The
 * fixture builds the type table and the radar patterns anew before each test. A type code counts
 * as defined when its record has a name, and the tests of the records and detection sets build on
 * that. Much of the checking compares two sources, such as a record against a type predicate or a
 * class range against the reverse lookup, so a changed value usually needs its partner changed
 * too.
 */
#include "data/unit_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <utility>

namespace {

class UnitTypes : public ::testing::Test {
  protected:
    void SetUp() override {
        InitUnitTypeTable();
        BuildRadarPatterns();
    }
};

// Indexes the table directly, so callers keep t within 0..kLastTypeCode.
bool IsDefined(int t) {
    return !GUnitTypes[t].Name.empty();
}

TEST_F(UnitTypes, SixtyOneTypesAreDefinedAndTheRestAreEmpty) {
    int defined = 0;
    for (int t = 0; t <= kLastTypeCode; ++t) {
        const TUnitTypeRec& rec = GUnitTypes[t];
        if (IsDefined(t)) {
            ++defined;
            EXPECT_GE(t, 2) << t;
            EXPECT_LE(t, 109) << t;
            EXPECT_FALSE(rec.Code.empty()) << t;
            EXPECT_GT(rec.Shield, 0) << t;
            EXPECT_GT(rec.Price, 0) << t;
        } else {
            // Only the energy of the range may be set in an unlisted record.
            EXPECT_TRUE(rec.Code.empty()) << t;
            // One sum stands for five fields: with no negative values it is 0 only when each of
            // them is 0.
            EXPECT_EQ(rec.Speed + rec.Radar + rec.Shield + rec.Fire + rec.Price, 0) << t;
            EXPECT_EQ(rec.SpriteRow + rec.Insignia + rec.MarkerCode + rec.Symbol, 0) << t;
            EXPECT_EQ(rec.RadarRadius, 0.0f) << t;
        }
    }
    EXPECT_EQ(defined, kDefinedUnitTypes);
}

TEST_F(UnitTypes, EnergyFollowsTheRangeRule) {
    for (int t = 0; t <= kLastTypeCode; ++t) {
        // The rule goes by code range alone, whether or not the code is defined: 85 keeps the
        // default 30, 95 gets 99 and 110 gets 0.
        int expected = 30;
        if (t == 0 || t > 109)
            expected = 0;
        else if (t >= 50 && t <= 79)
            expected = 45;
        else if (t >= 90 && t <= 99)
            expected = 99;
        // Has to come after the chain, which leaves 42 at the default 30.
        if (t == 42) expected = 45;  // the long-range destroyer carries cruiser fuel
        EXPECT_EQ(GUnitTypes[t].Energy, expected) << t;
    }
}

TEST_F(UnitTypes, NamesAndCodesFitTheirCapacities) {
    for (int t = 0; t <= kLastTypeCode; ++t) {
        EXPECT_LE(GUnitTypes[t].Name.size(), 20u) << t;
        EXPECT_LE(GUnitTypes[t].Code.size(), 2u) << t;
        if (IsDefined(t)) {
            EXPECT_EQ(GUnitTypes[t].Code.size(), 2u) << t;
        }
    }
    // Both names are cut off at exactly 20 characters, the full capacity: 11 for the first word, a
    // blank and 8 more.
    EXPECT_EQ(GUnitTypes[72].Name, "AntiStealth MotherSh");
    EXPECT_EQ(GUnitTypes[82].Name, "AntiStealth Intercep");
}

TEST_F(UnitTypes, ValuesTheOtherTablesRelyOn) {
    for (int t = 0; t <= 109; ++t) {
        // An undefined code has speed 0 and marker 0, which the two equivalences below would take
        // for an immobile or auxiliary type.
        if (!IsDefined(t)) continue;
        const TUnitTypeRec& rec = GUnitTypes[t];
        EXPECT_LE(rec.Radar, 5) << t;
        EXPECT_LE(rec.SpriteRow + (IsTwoCellType(t) ? 1 : 0), 54) << t;  // second cell's row
        EXPECT_EQ(rec.Speed == 0, IsImmobileType(t)) << t;
        int corner = 0;
        if (t >= 50 && t <= 59) corner = 2;
        if (t >= 60 && t <= 69) corner = 3;
        EXPECT_EQ(rec.CornerOverlay, corner) << t;
        // Marker 0 means none. With 36 added the others must land in 44..93, so the stored codes
        // run from 8 to 57.
        if (rec.MarkerCode != 0) {
            EXPECT_GE(rec.MarkerCode + 36, 44) << t;
            EXPECT_LE(rec.MarkerCode + 36, 93) << t;
        }
        // Holds in both directions: a type that is neither auxiliary nor immobile must have a
        // marker, and the others must not.
        EXPECT_EQ(rec.MarkerCode == 0, IsAuxiliaryType(t) || IsImmobileType(t)) << t;
    }
}

TEST_F(UnitTypes, DetectionSets) {
    EXPECT_EQ(GAntiStealthTypes.count(), 14u);
    EXPECT_EQ(GAirSpotterTypes.count(), 14u);
    for (int t = 0; t < 256; ++t) {
        if (GAntiStealthTypes.test(t) || GAirSpotterTypes.test(t)) {
            // The loop runs on to 255, so this must stop the test before IsDefined reads past the
            // table.
            ASSERT_LE(t, kLastTypeCode);
            EXPECT_TRUE(IsDefined(t)) << t;
        }
        // Every defined mothership and air unit spots air units, nothing else does.
        const bool spotter = t <= 109 && IsDefined(t) && t >= 70 && t <= 89;
        EXPECT_EQ(GAirSpotterTypes.test(t), spotter) << t;
    }
    // Whatever is named for it sees stealth ships.
    for (int t = 0; t <= kLastTypeCode; ++t) {
        // With start position 0, rfind matches only at the beginning of the name. The check goes
        // one way: the set may also hold types with other names.
        if (GUnitTypes[t].Name.rfind("AntiStealth", 0) == 0) {
            EXPECT_TRUE(GAntiStealthTypes.test(t)) << t;
        }
    }
    // Stealth ships do not see each other.
    for (int t = 10; t <= 19; ++t) EXPECT_FALSE(GAntiStealthTypes.test(t)) << t;
}

// The sum equals the number of covered fields only while each entry is 0 or 1, which the pattern
// test asserts separately.
int CoveredFields(int r) {
    int n = 0;
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) n += GRadarPatterns[r][dx][dy];
    }
    return n;
}

TEST_F(UnitTypes, RadarPatternsCoverTheirFieldCounts) {
    // Counts alone do not fix a shape, so symmetry, nesting and single fields are checked as well.
    // Radar 3, for example, has 21 fields: the 25 of the 5 x 5 square less its four corners.
    const int counts[] = {5, 9, 13, 21, 37, 37};
    for (int r = 0; r <= 5; ++r) EXPECT_EQ(CoveredFields(r), counts[r]) << r;
    for (int r = 0; r <= 5; ++r) {
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) {
                const std::uint8_t v = GRadarPatterns[r][dx][dy];
                ASSERT_TRUE(v == 0 || v == 1);
                // Symmetric under mirrors and the swap of dx and dy.
                EXPECT_EQ(v, GRadarPatterns[r][-dx][dy]) << r;
                EXPECT_EQ(v, GRadarPatterns[r][dx][-dy]) << r;
                EXPECT_EQ(v, GRadarPatterns[r][dy][dx]) << r;
                // A higher radar never covers less.
                if (r < 5) {
                    // On values of 0 and 1 this means that a field covered at r stays covered at r
                    // + 1. The guard keeps r + 1 within the six patterns.
                    EXPECT_LE(v, GRadarPatterns[r + 1][dx][dy]) << r;
                }
            }
        }
    }
    EXPECT_EQ(GRadarPatterns[4], GRadarPatterns[5]);
    EXPECT_EQ(GRadarPatterns[0][1][1], 0);  // radar 0 has no diagonals
    EXPECT_EQ(GRadarPatterns[2][2][0], 1);  // the diamond's tip
    EXPECT_EQ(GRadarPatterns[3][2][2], 0);  // the 5 x 5 square's corner
    EXPECT_EQ(GRadarPatterns[4][3][1], 1);
    EXPECT_EQ(GRadarPatterns[4][2][3], 0);
}

TEST_F(UnitTypes, RebuildingTheRadarPatternsClearsStrayFields) {
    // Radar 0 does not cover this corner, so a rebuild that only set ones would leave 6 fields
    // instead of 5.
    GRadarPatterns[0][3][3] = 1;
    BuildRadarPatterns();
    EXPECT_EQ(CoveredFields(0), 5);
}

TEST_F(UnitTypes, SpiralRunsNearestFirstOverTheSevenBySevenBlock) {
    std::set<std::pair<int, int>> seen;
    int lastDistance = 0;
    // Entries count from 1. No entry repeats, so the first 25 fill the 5 x 5 block completely and
    // the last 12 take the three middle fields on each of the four sides.
    for (int i = 1; i <= 37; ++i) {
        const int dx = GSpiralOffsets[i].DX;
        const int dy = GSpiralOffsets[i].DY;
        EXPECT_TRUE(seen.insert({dx, dy}).second) << "entry " << i << " repeats";
        EXPECT_LE(std::abs(dx), 3);
        EXPECT_LE(std::abs(dy), 3);
        if (i <= 25) {
            // The 5 x 5 block comes first, rings of growing distance.
            EXPECT_LE(std::max(std::abs(dx), std::abs(dy)), 2) << i;
            // Squared distances may tie, as the four direct neighbours do at 1, but must not fall.
            EXPECT_GE(dx * dx + dy * dy, lastDistance) << i;
            lastDistance = dx * dx + dy * dy;
        } else {
            // Then the middle three fields of each side three fields out.
            EXPECT_EQ(std::max(std::abs(dx), std::abs(dy)), 3) << i;
            // (3, 1) passes, (3, 2) does not.
            EXPECT_LE(std::min(std::abs(dx), std::abs(dy)), 1) << i;
        }
    }
    EXPECT_EQ(GSpiralOffsets[1].DX, 0);
    EXPECT_EQ(GSpiralOffsets[1].DY, 0);
    EXPECT_EQ(GSpiralOffsets[2].DY, -1);  // north first
}

TEST_F(UnitTypes, SharedSpriteColumns) {
    // Columns do not follow the distance between codes: 103 comes right after 100 in column 1, not
    // 3. Types 39, 2, 50 and 101 give column 0.
    const std::pair<int, int> cases[] = {
        {35, 0},  {36, 1},  {37, 2},  {38, 3},  {39, 0},  {100, 0}, {103, 1}, {104, 2},
        {105, 3}, {106, 4}, {107, 5}, {108, 6}, {109, 7}, {2, 0},   {50, 0},  {101, 0},
    };
    for (const auto& [type, column] : cases) EXPECT_EQ(GetSharedSpriteColumn(type), column) << type;
}

TEST_F(UnitTypes, TechClassesOfTypes) {
    // Mostly codes at the edges of ranges. Class numbers do not rise with the codes: 34 is in
    // class 3, 35 in class 10 and 40 in class 4.
    const std::pair<int, int> cases[] = {
        {0, 0},  {9, 0},  {10, 1}, {24, 2}, {25, 3}, {34, 3},   {35, 10},  {39, 10},  {40, 4},
        {59, 5}, {60, 6}, {79, 7}, {80, 8}, {99, 9}, {100, 11}, {106, 11}, {107, 12}, {109, 12},
    };
    for (const auto& [type, techClass] : cases) {
        // The -7 is no valid result, so it shows whether the call wrote to both fields.
        TTechRange result{-7, -7};
        EXPECT_TRUE(GetTechClassOrTypeRange(type, kTypeToClass, result)) << type;
        EXPECT_EQ(result.First, techClass) << type;
        EXPECT_EQ(result.Second, 0) << type;
    }
    for (int type : {110, 150, 255, -1}) {
        TTechRange result{-7, -7};
        EXPECT_FALSE(GetTechClassOrTypeRange(type, kTypeToClass, result)) << type;
        EXPECT_EQ(result.First, -7) << type;  // left untouched
        EXPECT_EQ(result.Second, -7) << type;
        EXPECT_EQ(GetTechClassOfType(type), -1) << type;
    }
}

TEST_F(UnitTypes, ClassRangesPartitionTheTypesUpTo109) {
    TTechRange zaz;
    ASSERT_TRUE(GetTechClassOrTypeRange(10, kClassToRange, zaz));
    EXPECT_EQ(zaz.First, 35);
    EXPECT_EQ(zaz.Second, 39);
    TTechRange transporters;
    ASSERT_TRUE(GetTechClassOrTypeRange(0, kClassToRange, transporters));
    EXPECT_EQ(transporters.First, 0);
    EXPECT_EQ(transporters.Second, 9);

    int classOf[110];
    // -1 marks a type that no class has claimed yet, which exposes overlaps in the loop and gaps
    // after it.
    std::fill(std::begin(classOf), std::end(classOf), -1);
    for (int c = 0; c <= kLastTechClass; ++c) {
        TTechRange range;
        ASSERT_TRUE(GetTechClassOrTypeRange(c, kClassToRange, range));
        for (int t = range.First; t <= range.Second; ++t) {
            // Guards the index into classOf, which ends at 109.
            ASSERT_LE(t, 109);
            EXPECT_EQ(classOf[t], -1) << "type " << t << " in two classes";
            classOf[t] = c;
            EXPECT_EQ(GetTechClassOfType(t), c) << t;
        }
    }
    for (int t = 0; t <= 109; ++t) EXPECT_NE(classOf[t], -1) << "type " << t << " in no class";

    TTechRange untouched{-7, -7};
    // Both failing calls share one result, so the checks after them cover either one writing to
    // it.
    EXPECT_FALSE(GetTechClassOrTypeRange(13, kClassToRange, untouched));
    EXPECT_FALSE(GetTechClassOrTypeRange(-1, kClassToRange, untouched));
    EXPECT_EQ(untouched.First, -7);
    EXPECT_EQ(untouched.Second, -7);
}

}  // namespace
