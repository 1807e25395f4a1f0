/*
 * Sends the three free clock functions to whichever clock gClock points at, the system clock
 * unless SetClock has put in another. The fake clock moves its time of day and tick count together
 * through Advance, whether for a read, a sleep or a direct call.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

class SystemClock : public Clock {
  public:
    std::uint32_t TimeOfDayMs() override {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto sinceEpoch = now.time_since_epoch();
        // Leaves the part below a second: 12,345 ms less 12 s is 345. The local time supplies the
        // rest.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch) -
                        std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
        return static_cast<std::uint32_t>(local.tm_hour * 3'600'000 + local.tm_min * 60'000 +
                                          local.tm_sec * 1000 + ms.count());
    }
    std::uint32_t TickCount() override {
        // The steady clock does not jump when the system time is set, so differences between ticks
        // stay meaningful.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<std::uint32_t>(ms.count());
    }
    void SleepMs(std::uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

SystemClock gSystemClock;
Clock* gClock = &gSystemClock;

}  // namespace

std::uint32_t TimeOfDayMs() {
    return gClock->TimeOfDayMs();
}
std::uint32_t TickCount() {
    return gClock->TickCount();
}
void SleepMs(std::uint32_t ms) {
    gClock->SleepMs(ms);
}

void SetClock(Clock* clock) {
    gClock = clock ? clock : &gSystemClock;
}

void FakeClock::Advance(std::uint32_t ms) {
    // The sum is made in 64 bits so it cannot wrap before the remainder is taken: 86,399,999 plus
    // 2 gives 1.
    timeOfDay_ = static_cast<std::uint32_t>((std::uint64_t{timeOfDay_} + ms) % kDayMs);
    tick_ += ms;  // unsigned: wraps at 2^32
}

void FakeClock::SleepMs(std::uint32_t ms) {
    Advance(ms);
    slept_ += ms;
}

std::uint32_t FakeClock::TimeOfDayMs() {
    // The caller gets the time before the step; the next read of either time sees it moved.
    const std::uint32_t now = timeOfDay_;
    Advance(step_);
    return now;
}

std::uint32_t FakeClock::TickCount() {
    const std::uint32_t now = tick_;
    Advance(step_);
    return now;
}
