#include "battle/radar.h"

#include "data/game_state.h"

CheckedArray<std::uint16_t, 0, 20> AODSTREL;

static const bool kResetContacts = RegisterGameStateReset([] { AODSTREL.Fill(0); });

// Not built yet: finds nothing.
void SweepRadar(std::uint16_t, bool) {
    GInputMode = imOrders;
}

bool CanDetectUnit(std::uint16_t, std::uint16_t) {
    return false;
}
