// The computer's attacks on stations, and the recall of a group to a station it lost.
#pragma once

#include <cstdint>

// Sends a computer group to take back station k, which the player has just taken.
void RecallGroupToStation(std::uint8_t k);
