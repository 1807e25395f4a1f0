// The fixed rule data: unit types, the detection sets, radar patterns, the search spiral, the
// shared sprite columns and the technology classes of the type codes.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "platform/checked_array.h"

constexpr int kUnitTypeNameCapacity = 20;
constexpr int kUnitTypeCodeCapacity = 2;

struct TUnitTypeRec {
    std::string Name;  // up to kUnitTypeNameCapacity characters
    std::uint8_t Speed = 0;
    std::uint8_t Radar = 0;  // radar pattern 0..5
    std::uint8_t Shield = 0;
    std::uint8_t Fire = 0;
    std::uint16_t Price = 0;
    std::uint8_t CornerOverlay = 0;  // 2 cruisers, 3 battleships, 0 all others
    std::string Code;                // up to kUnitTypeCodeCapacity characters, not unique
    std::uint8_t SpriteRow = 0;      // 0..54; a second cell uses the next row
    std::uint8_t Insignia = 0;
    float RadarRadius = 0.0f;  // fields beyond the unit's own; 0 = no ellipse
    std::uint8_t Energy = 0;
    std::uint8_t MarkerCode = 0;  // last-seen marker object is MarkerCode + 36; 0 = none
    std::uint8_t Symbol = 0;      // map-symbol frame + 1; 0 = none
};

constexpr int kLastTypeCode = 150;
constexpr int kDefinedUnitTypes = 61;

extern CheckedArray<TUnitTypeRec, 0, 150> GUnitTypes;

// Sets of type codes 0..255.
using TTypeSet = std::bitset<256>;
extern TTypeSet GAntiStealthTypes;  // radar detects stealth units (10..19)
extern TTypeSet GAirSpotterTypes;   // radar detects air units (80..89)

// Six 7 x 7 masks, GRadarPatterns[radar][dx][dy] with dx, dy = -3..3; 1 = covered.
using TRadarMask = CheckedArray<CheckedArray<std::uint8_t, -3, 3>, -3, 3>;
extern CheckedArray<TRadarMask, 0, 5> GRadarPatterns;

struct TSpiralOffset {
    std::int8_t DX = 0;
    std::int8_t DY = 0;
};
// 37 offsets, nearest first, entry 1 = (0, 0).
extern CheckedArray<TSpiralOffset, 1, 37> GSpiralOffsets;

// Type ranges: a range of type codes is the unit class of its types.
constexpr bool IsTransporterType(int t) {
    return t >= 0 && t <= 9;
}
constexpr bool IsStealthType(int t) {
    return t >= 10 && t <= 19;
}
constexpr bool IsExplorerType(int t) {
    return t >= 20 && t <= 24;
}
constexpr bool IsZazUzoreType(int t) {
    return t >= 35 && t <= 39;
}
constexpr bool IsTwoCellType(int t) {
    return t >= 50 && t <= 79;
}
constexpr bool IsAirType(int t) {
    return t >= 80 && t <= 89;
}
constexpr bool IsAuxiliaryType(int t) {
    return t >= 90 && t <= 99;
}
constexpr bool IsArtilleryType(int t) {
    return t >= 100 && t <= 106;
}
constexpr bool IsRadarStationType(int t) {
    return t >= 107 && t <= 109;
}
constexpr bool IsImmobileType(int t) {
    return t >= 100 && t <= 109;
}
// Transporters, stealth units, explorers, air units and auxiliaries take no station.
constexpr bool TakesNoStation(int t) {
    return (t >= 1 && t <= 24) || (t >= 80 && t <= 99);
}

// Builds GUnitTypes, GAntiStealthTypes, GAirSpotterTypes and GSpiralOffsets.
void InitUnitTypeTable();

// Builds GRadarPatterns.
void BuildRadarPatterns();

// Fixed sprite column of the ZazUzore, artillery and radar types; 0 for every other type.
std::uint8_t GetSharedSpriteColumn(int type);

// Technology classes 0..12.
constexpr int kTechClassCount = 13;
constexpr int kLastTechClass = 12;

// Modes of GetTechClassOrTypeRange.
constexpr int kTypeToClass = 1;   // number is a type code: First = class, Second = 0
constexpr int kClassToRange = 0;  // number is a class: First..Second = its type range

struct TTechRange {
    int First = 0;
    int Second = 0;
};

// Fills result as the mode says and returns true; for a type above 109 or a class above 12
// (or a negative number) leaves result untouched and returns false.
bool GetTechClassOrTypeRange(int number, int mode, TTechRange& result);

// The technology class of a type, or -1 for a type that belongs to no class.
int GetTechClassOfType(int type);
