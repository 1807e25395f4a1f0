// The delivered starting forces: what each scenario's two blocks of BAZE\TAKT.TXT hold, derived
// from what the scenario asks of them (placements, targets, escorts, scatter selectors,
// garrisons, air bases) and from how much room its map gives at the entry edges.
#pragma once

#include <string>
#include <vector>

namespace gamedata {

struct ForcesGroup {
    int TypeA = 0;
    int CountA = 0;
    int TypeB = 0;
    int CountB = 0;
};

// Groups 1, 2, ... in order; at most 20.
using ForcesBlock = std::vector<ForcesGroup>;

// What one scenario needs from its starting forces.
struct ForcesFacts {
    int Code = 0;
    int Kind = 2;  // 1 death match, 2 mission
    int StartPP = 0;
    int ObjectiveKind = 0;
    int TargetType = 0;
    int TargetCount = 0;
    int MajorThreshold = 0;
    std::vector<int> PlacementTypes;  // types of the placements in use
    int ScatterA = 0;
    int ScatterB = 0;
    int GarrisonStations = 0;    // computer stations that draw a garrison group
    bool PlayerAir = false;      // a player station has land near it
    bool ComputerAir = false;    // a computer station has land near it
    bool NoPlayerAir = false;    // the scenario forbids the player air units
    int PlayerEntryCells = 0;    // free fields of the player's entry blocks
    int ComputerEntryCells = 0;  // free fields of the computer's entry blocks
    int ArtilleryValue = 0;      // what the computer's station artillery is worth on average
};

struct ForcesDesign {
    ForcesBlock Player;
    ForcesBlock Computer;
};

// Needs the unit-type table (InitUnitTypeTable).
ForcesDesign DesignForces(const ForcesFacts& facts);

// Total price of a block.
int BlockValue(const ForcesBlock& block);
// The price of the block's fighting units: transporters, which a side escorts rather than
// fights with, left out.
int BlockCombatValue(const ForcesBlock& block);

// The 81 integers of a block: the unused 0, then four numbers per group 1..20.
std::vector<int> BlockIntegers(const ForcesBlock& block);

// A computer block is fair against the player's when its value and its expected station
// artillery lie within these shares of the player's fighting units plus the points the player
// can spend.
constexpr double kMinFairShare = 0.5;
constexpr double kMaxFairShare = 1.5;

}  // namespace gamedata
