// Group moves: box-selected own units sent together to one field, keeping their formation.
#pragma once

#include <cstdint>

// Sends the units of GGroupList to (column, row); called while GGroupMode is grSelected.
void MoveGroup(std::uint8_t column, std::uint8_t row);
