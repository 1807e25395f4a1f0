// The platform's random generator: a 32-bit linear congruential seed. Tests set RandSeed.
#pragma once

#include <cstdint>

extern std::uint32_t RandSeed;

// Steps the seed (seed * 134775813 + 1 mod 2^32) and returns the high 32 bits of seed * n:
// 0..n-1. Random(0) is 0, and so is any n below 0 (the seed still steps).
std::int32_t Random(std::int32_t n);
// Steps the seed and returns seed / 2^32, in [0, 1).
double RandomReal();
// Seeds the generator from the clock's tick count.
void Randomize();
