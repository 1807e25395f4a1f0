// Shots and destruction, the attack kinds a unit has suffered, and the hiding of shown enemy
// units at the end of the player phase.
#pragma once

#include <cstdint>
#include <string>

// One shot; the target may be either cell of a two-cell unit. A target not in play, or an
// attacker without a shot left, makes it do nothing.
void FireShot(std::uint16_t attacker, std::uint16_t target);

// Takes a unit (first-cell id) off the map and books the loss and the points.
void DestroyUnit(std::uint16_t id);

// Sets the digit of AttackKinds (or ArtilleryHit of a player unit) for the attacker's kind.
void RecordAttackKind(std::uint16_t attacker, std::uint16_t target);

// The kind of attack as the log names it: " stealth ", " ship ", ... for the attacker's type,
// provided the target's record shows that kind; empty otherwise.
std::string AttackKindText(std::uint8_t attackerType, std::uint16_t target);

// Logs the attack on a player unit: its code and name, and under it what kind of attack.
void ReportUnderAttack(std::uint16_t attacker, std::uint16_t target);

// The pause after a shot at a player unit that survived it, by the attacker's type.
int SurvivedShotWaitMs(std::uint8_t attackerType);
inline constexpr int kDestroyedShotWaitMs = 1560;

// Hides the shown computer ships again, leaving last-seen markers.
void HideEnemyContacts();
