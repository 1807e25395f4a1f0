// The computer's groups: up to twenty bands of at most four units that live in one zone at a
// time, hold one sector of it and patrol the sector's tracks member by member.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/checked_array.h"

constexpr int kMaxGroups = 20;
constexpr int kMaxGroupMembers = 4;

struct TGroupRec {
    std::uint8_t Number = 0;                    // the group's own number 1..20
    char SectorKind = ' ';                      // kind of the sector held; blank after a reset
    std::uint8_t Zone = 0;                      // zone the group is in or heading for; 0 = none
    std::uint8_t Sector = 0;                    // sector held in SectorZone, 0 = none
    std::uint8_t MemberCount = 0;               // lowered by one when a member is destroyed
    CheckedArray<std::uint16_t, 1, 4> BRODOVI;  // member ids in slot order, 0 = empty slot
    std::uint8_t TurnsInZone = 0;               // computer phases since the last zone change
    // Zone in which Sector was taken: a group that moved on still frees the sector it held there.
    std::uint8_t SectorZone = 0;
    bool operator==(const TGroupRec&) const = default;
};

extern CheckedArray<TGroupRec, 1, 20> GGroups;

// Computer unit states (STANJE) that groups and their placement set.
enum TAiState : std::uint8_t {
    aiNone = 0,
    aiToTrack = 1,
    aiPatrol = 2,
    aiToZone = 10,
    aiInZone = 11,
    aiToStation = 12,
    aiHold = 20,
};

// Every group back to its reset state: its own number, blank sector kind, nothing else.
void ResetComputerGroups();

// Lists the living computer units (artillery and radars excluded) in the groups of their GRUPA
// and puts each group in the entry zone of the computer's side.
void BuildComputerGroups();

// Takes a random free sector of the group's zone that can hold it, or puts every listed member
// on hold when none can.
void AssignGroupSector(std::uint8_t group);

// Gives every listed member a track of the group's sector.
void AssignGroupTracks(std::uint8_t group);

// Sends every listed member toward the farther end of its track.
void SetGroupTrackTargets(std::uint8_t group);

// Sum over the listed members: 1 for types 1..49, 2 for the two-cell types 50..79, 0 others.
int GroupWeight(std::uint8_t group);

// Reseeds from the clock and draws Random(n) + 1 until `fits` takes the number, as the game's
// draws do. The draw always ends: 0 at once when no number fits, and after many misses (a clock
// that does not move repeats them) a draw among the fitting numbers.
int DrawFittingNumber(int n, const std::function<bool(int)>& fits);
