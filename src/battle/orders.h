// The orders the battle map gives, so the mouse and a scripted player run the same code.
#pragma once

#include <cstdint>

// The first turn of a new or resumed mission; the battle window calls it once per mission.
void StartBattle();
// STAND and REPAIR for the selected unit.
void OrderStand();
void OrderRepair();
// The right click's move of the selected unit to (column, row), when the field is marked as
// in its reach. The move runs to its end, possibly through the rest of the turn; a caller that
// goes on to the shot of the same click takes a MissionEndWatch first and skips the shot when
// it fired.
void OrderMoveToCell(std::uint8_t column, std::uint8_t row);
