// The opening position of a new mission: player units on the scenario's fixed positions,
// computer groups spread over the zones and garrisoned at their stations, air units beside a
// station of their side. Every move writes the map directly and never covers another unit.
#pragma once

#include <cstdint>

// Types low..high that a scatter selector names; an empty range (low > high) for selector 0.
struct TTypeRange {
    int Low = 1;
    int High = 0;
    bool Contains(int type) const { return type >= Low && type <= High; }
};
TTypeRange GetScatterTypeRange(std::uint8_t selector);

// The four steps, in the order the mission set-up runs them.
void PlaceUnitsAtScenarioPositions();
void ScatterGroupsInZones();
void AssignComputerGroupsToStations();
void DeployAirUnitsAtStations();

// A garrison group's members walk their start rows of the group's zone to a free field.
void PlaceGroupInZone(std::uint8_t group);
void PlaceGroupMemberInZone(std::uint16_t id, int x, int y);

// Puts air unit id (running number n of its side) beside a station of its side; an air unit
// whose side has no station with land near it stays off the map.
void PlaceAirUnitNearStation(std::uint16_t id, int n);
void PlaceAirUnitAtCell(std::uint16_t id, int x, int y);

// Low-level moves shared by the steps. A field is free when it lies on the map, holds no unit
// and is no obstacle.
bool IsPlacementCellFree(int x, int y);
// Gives the unit's fields back their saved map words and takes it off the map.
void LiftUnitOffMap(std::uint16_t id);
// Lifts the unit and puts it on (x, y) with the heading; a two-cell unit's second field goes
// to (x2, y2). The caller has tested the fields.
void MoveUnitToCells(std::uint16_t id, int x, int y, int x2, int y2, std::uint8_t heading);
