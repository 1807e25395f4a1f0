/*
 * Checks PauseMs and PlaySoundEffect against a fake clock, a fake screen and a sound recorder. The
 * fake clock is installed for the length of a scope, so a test reads the time slept instead of
 * waiting for it; one test waits on the system clock for real. Sound requests end up as paths in
 * the recorder and are compared with the full expected name. Screen and clock write into one event
 * list, so the screen must be built before the clock that refers to it.
 */
#include "battle/services.h"

#include <gtest/gtest.h>

#include <chrono>

#include "data/game_state.h"
#include "fake_screen.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace {

// A fake clock that also notes each sleep in the screen's record, so the order of presenting
// and sleeping shows.
class RecordingClock : public FakeClock {
  public:
    RecordingClock(std::uint32_t timeOfDay, std::vector<std::string>& events)
        : FakeClock(timeOfDay, 1000, 0), events_(events) {}
    // The base class must still be called after the note: it adds the time to SleptMs and moves
    // the time of day on.
    void SleepMs(std::uint32_t ms) override {
        events_.push_back("sleep " + std::to_string(ms));
        FakeClock::SleepMs(ms);
    }

  private:
    std::vector<std::string>& events_;
};

TEST(PauseMs, WaitsTheTimeLessFifteenOnTheFakeClock) {
    struct Case {
        std::int32_t ms;
        std::uint32_t startOfDay;
        std::uint64_t slept;
    };
    const std::uint32_t noon = 12 * 3'600'000;
    // Ten milliseconds before the day rolls over: a 200 ms pause sleeps 185 and ends at time of
    // day 175, so the wait must cope with a clock that jumps back to 0.
    const std::uint32_t nearMidnight = FakeClock::kDayMs - 10;
    for (Case c : {Case{0, noon, 0},
                   {15, noon, 0},
                   {-20, noon, 0},
                   {16, noon, 1},
                   {200, noon, 185},
                   {200, nearMidnight, 185},
                   {1000, nearMidnight, 985}}) {
        SCOPED_TRACE(c.ms);
        FakeScreen screen;
        ScopedScreenPort attach(&screen);
        RecordingClock clock(c.startOfDay, screen.events);
        ScopedFakeClock useClock(clock);
        PauseMs(c.ms);
        EXPECT_EQ(clock.SleptMs(), c.slept);
        // This holds for the rows that sleep nothing too: a pause of 0 or -20 still presents.
        ASSERT_FALSE(screen.events.empty());
        EXPECT_EQ(screen.events.front(), "present");  // before the thread blocks
        EXPECT_EQ(clock.PeekTimeOfDay(), (c.startOfDay + c.slept) % FakeClock::kDayMs);
    }
}

TEST(PauseMs, ASteppingClockEndsTheWaitToo) {
    FakeClock clock(FakeClock::kDayMs - 3, 1000, 7);  // every read moves on 7 ms
    ScopedFakeClock useClock(clock);
    PauseMs(100);
    // Reading the clock uses up part of the 85 ms, so the time slept may fall short by one 7 ms
    // step: 78 to 85 passes.
    EXPECT_GE(clock.SleptMs() + 7, 85u);
    EXPECT_LE(clock.SleptMs(), 85u);
}

TEST(PauseMs, SleepsOnTheSystemClockWithoutAWindow) {
    ScopedScreenPort detach(nullptr);
    const auto start = std::chrono::steady_clock::now();
    PauseMs(45);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Only a lower bound is tested, since a real sleep may run longer; 29 leaves 1 ms of slack
    // under 45 - 15 = 30.
    EXPECT_GE(waited, std::chrono::milliseconds(29));  // it really waited, 15 ms short at most
}

class PlaySoundEffectTest : public ::testing::Test {
  protected:
    void SetUp() override { GBaseDir = "/games/cy"; }
    SoundRecorder recorder;
};

TEST_F(PlaySoundEffectTest, CodesToFiles) {
    struct Case {
        TSoundCode code;
        const char* file;
    };
    // Rows sit at the edges of the code ranges, where an off-by-one would show: 29 still gives the
    // GB sound, 30 already the FR one.
    const Case cases[] = {
        {2, "ssMovSU.WAV"},
        {19, "ssMovSU.WAV"},
        {20, "ssMovEX.WAV"},
        {24, "ssMovEX.WAV"},
        {25, "ssMovGB.WAV"},
        {29, "ssMovGB.WAV"},
        {30, "ssMovFR.WAV"},
        {34, "ssMovFR.WAV"},
        {35, "ssMovCR.WAV"},
        {39, "ssMovCR.WAV"},
        {40, "ssMovDE.WAV"},
        {49, "ssMovDE.WAV"},
        {50, "ssMovCR.WAV"},
        {59, "ssMovCR.WAV"},
        {60, "ssMovBB.WAV"},
        {69, "ssMovBB.WAV"},
        {70, "ssMovMM.WAV"},
        {79, "ssMovMM.WAV"},
        {80, "ssMovFT.WAV"},
        {89, "ssMovFT.WAV"},
        {90, "ssMovSU.WAV"},
        {96, "ssMovSU.WAV"},
        {99, "ssMovSU.WAV"},
        {110, "10ssBumSU.WAV"},
        {119, "10ssBumSU.WAV"},
        {125, "20ssBumGB.WAV"},
        {129, "20ssBumGB.WAV"},
        {130, "25ssBumFR.WAV"},
        {134, "25ssBumFR.WAV"},
        {135, "60ssBumBB.WAV"},
        {139, "60ssBumBB.WAV"},
        {140, "40ssBumDE.WAV"},
        {149, "40ssBumDE.WAV"},
        {150, "50ssBumCR.WAV"},
        {153, "50ssBumCR.WAV"},
        {154, "56ssBumCH.WAV"},
        {159, "56ssBumCH.WAV"},
        {160, "60ssBumBB.WAV"},
        {169, "60ssBumBB.WAV"},
        {170, "70ssBumMM.WAV"},
        {179, "70ssBumMM.WAV"},
        {180, "80ssBumFT.WAV"},
        {181, "80ssBumFT.WAV"},
        {182, "85ssBumIN.WAV"},
        {189, "85ssBumIN.WAV"},
        {200, "90ssBumAR.WAV"},
        {203, "90ssBumAR.WAV"},
        {204, "95ssBumAH.WAV"},
        {206, "95ssBumAH.WAV"},
        {250, "POTOP.WAV"},
        {253, "1CLICK.wav"},
        {254, "1CLICK.wav"},
        // Codes without a row hand over the bare folder.
        {100, ""},
        {109, ""},
        {120, ""},
        {124, ""},
        {190, ""},
        {199, ""},
        {207, ""},
        {249, ""},
    };
    for (const Case& c : cases) {
        recorder.paths.clear();
        PlaySoundEffect(c.code);
        ASSERT_EQ(recorder.paths.size(), 1u) << int{c.code};
        // The base folder is used unchanged and joined with backslashes; a code without a row
        // still makes one call, with a path ending at the EFF folder.
        EXPECT_EQ(recorder.paths[0], std::string("/games/cy\\EFF\\") + c.file) << int{c.code};
    }
}

TEST_F(PlaySoundEffectTest, SilentCodesMakeNoCall) {
    // Unlike code 100, which hands over the bare folder, these codes must not reach the recorder
    // at all.
    for (TSoundCode code : {0, 1, 251, 252, 255}) PlaySoundEffect(code);
    EXPECT_TRUE(recorder.paths.empty());
}

TEST_F(PlaySoundEffectTest, LongestPathPassesWhole) {
    GBaseDir = std::string(40, 'd');
    PlaySoundEffect(110);
    ASSERT_EQ(recorder.paths.size(), 1u);
    // 40 characters of folder, 5 for the EFF part with its two backslashes and 13 for the file
    // name make 58.
    EXPECT_EQ(recorder.paths[0].size(), 58u);
    EXPECT_EQ(recorder.paths[0], std::string(40, 'd') + "\\EFF\\10ssBumSU.WAV");
}

}  // namespace
