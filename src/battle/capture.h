// Station capture, the computer's garrisons, and the cells for placing bought air and land
// units near the player's stations.
#pragma once

#include <cstdint>

// After an order: the unit takes the stations of `owner` (2 for a player unit, 1 for a
// computer unit) that its cells stand on.
void CheckCaptureByUnit(std::uint16_t id, std::uint8_t owner);
// One cell of a unit (either cell of a two-cell unit) takes the station of `owner` it stands
// on; true when a station changed hands.
bool TryCaptureStation(std::uint16_t cell, std::uint8_t owner);
// Station k changes sides: its map word, owner, the first capture's award and the message.
void ToggleStationOwner(std::uint8_t k);
// A computer unit on its zone's major station in the first turns of a conquest stays there.
void CheckUnitAtZoneStation(std::uint16_t id);
// The computer unit `id` holds station k, and the group of the station's zone takes a sector
// of that zone.
void AssignStationGarrison(std::uint8_t k, std::uint16_t id);
// Whether a bought air or land unit may be placed at (column, row).
bool CanDeployAirUnitAt(std::uint8_t column, std::uint8_t row, std::uint8_t owner);
// Whether some player station has a free obstacle cell within 3 fields.
bool HasFreeCellNearPlayerStation();
