/*
 * Both draws advance one global seed, so setting RandSeed fixes the sequence that follows.
 */
#include "platform/random.h"

#include "platform/clock.h"

std::uint32_t RandSeed = 0;

namespace {

std::uint32_t StepSeed() {
    RandSeed = RandSeed * 134775813u + 1u;
    return RandSeed;
}

}  // namespace

std::int32_t Random(std::int32_t n) {
    // Held in 64 bits so the product with n keeps its high half.
    const std::uint64_t seed = StepSeed();
    if (n <= 0) return 0;
    return static_cast<std::int32_t>((seed * static_cast<std::uint64_t>(n)) >> 32);
}

double RandomReal() {
    return static_cast<double>(StepSeed()) / 4294967296.0;
}

void Randomize() {
    RandSeed = TickCount();
}
