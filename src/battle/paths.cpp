#include "battle/paths.h"

#include "data/game_state.h"

// Not built yet: shows nothing.
void ShowUnitReach(std::uint16_t, bool) {}

std::int32_t ClampMapX(std::int32_t v) {
    return v < 1 ? 1 : (v > GMapWidth ? GMapWidth : v);
}
std::int32_t ClampMapY(std::int32_t v) {
    return v < 1 ? 1 : (v > GMapHeight ? GMapHeight : v);
}
