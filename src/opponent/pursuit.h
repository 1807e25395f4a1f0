// Pursuit of contacts: before a computer unit follows its own state, every computer unit that
// can reach a spotted player unit closes in on it, and units come to help their own units that
// were attacked. Both are convergence scans over all computer units; MoveUnit does the moving,
// sweeping and firing.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

// A computer unit that has come under attack: its cell and its AttackKinds.
struct THelpPoint {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t Code = 0;
};

constexpr int kMaxHelpPoints = 10;

struct THelpList {
    std::uint8_t Count = 0;  // 0..10
    CheckedArray<THelpPoint, 1, 10> Entries;
};

// Moves computer units next to the player unit `target`: air units first, then ships of types
// 10..79, then the rest, each pass while the target is still on the map.
void ConvergeComputerUnitsOnUnit(std::uint16_t target);
// Moves computer units next to the cell (x, y); when code says the unit there was attacked by
// stealth units, only anti-stealth types come.
void ConvergeComputerUnitsOnPoint(std::uint8_t x, std::uint8_t y, std::uint8_t code);

// The rounded distance from the unit to (x, y) when SPEED + Radar is above it, else 0 (also on
// the cell itself).
std::int32_t GetDistanceIfInReach(std::uint16_t id, std::int32_t x, std::int32_t y);

struct TApproachCell {
    std::int32_t X = 0;  // (0, 0): none
    std::int32_t Y = 0;
};
// A free cell in the rings around (x, y) that the unit's type searches, within SPEED of it.
TApproachCell FindApproachCell(std::uint16_t id, std::int32_t x, std::int32_t y);

// How many rings around a target a type searches: 0..5 (0 keeps it out of hunts).
int ApproachRingCount(int type);

// The computer units in play that have been attacked (air units aside), the first ten in slot
// order.
void ListComputerUnitsWithOrders(THelpList& list);
