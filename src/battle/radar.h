// Radar sweeps: which enemy units a unit finds, and the radar cover a player unit paints.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

// The contacts of the last sweep: word 0 the count (0..20), words 1..20 first-cell ids.
extern CheckedArray<std::uint16_t, 0, 20> AODSTREL;

// draw = true: the sweep after a move (contacts; a player unit paints its cover).
// draw = false: the clearing pass of a player unit at the end of the player phase.
void SweepRadar(std::uint16_t id, bool draw);

// Whether the observer's radar finds the target (either cell of a two-cell unit) where it is.
bool CanDetectUnit(std::uint16_t observer, std::uint16_t target);
