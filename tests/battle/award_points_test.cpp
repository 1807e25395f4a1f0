/*
 * Checks AwardPoints, which turns battle events into production points (GPlayerPP) and score
 * (GBOD). The fixture resets the globals the function reads and attaches a fake screen that
 * records label texts. The tests then go from the rounding factor through unit prices and fixed
 * awards to the mission end bonus, with 16-bit wrapping, negative points and a detached screen as
 * edge cases. Most expected numbers are written out in tables, so a change in a rule shows up as a
 * named row or a price.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/services.h"
#include "data/game_state.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "fake_screen.h"

namespace {

// Every test starts from zero points, zero score, a defeat, captain difficulty and two empty
// objectives, so each one sets just what it is about.
class AwardPointsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitUnitTypeTable();
        GPlayerPP = 0;
        GBOD = 0;
        GVREME = 0;
        GResult = rsDefeat;
        GDifficulty = dfCaptain;
        GObjectives[1] = TObjectiveRec{};
        GObjectives[2] = TObjectiveRec{};
    }
    // Must be declared before attach: members are destroyed in reverse order, so the port is
    // released while the screen still exists.
    FakeScreen screen;
    ScopedScreenPort attach{&screen};
};

// 0.1 in a 6-byte real: a 40-bit significand, so 0.1 x 2^43 = 879609302220.8 rounded up, a
// hair above 0.1 (0.10000000000002274).
TEST(ScoreFactor, IsTheSixByteRealOfATenth) {
    // Exact comparison is possible because 879609302221 fits in 40 bits and ldexp merely shifts
    // the exponent.
    EXPECT_EQ(ScoreFactor(), std::ldexp(879609302221.0L, -43));
    EXPECT_GT(ScoreFactor(), 0.1L);
    // The excess is the rounding step of 0.2 divided by 2^43, about 2.274e-14.
    EXPECT_NEAR(static_cast<double>(ScoreFactor() - 0.1L), 2.274e-14, 0.001e-14);
}

// Destroyed units over the listed prices: production points and score for a computer unit,
// the loss for a player unit. The score factor lies just above 0.1, so products that would be
// exact halves round up.
TEST_F(AwardPointsTest, DestroyedUnitsOverThePrices) {
    // The gain is 14 percent of the price, the score 1 percent and the loss a tenth of the gain,
    // each rounded. Price 250 gives 35, then 2.5 becomes 3 and 3.5 becomes 4. Rounding exact
    // halves to even would give a score of 2 there.
    struct Case {
        std::uint8_t type;
        int price, ppGain, score, loss;
    };
    const Case cases[] = {
        {20, 200, 28, 2, 3},     {22, 250, 35, 3, 4},     {40, 450, 63, 5, 6},
        {16, 650, 91, 7, 9},     {50, 750, 105, 8, 11},   {63, 1050, 147, 11, 15},
        {66, 1250, 175, 13, 18}, {76, 1650, 231, 17, 23}, {8, 3800, 532, 38, 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // Stops the test if the type table has other prices, since the expected numbers below
        // would mean nothing.
        ASSERT_EQ(GUnitTypes[c.type].Price, c.price);
        GPlayerPP = 1000;
        GBOD = 100;
        GObjectives[1].Kind = otConquerStations;
        AwardPoints(awEnemyDestroyed, c.type);
        EXPECT_EQ(GPlayerPP, 1000 + c.ppGain);
        EXPECT_EQ(GBOD, 100 + c.score);

        // A destroy-all mission scores its kills otherwise: points only.
        GObjectives[1].Kind = otDestroyAll;
        AwardPoints(awEnemyDestroyed, c.type);
        // The points were not reset after the first kill, so two gains have added up, while the
        // score still holds one.
        EXPECT_EQ(GPlayerPP, 1000 + 2 * c.ppGain);
        EXPECT_EQ(GBOD, 100 + c.score);

        // Points start again from 1000 for the loss; the score is left alone, to show that losing
        // a unit does not change it.
        GPlayerPP = 1000;
        AwardPoints(awOwnUnitLost, c.type);
        EXPECT_EQ(GPlayerPP, 1000 - c.loss);
        EXPECT_EQ(GBOD, 100 + c.score);
    }
}

TEST_F(AwardPointsTest, FixedAwardsAndTheLabel) {
    struct Case {
        TAwardCode code;
        int pp;
        int score;
    };
    // The last three codes stand for no award and must leave both totals as they were.
    const Case cases[] = {
        {awMajorStationTaken, 300, 0},
        {awStationTaken, 150, 8},
        {awEscortArrived, 200, 0},
        {0, 0, 0},
        {77, 0, 0},
        {255, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.code});
        GPlayerPP = 10;
        GBOD = 20;
        // Removes the text of the previous row, so the label checked below comes from this call.
        screen.labels.clear();
        AwardPoints(c.code, 0);
        EXPECT_EQ(GPlayerPP, 10 + c.pp);
        EXPECT_EQ(GBOD, 20 + c.score);
        // Written after every call, whatever the code.
        EXPECT_EQ(screen.Label(BattleLabel::LBpare), "PP:" + std::to_string(10 + c.pp));
    }
}

TEST_F(AwardPointsTest, LossesMayDrivePointsNegative) {
    GPlayerPP = 2;
    // A tenth of the gain of 35 is 3.5, rounded to 4, and 2 - 4 = -2.
    AwardPoints(awOwnUnitLost, 22);  // price 250
    EXPECT_EQ(GPlayerPP, -2);
    EXPECT_EQ(screen.Label(BattleLabel::LBpare), "PP:-2");
}

TEST_F(AwardPointsTest, ScoreWrapsAtSixteenBits) {
    GBOD = 65530;
    // 65530 + 8 = 65538, which is 2 after wrapping at 65536.
    AwardPoints(awStationTaken, 0);
    EXPECT_EQ(GBOD, 2);

    GBOD = 65500;
    // The base for a major victory is 500: 65500 + 500 = 66000, less 65536 leaves 464.
    GResult = rsMajorVictory;  // objective kind 0: base only
    AwardPoints(awMissionEnd, 0);
    EXPECT_EQ(GBOD, 464);
}

// The end bonus: base by result, turns to spare by objective kind, their weight by the major
// threshold, then the difficulty.
TEST_F(AwardPointsTest, MissionEndBonus) {
    struct Case {
        const char* why;
        std::uint8_t kind, major, victory, minor, turnLimit;
        std::uint8_t result;
        std::uint16_t turn;
        std::uint8_t difficulty;
        std::uint16_t scoreBefore, scoreAfter;
    };
    // Bases are 500, 300 and 100 for major, plain and minor victory. Each turn to spare adds 25,
    // or 1 once the major threshold is 47 or more: a victory on turn 15 with threshold 16 gives
    // 300 + 25 = 325. Turn 270 must not be cut to a byte, as 14 would seem to leave two turns.
    // Cadet takes 50 off a total of at least 50, and admiral adds 50 even after a defeat.
    const Case cases[] = {
        {"victory, one turn to spare", 1, 14, 16, 18, 0, rsVictory, 15, dfCaptain, 0, 325},
        {"major victory, four to spare", 1, 14, 16, 18, 0, rsMajorVictory, 10, dfCaptain, 0, 600},
        {"minor victory on its threshold", 3, 14, 16, 18, 0, rsMinorVictory, 18, dfCaptain, 0, 100},
        {"turn already past the threshold", 1, 14, 16, 18, 0, rsVictory, 17, dfCaptain, 0, 300},
        {"turn far past, beyond a byte", 5, 14, 16, 18, 0, rsVictory, 270, dfCaptain, 0, 300},
        {"major threshold 46 weighs 25", 1, 46, 50, 52, 0, rsVictory, 40, dfCaptain, 0, 550},
        {"major threshold 47 weighs 1", 1, 47, 50, 52, 0, rsVictory, 40, dfCaptain, 0, 310},
        {"turn limit of a defence", 2, 3, 2, 1, 30, rsMinorVictory, 20, dfCaptain, 0, 350},
        {"escort past its turn limit", 4, 3, 2, 1, 30, rsVictory, 31, dfCaptain, 0, 300},
        {"defeat has no turns to spare", 1, 14, 16, 18, 0, rsDefeat, 5, dfCaptain, 40, 40},
        {"kind 6 has none either", 6, 14, 16, 18, 30, rsVictory, 5, dfCaptain, 0, 300},
        {"kind 0 has none", 0, 14, 16, 18, 30, rsMinorVictory, 5, dfCaptain, 0, 100},
        {"cadet defeat below 50 keeps", 1, 14, 16, 18, 0, rsDefeat, 5, dfCadet, 30, 30},
        {"cadet defeat from 70", 1, 14, 16, 18, 0, rsDefeat, 5, dfCadet, 70, 20},
        {"cadet at exactly 50", 1, 14, 16, 18, 0, rsDefeat, 5, dfCadet, 50, 0},
        {"cadet victory", 1, 14, 16, 18, 0, rsVictory, 15, dfCadet, 0, 275},
        {"admiral defeat still adds", 1, 14, 16, 18, 0, rsDefeat, 5, dfAdmiral, 0, 50},
        {"admiral aborted still adds", 1, 14, 16, 18, 0, rsAborted, 5, dfAdmiral, 10, 60},
        {"admiral victory", 1, 14, 16, 18, 0, rsVictory, 15, dfAdmiral, 0, 375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GObjectives[1].Kind = c.kind;
        GObjectives[1].MajorThreshold = c.major;
        GObjectives[1].VictoryThreshold = c.victory;
        GObjectives[1].MinorThreshold = c.minor;
        GObjectives[1].TurnLimit = c.turnLimit;
        GResult = c.result;
        GVREME = c.turn;
        GDifficulty = c.difficulty;
        GBOD = c.scoreBefore;
        GPlayerPP = 5;
        AwardPoints(awMissionEnd, 0);
        EXPECT_EQ(GBOD, c.scoreAfter);
        // The end bonus goes to the score alone.
        EXPECT_EQ(GPlayerPP, 5);
    }
}

TEST_F(AwardPointsTest, WithoutAWindowNothingBreaks) {
    // Replaces the fixture's screen with none for the rest of this test; the points must still be
    // awarded.
    ScopedScreenPort detach(nullptr);
    AwardPoints(awMajorStationTaken, 0);
    EXPECT_EQ(GPlayerPP, 300);
    EXPECT_TRUE(screen.labels.empty());
}

}  // namespace
