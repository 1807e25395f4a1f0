// The map file BAZE/ZEM/A<n>_OST.TXT: size and terrain set, terrain objects, stations, the
// station-name labels and the zones of the computer opponent.
//
//   W H T                              header: width, height (1..100), terrain set
//   flag code x y [name]               object lines; flag 1 places, flag 0 ends them
//   n / n / n                          three lines, read and ignored
//   z size ox oy l1 l2 l3 l4 l5 side station     zone lines; z = 0 ends them
#pragma once

#include <cstdint>
#include <string>

class TextReader;

// The terrain picture sheet of the loaded map (ssMR_ZEM<n>.BMP).
extern std::uint8_t GTerrainSet;

// Object codes of the object lines.
constexpr int kCodePlayerMajorStation = 1;
constexpr int kCodeComputerMajorStation = 2;
constexpr int kCodePlayerStation = 3;
constexpr int kCodeComputerStation = 4;
constexpr int kFirstLabelCode = 101;  // 101..120: name label of station code - 100
constexpr int kLastLabelCode = 120;
constexpr int kStampBaseLow = 238;   // codes 58..100
constexpr int kStampBaseHigh = 254;  // codes 121..255

// The message shown when a map file cannot be read; the game goes on with what was read.
inline constexpr const char* kMapLoadFailureMessage = "FATAL ERROR LOADING FILE";

// GBaseDir + "/BAZE/ZEM/A<n>_OST.TXT".
std::string MapFilePath(std::uint16_t n);

// Reads map n into GMapWidth, GMapHeight, GTerrainSet, GM, GStations, GStationNameCount, the
// zone base fields and GZoneCount; map 0 does nothing. Expects InitMapSectorGrid to have run,
// and lays the grid again for the new size right after the header. A file that cannot be read
// shows kMapLoadFailureMessage once and keeps what was read. Gives false when the reading broke
// off that way (map 0, which reads nothing, gives true).
bool LoadMapFile(std::uint16_t n);

// The zone section (the three ignored lines and the zone lines up to z = 0) of the reading that
// LoadMapFile runs; links above 26, stations beyond the station table and AI zones reaching
// beyond the map are cut back.
void LoadMapZoneTable(TextReader& in);

// Side e of the square block a multi-cell object code covers (1 for every other code).
int GetMapObjectFootprint(int code);

// Stamps the multi-cell object `code` with base 238 or 254 at the object line's (x, y);
// fields outside the map are skipped.
void StampMapObject(int code, int base, int x, int y);
