// The computer's immobile artillery, placed once at the set-up of a new mission: around its
// stations and on or around the fields of terrain pictures 59 and 8, in the numbers and classes
// the scenario gives. Positions come from MotherRandom (data/mother_random.h).
#pragma once

#include <cstdint>

// The artillery type of kind 1..5: 100, 103, 104, 105, 106. Kinds above 5 count as 5, below 1
// as 1.
std::uint8_t ArtilleryTypeOfKind(int kind);

// An amount in hundredths: v div 100 units, and one more when a platform draw 0..100 (seeded
// from the clock) is at most v mod 100.
int ArtilleryAmount(int v);

// v hundredths of a unit per computer-held station, of kinds 1..highestKind, each on a free
// terrain field within 3 fields of the station.
void DeployStationArtillery(std::uint16_t v, std::uint16_t highestKind);

// Every free field of terrain picture 59 takes one unit with a chance of (chance + 1) in 101;
// chance 0 places none.
void DeployArtilleryNearObject59(std::uint8_t chance, std::uint8_t highestKind);

// v hundredths of a unit per field of terrain picture 8, each within 3 fields of it.
void DeployArtilleryNearObject8(std::uint16_t v, std::uint16_t highestKind);
