// The delivered maps, one small description each: size, terrain set, stations, a few planets
// and patches of terrain, and the patrol grid. maps_build.h turns them into files.
#pragma once

#include <vector>

#include "gamedata/maps_build.h"

namespace gamedata {

// One design per map number the scenario table names, by ascending number.
const std::vector<MapDesign>& MapDesigns();
const MapDesign* FindMapDesign(int number);

}  // namespace gamedata
