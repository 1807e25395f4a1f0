// The zones of a map: entry zones 1..4, where new units appear, and the zones of the computer
// opponent from 5 up. The map file fills the base fields; the opponent's zone set-up cuts each
// AI zone into sectors and patrol tracks when the battle map opens.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

constexpr int kMaxZones = 26;
constexpr int kFirstAiZone = 5;
constexpr int kMaxSectors = 29;
constexpr int kMaxZoneLinks = 5;

// Sector kinds: tracks along rows, along columns, or on diagonal lines.
constexpr char skHorizontal = 'H';
constexpr char skVertical = 'V';
constexpr char skDiagonal = 'K';

struct TTrackRec {
    std::uint8_t FU = 0;  // row of an 'H' track, column of a 'V' track, 0 for 'K'
    std::int32_t EKS0X = 0;
    std::int32_t EKS0Y = 0;
    std::int32_t EKS1X = 0;
    std::int32_t EKS1Y = 0;
    std::uint8_t Quality = 0;  // 1 weak, 2 fair, 3 good
    bool operator==(const TTrackRec&) const = default;
};

struct TSectorRec {
    char Kind = ' ';  // skHorizontal, skVertical or skDiagonal
    CheckedArray<TTrackRec, 1, 3> SINA;
    std::uint8_t Group = 0;     // computer group holding the sector, 0 = free
    std::uint8_t VELICINA = 0;  // usable tracks: a group fits when it has no more members
    bool operator==(const TSectorRec&) const = default;
};

struct TZoneRec {
    // Base fields, from the map file.
    std::uint8_t Size = 0;     // side of the square zone; entry zones: heading 0 or 4
    std::uint8_t OriginX = 0;  // first column; entry zones: of the 6 x 6 placement block
    std::uint8_t OriginY = 0;  // first row
    CheckedArray<std::uint8_t, 1, 5> Links;  // linked zones, 0 = none
    std::uint8_t EntrySide = 1;              // entry zones: side code 1..4
    std::uint8_t Station = 0;                // the zone's station 1..25, 0 = none
    // Opponent fields, built at every battle-map start.
    CheckedArray<TSectorRec, 1, 29> Sectors;
    std::uint8_t SectorCount = 0;
    bool operator==(const TZoneRec&) const = default;
};

extern CheckedArray<TZoneRec, 1, 26> GZones;

// Every zone back to its state before a map is read: all fields 0, EntrySide 1.
void ResetMapZones();
