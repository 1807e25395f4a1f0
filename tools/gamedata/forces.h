// BAZE\TAKT.TXT, the delivered starting forces: a player block (key: the scenario code) and a
// computer block (key: code + 1) for every death match and mission, each block's 81 numbers on
// one line that starts with the unused 0, so no data line can be taken for a key.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/scenario.h"
#include "gamedata/forces_design.h"
#include "gamedata/registry.h"

namespace gamedata {

// What the scenario needs from its forces, its map read from the game folder `dir` (which must
// hold the scenario's map file).
ForcesFacts GatherForcesFacts(const TScenarioRec& record, const std::filesystem::path& dir);

// The file's text for the given blocks, in scenario order.
struct ForcesEntry {
    int Code = 0;
    std::string Name;
    ForcesDesign Forces;
};
std::string ForcesFileText(const std::vector<ForcesEntry>& entries);

// The rules of the file itself: a player and a computer block for every death match and
// mission, each one line starting with 0, groups the game can build, the types the scenario
// needs, air units only beside stations with land, and a fair balance of the two sides.
void CheckForcesFile(const std::filesystem::path& dir, CheckReport& report);

// Sets up every death match and mission of the folder's database, and every campaign mission
// with points carried in, at all three difficulties with a fake clock, and reports each fault
// of the position and each starting unit left off the map.
void CheckEveryScenarioSetUp(const std::filesystem::path& dir, CheckReport& report);

}  // namespace gamedata
