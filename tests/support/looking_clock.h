// A fake clock that looks at the screen at every sleep, as the player would meanwhile: the way a
// test sees what a pause shows, since a pause runs no event loop.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/clock.h"

class LookingClock : public FakeClock {
  public:
    std::function<void()> look;
    void SleepMs(std::uint32_t ms) override {
        if (look) look();
        FakeClock::SleepMs(ms);
    }
};
