#include "data/mother_random.h"

namespace {

// x0 is the newest word; all zero at program start.
std::uint32_t gX0 = 0;
std::uint32_t gX1 = 0;
std::uint32_t gX2 = 0;
std::uint32_t gX3 = 0;
std::uint32_t gCarry = 0;

// Advances the state and returns the new x0.
std::uint32_t NextWord() {
    const std::uint64_t s =
        2111111111ULL * gX3 + 1492ULL * gX2 + 1776ULL * gX1 + 5115ULL * gX0 + gCarry;
    gX3 = gX2;
    gX2 = gX1;
    gX1 = gX0;
    gX0 = static_cast<std::uint32_t>(s);
    gCarry = static_cast<std::uint32_t>(s >> 32);
    return gX0;
}

std::uint32_t XorShift(std::uint32_t s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

}  // namespace

double MotherRandom() {
    // x0 * 2^-32 is exact in a double.
    return static_cast<double>(NextWord()) * (1.0 / 4294967296.0);
}

void SeedMotherRandom(std::uint32_t seed) {
    std::uint32_t s = seed == 0 ? 0xFFFFFFFFu : seed;
    s = XorShift(s);
    gX0 = s;
    s = XorShift(s);
    gX1 = s;
    s = XorShift(s);
    gX2 = s;
    s = XorShift(s);
    gX3 = s;
    s = XorShift(s);
    gCarry = s;
    for (int i = 0; i < 19; ++i) NextWord();
}

std::int32_t MotherRandomRange(std::int32_t lo, std::int32_t hi) {
    // The product x0 * 2^-32 * (hi - lo) done in integers: exact, as the 80-bit original was,
    // and truncated toward zero for a negative span.
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo;
    const std::uint64_t x0 = NextWord();
    const std::uint64_t magnitude =
        span < 0 ? static_cast<std::uint64_t>(-span) : static_cast<std::uint64_t>(span);
    const std::int64_t part = static_cast<std::int64_t>((x0 * magnitude) >> 32);
    return static_cast<std::int32_t>(lo + (span < 0 ? -part : part));
}
