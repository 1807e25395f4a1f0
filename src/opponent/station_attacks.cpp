#include "opponent/station_attacks.h"

// Not built yet: nobody is recalled.
void RecallGroupToStation(std::uint8_t) {}
