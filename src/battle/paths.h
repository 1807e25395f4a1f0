// Reach and paths: the area a unit can reach this turn, shown on the map or computed for its
// move, and the shortest path of a move inside it.
#pragma once

#include <cstdint>

// on: marks and draws the reach area of a player unit; off: clears the marks again.
void ShowUnitReach(std::uint16_t id, bool on);

// A column or row kept on the map: below 1 gives 1, above the map's size gives its size.
std::int32_t ClampMapX(std::int32_t v);
std::int32_t ClampMapY(std::int32_t v);
