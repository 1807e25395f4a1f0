#include "battle/capture.h"

// Not built yet: nothing changes hands.
void CheckCaptureByUnit(std::uint16_t, std::uint8_t) {}
void CheckUnitAtZoneStation(std::uint16_t) {}
bool CanDeployAirUnitAt(std::uint8_t, std::uint8_t, std::uint8_t) {
    return false;
}
bool HasFreeCellNearPlayerStation() {
    return false;
}
