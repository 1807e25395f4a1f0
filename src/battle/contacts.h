// Contacts: what a sweep's finds lead to. A player unit reveals them and waits for the player's
// shots; a computer unit fires at them by priority and adds them to the hunt list.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

// The computer's hunt list: word 0 the number of ids held, words 1..30 player first-cell ids;
// 0 is a free slot, slots are not compacted.
extern CheckedArray<std::uint16_t, 0, 30> AGONIC;

// Handles the contacts in AODSTREL that the unit `id` has just found.
void ProcessContacts(std::uint16_t id);

// Takes every last-seen marker off the map.
void ClearLastSeenMarkers();

// The right click's shot in the fire-mode wait: the selected unit fires at the unit in
// (column, row) when it may.
void OrderShotAtCell(std::uint8_t column, std::uint8_t row);
