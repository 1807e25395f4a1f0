// The kinds of the message window, GMessageKind's values, for the engine that sets them and the
// windows that show them.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t mkTurnStart = 1;
inline constexpr std::uint8_t mkDeployDone = 51;
inline constexpr std::uint8_t mkDeployHelp = 52;
inline constexpr std::uint8_t mkAbout = 53;
inline constexpr std::uint8_t mkPlaceRule = 54;
inline constexpr std::uint8_t mkNextMission = 55;
inline constexpr std::uint8_t mkOutOfResources = 57;
inline constexpr std::uint8_t mkStationFreed = 100;  // + station 1..25
inline constexpr std::uint8_t mkStationLost = 130;   // + station 1..25
inline constexpr std::uint8_t mkNoFreeArea = 250;
inline constexpr std::uint8_t mkFactories = 251;
inline constexpr std::uint8_t mkMagneticStorm = 252;
inline constexpr std::uint8_t mkBadFields = 253;
inline constexpr std::uint8_t mkAsteroidStorm = 254;
inline constexpr std::uint8_t mkNoStation = 255;
