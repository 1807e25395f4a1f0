// The game's own multiply-with-carry generator ("mother of all"). It places the computer's
// artillery and its air units beside their stations; every other chance in the game uses the
// platform's generator.
#pragma once

#include <cstdint>

// The next number in [0, 1): the new x0 scaled by 2^-32.
double MotherRandom();

// Spreads a 32-bit seed over the state with xorshift steps and discards 19 numbers.
// Seed 0 counts as all bits set.
void SeedMotherRandom(std::uint32_t seed);

// lo + the integer part (toward zero) of MotherRandom() * (hi - lo): lo..hi - 1 for hi > lo.
std::int32_t MotherRandomRange(std::int32_t lo, std::int32_t hi);
