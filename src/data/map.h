// The battle map: two layers of 16-bit words, one word per field, the decoding of a field into
// what placement, drawing, movement, radar and the opponent read, the sector grid of an empty
// map, and the names of the stations.
#pragma once

#include <cstdint>
#include <string>

#include "platform/checked_array.h"

// ---------------------------------------------------------------------------------------------
// Layers

// GM: 0 empty space, 1..59999 a map word (object x 100 + tens x 10 + units), 60001..60400 a
// unit id whose field's own word is kept in the unit's POZADINA.
extern MapLayerArray<std::uint16_t> GM;
// GpM: the corner overlays of diagonal two-cell units, slot 1 x 100 + slot 2.
extern MapLayerArray<std::uint16_t> GpM;

constexpr std::uint16_t kFirstUnitWord = 60000;  // words from here on are unit ids

// ---------------------------------------------------------------------------------------------
// Map words and map objects

// Objects (word div 100), by range.
enum TMapObject : std::int32_t {
    moEmpty = 0,
    moFirstLabel = 1,  // 1..36: the name label of station n
    moLastLabel = 36,
    moPlayerMajorStation = 37,
    moComputerMajorStation = 38,
    moPlayerStation = 39,
    moComputerStation = 40,
    moSectorLineV = 41,  // every 8th column
    moSectorLineH = 42,  // every 8th row
    moSectorCross = 43,
    moFirstLastSeen = 44,  // 44..93: last-seen marker, the type's MarkerCode + 36
    moLastLastSeen = 93,
};

// Tens digit of a map word: the radar shade, plus 5 with the reach mark.
enum TRadarShade : std::uint8_t {
    shNone = 0,
    shRadar = 1,
    shAntiStealth = 2,
    shAirSpotter = 3,
    shAirSpotterAntiStealth = 4,
};

constexpr std::uint16_t kReachMark = 50;  // added to a word while its field is reachable

// The terrain word of field (x, y): down through every unit standing on it; 0 when the words
// end in no terrain.
std::uint16_t TerrainWordUnderUnits(int x, int y);

// The word of a bare map object (no shade, mark or overlays).
constexpr std::uint16_t MapWordOf(std::int32_t object) {
    return static_cast<std::uint16_t>(object * 100);
}

// ---------------------------------------------------------------------------------------------
// Decoded fields

struct TCellInfoRec {
    std::int32_t ObjCode = 0;         // the map object
    std::uint8_t Shade = 0;           // TRadarShade
    std::uint8_t TerrainPicture = 0;  // terrain picture of a terrain object, else 0
    std::uint8_t MarkCode = 0;        // the object when it lies in 37..295, else 0
    std::uint8_t StationKind = 0;     // 1..4 for objects 37..40 (1, 3 player; 1, 2 major)
    std::uint8_t Reach = 0;           // 1 with the reach mark
    std::uint8_t Overlays = 0;        // the overlay count 0..9
    std::uint8_t Blocked = 0;         // 1 = obstacle
    std::uint8_t DarkTerrain = 0;     // pictures 9 and 30..55
    std::uint8_t GreyTerrain = 0;     // blocked with picture 0..8, 10..29 or 56..59
};

// The last decoded field; read it right after the call that fills it.
extern TCellInfoRec GCellInfo;

struct TOverlayRec {
    std::uint8_t Code = 0;      // two-digit slot code, 0 = empty
    std::uint8_t PicSet = 0;    // the casting unit's CornerOverlay set
    std::uint8_t Shape = 0;     // corner shape 1..4
    std::uint8_t Computer = 0;  // 1 for a computer unit's overlay
    std::uint8_t Hidden = 0;    // 1: the overlay is not drawn
};

// The two slots of the last decoded GpM word.
extern CheckedArray<TOverlayRec, 1, 2> GOverlayInfo;

// Empties all 100 x 100 fields of both layers, so nothing of an earlier map survives, and lays
// the sector grid over the current GMapWidth x GMapHeight; the view goes back to (0, 0).
void InitMapSectorGrid();

// Fills GCellInfo for the field (x, y), 1..100 each; a unit's field decodes the word under it.
void DecodeMapCell(long x, long y);

// Fills both slots of GOverlayInfo from GpM(x, y).
void DecodeOverlayCell(long x, long y);

// ---------------------------------------------------------------------------------------------
// Station names

constexpr int kStationNameCapacity = 20;
constexpr int kStationNameRegions = 17;
constexpr int kStationNamesPerRegion = 10;

struct TStationNameRec {
    std::string Name;    // up to kStationNameCapacity characters
    std::string Suffix;  // up to kStationNameCapacity characters
};

// The pair of station k (1..10) in the region of the running scenario; both empty for another
// station number or region.
TStationNameRec GetStationNamePair(int k);

// The label of station k (1..25) in the capture messages: "Station Charlie",
// "Major Station Alabama ", or "Station 12-40" for a station without a name label.
std::string GetStationLabel(int k);
