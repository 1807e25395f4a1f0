#include "battle/orders.h"

// Not built yet: nothing happens.
void StartBattle() {}
void OrderStand() {}
void OrderRepair() {}
void OrderMoveToCell(std::uint8_t, std::uint8_t) {}
