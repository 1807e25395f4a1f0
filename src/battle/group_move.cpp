#include "battle/group_move.h"

// Not built yet: does nothing.
void MoveGroup(std::uint8_t, std::uint8_t) {}
