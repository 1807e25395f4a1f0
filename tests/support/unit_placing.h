// Units put on the map the way a mission holds them, for tests that draw or move them.
#pragma once

#include <cstdint>

#include "data/game_state.h"

// The field behind (x, y) against the heading: where a two-cell unit's second cell stands.
struct TCell {
    int X = 0;
    int Y = 0;
};
TCell CellBehind(int x, int y, std::uint8_t heading);

// A unit in play at (x, y), shown unless told otherwise, with its type's values, its id written
// into GM over the word it keeps as its ground. A two-cell unit's second cell (not alive, the
// next sprite row) stands behind the first. The player's slot count GNOBROD and the computer's
// GComputerUnitCount grow to cover the id.
TUnitRec& PlaceUnit(std::uint16_t id, std::uint8_t type, int x, int y,
                    std::uint8_t heading = hdEast, std::uint8_t shown = 1);
