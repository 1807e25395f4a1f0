// The map file BAZE/ZEM/A<n>_OST.TXT: size and terrain set, terrain objects, stations, the
// station-name labels and the zones of the computer opponent.
#pragma once

#include <cstdint>

// Side e of the square block a multi-cell object code covers (1 for every other code).
int GetMapObjectFootprint(int code);
