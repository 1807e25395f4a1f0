// The computer's zones cut into sectors and every sector into three patrol tracks, each rated by
// how much of it is open space. Built once at every battle-map start; afterwards only the
// sectors' Group field changes.
#pragma once

#include <cstdint>

// Cuts every AI zone 5 .. GZoneCount + 4 into its sectors and tracks.
void InitAiZones();

// The three steps for one zone.
void BuildZoneStripSectors(std::uint8_t zone);
void RateZoneSectors(std::uint8_t zone);
void AddZoneRingSectors(std::uint8_t zone);

// The unit step from (x1, y1) toward (x2, y2): each sign -1 when the first coordinate is the
// larger, else +1 (equal coordinates give +1).
struct TStepSigns {
    int SX = 1;
    int SY = 1;
};
TStepSigns GetStepSigns(std::int8_t x1, std::int8_t y1, std::int8_t x2, std::int8_t y2);
