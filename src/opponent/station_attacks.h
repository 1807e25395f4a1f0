// The computer's attacks on stations: on fixed turns a group from a neighbouring zone sets out
// against a major station that the player holds and no computer group defends; and when the
// player takes a major station, the group of its zone turns back to retake it.
#pragma once

#include <cstdint>

// Plans at most one attack; the enemy phase calls it twice at its end.
void PlanStationAttack();
// The group nearest to the zone tz among those in a station-less zone linked to it, nearer than
// 24 fields to the zone's top-left cell; 0 = none.
std::uint8_t ChooseGroupForStationAttack(std::uint8_t tz);
// Sends a computer group to take back station k, which the player has just taken.
void RecallGroupToStation(std::uint8_t k);
