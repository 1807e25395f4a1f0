// Station capture, the computer's garrisons, and the cells for placing bought air and land
// units near the player's stations.
#pragma once

#include <cstdint>

// After an order: the unit takes the stations of `owner` (2 for a player unit, 1 for a
// computer unit) that its cells stand on.
void CheckCaptureByUnit(std::uint16_t id, std::uint8_t owner);
// A computer unit on its zone's major station in the first turns of a conquest stays there.
void CheckUnitAtZoneStation(std::uint16_t id);
// Whether a bought air or land unit may be placed at (column, row).
bool CanDeployAirUnitAt(std::uint8_t column, std::uint8_t row, std::uint8_t owner);
// Whether some player station has a free obstacle cell within 3 fields.
bool HasFreeCellNearPlayerStation();
