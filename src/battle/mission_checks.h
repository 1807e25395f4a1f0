// The checks that decide a mission, the end of a mission and the exit of escorted units.
#pragma once

#include <cstdint>

// After every order of a player unit: sets GGameOver and GResult when the mission is won.
void CheckMissionVictory();
// Once a turn after the enemy phase: ends missions whose time is up.
void CheckMissionAtEndOfTurn();
// The end bonus, the campaign's book and the mission-end screen; raises the mission-ended
// signal on entry.
void EndMission();
bool IsEscortAtTarget(std::uint16_t id);
void ExitEscortedUnit(std::uint16_t id);
