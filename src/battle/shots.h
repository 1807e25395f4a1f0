// Shots and destruction, and the hiding of shown enemy units at the end of the player phase.
#pragma once

#include <cstdint>

// One shot; the target may be either cell of a two-cell unit.
void FireShot(std::uint16_t attacker, std::uint16_t target);
// Takes a unit (first-cell id) off the map and books the loss.
void DestroyUnit(std::uint16_t id);
// Hides the shown computer ships again, leaving last-seen markers.
void HideEnemyContacts();
