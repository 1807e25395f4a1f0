// The delivered map files BAZE/ZEM/A<n>_OST.TXT: writing them from the designs, and the rules
// a map must keep for the game's other parts, checked on the written files with the game's own
// map reader.
#pragma once

#include <filesystem>
#include <string>

#include "data/scenario.h"
#include "gamedata/registry.h"
#include "gamedata/scenario_table.h"

namespace gamedata {

// Writes one file per map the scenario table names.
void WriteMaps(const std::filesystem::path& dir);

// Checks every map the scenario table names, and every scenario record of the written database
// against its map.
void CheckMaps(const std::filesystem::path& dir, CheckReport& report);

// The rules of one map file under dir (GBaseDir is set to dir), with the plan it must fulfil
// when one is given.
void CheckMapFile(const std::filesystem::path& dir, int mapNumber, const ScenarioMapPlan* plan,
                  CheckReport& report);

// That a scenario's objectives and fixed start positions fit its map.
void CheckScenarioOnMap(const std::filesystem::path& dir, const TScenarioRec& record,
                        CheckReport& report);

// Widths the scenario screen's preview can show.
bool IsPreviewWidth(int width);

}  // namespace gamedata
