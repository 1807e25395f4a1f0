/*
 * Checks that arrays indexed by their own bounds accept both end indexes and throw RangeError for
 * an index outside them.
 */
#include "platform/checked_array.h"

#include <gtest/gtest.h>

TEST(CheckedArray, UsesItsOwnIndexRange) {
    CheckedArray<int, 60001, 60400> units;
    units[60001] = 1;
    units[60400] = 400;
    EXPECT_EQ(*units.begin(), 1);
    EXPECT_EQ(units.size(), 400u);
    EXPECT_THROW(units[60000], RangeError);
    EXPECT_THROW(units[60401], RangeError);
    EXPECT_EQ(units[60400], 400);  // the stray writes above never landed
}

// The first index runs from 1 to 100 and so does the second; each is checked by itself.
TEST(MapLayerArray, StoresColumnByColumnAndCatchesStrayFields) {
    MapLayerArray<std::uint16_t> layer;
    layer(1, 2) = 7;
    layer(2, 1) = 9;
    EXPECT_EQ(layer(1, 2), 7);
    EXPECT_EQ(layer(2, 1), 9);
    EXPECT_THROW(layer(0, 1), RangeError);
    EXPECT_THROW(layer(1, 101), RangeError);
    EXPECT_THROW(layer(101, 100), RangeError);
}
