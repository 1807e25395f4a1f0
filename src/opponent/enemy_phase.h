// The enemy phase: every computer unit's order of the turn. A unit first joins the hunts for
// the player units seen so far; failing that it follows its own state (STANJE): to the centre
// of its group's zone, to a sector, to its track, along the track, or back to the zone's
// station. Every move, sweep and shot goes through MoveUnit.
#pragma once

#include <cstdint>

// The computer's half of a turn; the turn machine calls it after the player phase.
void RunComputerPhase();

// State 1: on the track (the row, column or diagonal of the target), the unit starts patrolling.
void CheckUnitOnTrack(std::uint16_t id);
// State 2: at one end of the track the target becomes the other end and LegCount rises.
void PatrolUnitTrack(std::uint16_t id);
// Whether the unit's group leaves its zone now.
bool DecideGroupZoneChange(std::uint16_t id);
// Whether a linked zone of the unit's group has room for the group.
bool FindLinkedZoneWithRoom(std::uint16_t id);
// Draws a linked zone with room for the unit's group and makes it the group's zone. True when
// the group's zone changed.
bool PickGroupNextZone(std::uint16_t id);
// Every living member heads for the centre of the group's zone (state 10).
void SendGroupToZone(std::uint8_t group);
// State 10: near the zone's centre the unit has arrived (state 11), or turns for the zone's
// station when the player holds it (state 12).
void CheckUnitArrivedInZone(std::uint16_t id);
// An air unit's waypoint: a free cell SPEED or SPEED div 2 away in one of eight directions.
// The target (X3, Y3) stays as it was when no such cell is on the map.
void PickRandomWaypoint(std::uint16_t id);

constexpr std::int32_t ClampNonNegative(std::int32_t a) {
    return a < 0 ? 0 : a;
}

// The group the computer unit `id` belongs to when its GRUPA names a group in use
// (1 .. GGroupCount, members left); 0 otherwise, and then the unit skips every group step.
std::uint8_t GroupInUseOf(std::uint16_t id);
