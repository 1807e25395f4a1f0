// Three small services every part of the game calls: the pacing pause, the sound effects and
// the award of production points and score.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Event code of PlaySoundEffect: 2..99 the type of a player unit that starts a move,
// 100 + type for a hit whose target survived, and the codes below.
using TSoundCode = std::uint8_t;
inline constexpr TSoundCode seDestroyed = 250;
inline constexpr TSoundCode seHQOpen = 251;
inline constexpr TSoundCode seHQClose = 252;
inline constexpr TSoundCode seClick = 253;
inline constexpr TSoundCode seShopClick = 254;

// Event code of AwardPoints.
using TAwardCode = std::uint8_t;
inline constexpr TAwardCode awMajorStationTaken = 10;
inline constexpr TAwardCode awStationTaken = 20;
inline constexpr TAwardCode awEnemyDestroyed = 30;
inline constexpr TAwardCode awOwnUnitLost = 40;
inline constexpr TAwardCode awEscortArrived = 50;
inline constexpr TAwardCode awMissionEnd = 100;

// Waits `ms` less 15 milliseconds of the time of day, counted across midnight. Pending drawing
// is presented first; no input is handled meanwhile.
void PauseMs(std::int32_t ms);

// Starts the sound of an event and returns at once.
void PlaySoundEffect(TSoundCode code);

// Changes GPlayerPP and GBOD by an event; `type` is the destroyed unit's type for codes 30 and
// 40, else 0. Always shows the production points on the battle map afterwards.
void AwardPoints(TAwardCode code, std::uint8_t type);

// The file under EFF that a sound code plays; empty for a code without a sound.
std::string SoundEffectFileName(TSoundCode code);
// Every distinct file the sound codes name, in code order: what the game folder must hold.
std::vector<std::string> SoundEffectFileNames();

// The score factor 0.1 as the game stores it: a 6-byte real slightly above 0.1.
long double ScoreFactor();
