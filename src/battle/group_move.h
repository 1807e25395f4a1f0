// Group moves: box-selected own units sent together to one field, keeping their formation.
#pragma once

#include <cstdint>

// Sends the units of GGroupList to (column, row); called while GGroupMode is grSelected. The
// members move one by one, nearest first; a new contact or the end of the mission stops them.
void MoveGroup(std::uint8_t column, std::uint8_t row);

// Orders GGroupList's members by squared distance to (column, row), nearest first.
void SortGroupByDistance(std::uint8_t column, std::uint8_t row);

// One member's line of march on the map view, drawn inverting: a second call removes it.
void DrawGroupMoveLine(std::uint16_t id);
