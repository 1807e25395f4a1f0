#include "battle/movement.h"

#include "data/game_state.h"

// Not built yet: the unit only uses up its turn.
void MoveUnit(std::uint16_t id) {
    if (id == 0) return;
    OBJ[id].Moved = 1;
    OBJ[id].X2 = 0;
    OBJ[id].Y2 = 0;
}

bool IsCellInView(std::int32_t column, std::int32_t row) {
    return GViewX <= column && column <= GViewX + GViewWidth && GViewY <= row &&
           row <= GViewY + GViewHeight;
}
