#include "battle/contacts.h"

#include "data/game_state.h"

CheckedArray<std::uint16_t, 0, 30> AGONIC;

static const bool kResetHuntList = RegisterGameStateReset([] { AGONIC.Fill(0); });

// Not built yet: nothing follows a sweep.
void ProcessContacts(std::uint16_t) {}
void ClearLastSeenMarkers() {}
void OrderShotAtCell(std::uint8_t, std::uint8_t) {}
