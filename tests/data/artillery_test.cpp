#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "data/mother_random.h"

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

}  // namespace
