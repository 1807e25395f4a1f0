/*
 * Keeps both unwind signals as process-wide state: a mission-end count that is only ever
 * incremented, and a closing flag.
 */
#include "battle/engine_signals.h"

namespace {
std::uint32_t gMissionEnds = 0;
bool gClosing = false;
}  // namespace

std::uint8_t GContactStop = 0;

void RaiseMissionEnded() {
    ++gMissionEnds;
}
std::uint32_t MissionEndCount() {
    return gMissionEnds;
}

void SignalClosing() {
    gClosing = true;
}
bool IsClosing() {
    return gClosing;
}
void ClearClosingSignal() {
    gClosing = false;
}
