/*
 * Checks the seeded random generator against worked numbers, and the clock through a fake that the
 * test moves by hand. RandSeed is a global, so the tests set it or reseed it before drawing. A
 * ScopedFakeClock puts its FakeClock behind TimeOfDayMs, TickCount, SleepMs and Randomize until
 * the scope ends, when the system clock answers again.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/clock.h"
#include "platform/random.h"

TEST(Random, FollowsTheLinearCongruentialSequence) {
    // seed' = seed * 134775813 + 1 mod 2^32; Random(n) = (seed' * n) >> 32, worked out by hand.
    struct Step {
        std::int32_t n;
        std::uint32_t seedAfter;
        std::int32_t value;
    };
    RandSeed = 0;
    for (Step s : {Step{100, 1u, 0}, Step{100, 134775814u, 3}, Step{100, 3698175007u, 86},
                   Step{100, 870078620u, 20}, Step{100, 1172187917u, 27}, Step{7, 2884733762u, 4},
                   Step{2, 1368768587u, 0}, Step{1000, 694906232u, 161}}) {
        EXPECT_EQ(Random(s.n), s.value) << "n " << s.n;
        EXPECT_EQ(RandSeed, s.seedAfter);
    }
    // The top of the range and the wrap of the seed: 0xFFFFFFFF steps to 4160191484.
    RandSeed = 0xFFFFFFFFu;
    // Half of the stepped seed is 2080095742; a range one short of 2^31 takes off just under one
    // more, and the shift drops the fraction, leaving 2080095741.
    EXPECT_EQ(Random(2147483647), 2080095741);
    EXPECT_EQ(RandSeed, 4160191484u);
}

TEST(Random, ZeroOrNegativeRangeGivesZeroButStillSteps) {
    RandSeed = 0;
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(RandSeed, 1u);
    EXPECT_EQ(Random(-5), 0);
    EXPECT_EQ(RandSeed, 134775814u);
    EXPECT_EQ(Random(1), 0);
}

TEST(Random, RealDrawIsTheSeedOverTwoToThe32) {
    RandSeed = 12345;  // steps to 1655067934
    EXPECT_DOUBLE_EQ(RandomReal(), 1655067934.0 / 4294967296.0);
    RandSeed = 0xFFFFFFFFu;
    // The divisor is 2^32, one more than the largest seed, so the quotient cannot reach 1.0.
    EXPECT_LT(RandomReal(), 1.0);
}

TEST(Random, EveryValueStaysInRange) {
    RandSeed = 987654321;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(FakeClock, EveryReadMovesOnByTheStepAndSleepsAdvanceTime) {
    // A read returns the present value and then moves both counters by 3. Three reads bring 1000
    // and 50 to 1009 and 59, and the sleep adds 500 to each. The Peek calls do not step.
    FakeClock fake(1000, 50, 3);
    ScopedFakeClock scope(fake);
    EXPECT_EQ(TimeOfDayMs(), 1000u);
    EXPECT_EQ(TickCount(), 53u) << "the earlier read moved the tick count on too";
    EXPECT_EQ(TimeOfDayMs(), 1006u);
    SleepMs(500);
    EXPECT_EQ(fake.PeekTimeOfDay(), 1509u);
    EXPECT_EQ(fake.PeekTickCount(), 559u);
    EXPECT_EQ(fake.SleptMs(), 500u);
    fake.SetStep(0);
    EXPECT_EQ(TickCount(), 559u);
    EXPECT_EQ(TickCount(), 559u);
}

TEST(FakeClock, TimeOfDayWrapsAtMidnightAndTicksAtTwoToThe32) {
    FakeClock fake(FakeClock::kDayMs - 10, 0xFFFFFFF0u, 0);
    ScopedFakeClock scope(fake);
    // Ten of the 25 ms reach midnight and leave 15; the tick count needs 16 to wrap and leaves 9.
    SleepMs(25);
    EXPECT_EQ(TimeOfDayMs(), 15u);
    EXPECT_EQ(TickCount(), 0x9u);
}

TEST(FakeClock, ReseedingBeforeEachDrawStillMovesOn) {
    // The draw-until-it-fits loops reseed from the clock before every try; on a fake clock they
    // must still see different numbers and so end.
    FakeClock fake(0, 7000, 1);
    ScopedFakeClock scope(fake);
    Randomize();
    EXPECT_EQ(RandSeed, 7000u);
    std::set<int> seen;
    int tries = 0;
    while (seen.size() < 4 && tries < 1000) {
        Randomize();
        // Random(4) splits the 2^32 seeds into bands of 2^30. Start seeds one apart land 134775813
        // apart after the step, about an eighth of a band, so some 32 tries pass through all four
        // values.
        seen.insert(Random(4));
        ++tries;
    }
    EXPECT_EQ(seen.size(), 4u) << "after " << tries << " tries";
}

TEST(SystemClock, TimesAreInRangeAndTheScopePutsItBack) {
    {
        FakeClock fake(5, 5, 0);
        ScopedFakeClock scope(fake);
        EXPECT_EQ(TimeOfDayMs(), 5u);
    }
    EXPECT_LT(TimeOfDayMs(), FakeClock::kDayMs);
    const std::uint32_t before = TickCount();
    SleepMs(20);
    const std::uint32_t elapsed = TickCount() - before;  // unsigned: right across a wrap too
    EXPECT_GE(elapsed, 19u);
    EXPECT_LT(elapsed, 5000u);
}
