// Faults of a running battle: everything FindMapUnitFaults checks of map and units, and the
// stations' map words, the caps of the engine's lists, the last-seen markers against the map,
// the computer's groups and the units' shield, energy and shots. Empty while the battle is
// sound; tests check it after every order, and a load checks the saved game with it before
// the game goes on.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> FindBattleFaults();
