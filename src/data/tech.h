// Technology bonuses: per side and technology class, the points that raise one value of every
// unit of the class, and their application to the unit records.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

// The value a technology raises; also the kind index of GTechBonus.
enum TTechKind : std::uint8_t { tkShield = 1, tkFire = 2, tkSpeed = 3, tkRadar = 4, tkEnergy = 5 };

// GTechBonus[side][class][kind]: side 1 player, 2 computer; class 0..12; kind 1..5.
using TTechKindBonus = CheckedArray<std::uint8_t, 1, 5>;
using TTechSideBonus = CheckedArray<TTechKindBonus, 0, 12>;
extern CheckedArray<TTechSideBonus, 1, 2> GTechBonus;

// Every bonus of both sides back to 0.
void ClearTechBonuses();

// The side's bonus of that kind for the type's class; 0 for a kind outside 1..5 or a type that
// belongs to no class.
std::uint8_t GetTechBonus(int side, int type, int kind);

// Stores the value; a kind outside 1..5 or a class outside 0..12 stores nothing.
void SetTechBonus(int side, int techClass, int kind, std::uint8_t value);

// Mode 'd' (after a purchase in the technology centre) adds one shield point when the class has
// a shield bonus; any other mode sets the full shield. Both refill shots, speed, radar, energy.
void ApplyTechBonusToUnit(std::uint16_t id, char mode);

// Applies the side's current bonuses to every living first cell of that side whose type lies in
// the class's range. kind and value change nothing: callers call SetTechBonus first.
void ApplyTechBonusToClass(int side, int techClass, int kind, char mode, std::uint8_t value);
