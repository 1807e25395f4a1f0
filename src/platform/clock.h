// The clock the game reads: the time of day and the tick count, both in milliseconds. Tests put a
// fake in its place, so pauses cost no time and draws seeded from the clock are reproducible.
#pragma once

#include <cstdint>

// Milliseconds since local midnight, 0..86399999.
std::uint32_t TimeOfDayMs();
// Milliseconds since an arbitrary start, wrapping at 2^32 like the system tick count.
std::uint32_t TickCount();
// Waits the given time (the fake clock just moves on by it).
void SleepMs(std::uint32_t ms);

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint32_t TimeOfDayMs() = 0;
    virtual std::uint32_t TickCount() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
};

// The clock in use; nullptr puts the system clock back. The caller keeps the clock alive.
void SetClock(Clock* clock);

// A clock that stands still except where told: every read returns the current time and then
// moves both times on by `step` ms (draws that reseed from the clock before every try would
// otherwise repeat forever); SleepMs moves both on by the time asked. The time of day wraps at
// midnight, the tick count at 2^32.
class FakeClock : public Clock {
  public:
    static constexpr std::uint32_t kDayMs = 86'400'000;

    explicit FakeClock(std::uint32_t timeOfDayMs = 12 * 3'600'000, std::uint32_t tickCount = 1000,
                       std::uint32_t step = 1)
        : timeOfDay_(timeOfDayMs % kDayMs), tick_(tickCount), step_(step) {}

    std::uint32_t TimeOfDayMs() override;
    std::uint32_t TickCount() override;
    void SleepMs(std::uint32_t ms) override;

    void SetStep(std::uint32_t step) { step_ = step; }
    void SetTimeOfDay(std::uint32_t ms) { timeOfDay_ = ms % kDayMs; }
    void SetTickCount(std::uint32_t ticks) { tick_ = ticks; }
    // Moves both times on without counting it as a sleep.
    void Advance(std::uint32_t ms);
    // The times as they stand, without a read moving them on.
    std::uint32_t PeekTimeOfDay() const { return timeOfDay_; }
    std::uint32_t PeekTickCount() const { return tick_; }
    // The total time asked of SleepMs.
    std::uint64_t SleptMs() const { return slept_; }

  private:
    std::uint32_t timeOfDay_;
    std::uint32_t tick_;
    std::uint32_t step_;
    std::uint64_t slept_ = 0;
};

// Puts a fake clock in place for one scope (a test) and the system clock back after it.
class ScopedFakeClock {
  public:
    explicit ScopedFakeClock(FakeClock& clock) { SetClock(&clock); }
    ~ScopedFakeClock() { SetClock(nullptr); }
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
};
