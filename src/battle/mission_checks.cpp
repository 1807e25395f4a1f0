#include "battle/mission_checks.h"

#include "battle/engine_signals.h"

// Not built yet: no mission is decided.
void CheckMissionVictory() {}
void CheckMissionAtEndOfTurn() {}
void EndMission() {
    RaiseMissionEnded();
}
bool IsEscortAtTarget(std::uint16_t) {
    return false;
}
void ExitEscortedUnit(std::uint16_t) {}
