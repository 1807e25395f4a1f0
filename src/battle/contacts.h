// Contacts: what a sweep's finds lead to. A player unit reveals them and waits for the player's
// shots; a computer unit fires at them by priority and adds them to the hunt list. Also the
// turning before a shot and the last-seen markers of hidden enemy units.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

// The computer's hunt list: word 0 the number of ids held, words 1..30 player first-cell ids;
// 0 is a free slot, slots are not compacted.
extern CheckedArray<std::uint16_t, 0, 30> AGONIC;
constexpr int kHuntListSlots = 30;

// Priority of a contact when several are fired at in turn: its type, or 200 for the target
// type of an objective that has a target station.
int ContactPriority(std::uint16_t id);

// Handles the contacts in AODSTREL that the unit `id` has just found.
void ProcessContacts(std::uint16_t id);

// Shows a computer unit on the player's map and logs the new contact.
void RevealContact(std::uint16_t id);

// Reorders AODSTREL: the contacts of priority 200, the later first, then the others by type
// from high to low, equal types in list order.
void SortContactsByPriority();

// Copies the contacts still on the map into the free slots of AGONIC, each id once.
void AddContactsToHuntList();

// Whether `attacker` may fire at contact `id` now: it has a shot, and the contact is in play,
// shown and found by the attacker's radar on one of its cells.
bool CanFireAtContact(std::uint16_t attacker, std::uint16_t id);

// The heading from one field towards another, by the signs of the differences alone; the
// current heading when both fields are the same.
std::uint8_t HeadingTowards(int dx, int dy, std::uint8_t current);

// Turns the unit step by step towards (toX, toY), 120 ms a step; a half turn goes clockwise.
void RotateUnitTowards(std::uint16_t id, std::uint8_t fromX, std::uint8_t fromY, std::uint8_t toX,
                       std::uint8_t toY);

// Records a last-seen marker for a computer unit about to be hidden and returns the word its
// field holds from now on (its old word on a station field, or when the list is full).
std::uint16_t MarkLastSeenPosition(std::uint16_t id);

// Takes every last-seen marker off the map.
void ClearLastSeenMarkers();

// The right click's shot in the fire-mode wait: the selected unit fires at the unit in
// (column, row) when it may.
void OrderShotAtCell(std::uint8_t column, std::uint8_t row);
