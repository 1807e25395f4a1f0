// Turning a small map description into the lines of a map file BAZE/ZEM/A<n>_OST.TXT: the
// stations with their land and name labels, the terrain, the entry zones, the patrol zones and
// the station zones, all worked out from the description so no number is typed by hand twice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gamedata {

using Cell = std::pair<int, int>;  // (column, row)

// Where a station's land lies: the corner of the station's 7 x 7 surroundings it fills.
enum class LandCorner { Auto, NorthWest, NorthEast, SouthWest, SouthEast };

struct StationDesign {
    int x = 0;
    int y = 0;
    int code = 3;  // map code: 1 player major, 2 computer major, 3 player, 4 computer
    LandCorner land = LandCorner::Auto;
};

// A patch of scattered single-field terrain inside an ellipse.
enum class FieldKind {
    Rocks,  // land: asteroids, ice, crystals, wrecks
    Dust,   // dark clouds
    Mixed,  // both
};

struct FieldDesign {
    FieldKind kind = FieldKind::Rocks;
    int cx = 0;
    int cy = 0;
    int rx = 1;
    int ry = 1;
    int percent = 30;  // chance per field in the inner part; two thirds of it in the outer ring
};

// A multi-field object (planet, moon, giant) at its object line's position.
struct BodyDesign {
    int code = 0;
    int x = 0;
    int y = 0;
};

struct MapDesign {
    int number = 0;
    int width = 0;
    int height = 0;
    int terrainSet = 1;
    std::vector<StationDesign> stations;  // station k of the map is element k - 1
    std::vector<BodyDesign> bodies;
    std::vector<FieldDesign> fields;
    std::vector<Cell> gunPlatforms;  // code 130: the computer's artillery sites
    std::vector<Cell> miningRigs;    // code 16
    // Land fields beside each station: 6 in an L round one corner, up to 13 along the whole
    // row and column of that corner (the fields within 3 that its zone leaves free).
    int stationLand = 6;
    int patrolColumns = 2;  // the patrol zones form a grid over the map
    int patrolRows = 2;
    int entryRowA = 0;  // first row of the entry blocks of zones 1 and 2; 0: a quarter down
    int entryRowB = 0;  // of zones 3 and 4; 0: three quarters down
    std::uint32_t seed = 1;
};

struct MapObjectLine {
    int code = 0;
    int x = 0;
    int y = 0;
    std::string name;  // up to 10 characters, ignored by the game
};

struct MapZoneLine {
    int z = 0;
    int size = 0;
    int ox = 0;
    int oy = 0;
    std::array<int, 5> links{};
    int side = 0;
    int station = 0;
};

struct MapFileContent {
    int width = 0;
    int height = 0;
    int terrainSet = 0;
    std::vector<MapObjectLine> objects;
    std::vector<MapZoneLine> zones;  // zone 1 first, ascending
    // What the description asked for and could not get (an object on a reserved field, a
    // station without room for its land, a station cut off from the entry blocks...).
    std::vector<std::string> problems;
};

// The entry block columns: 6 fields at the origin and four more inward.
constexpr int kEntryBlockRows = 6;
constexpr int kEntryBlockColumns = 10;
// Fields a station's land lies within.
constexpr int kStationLandReach = 3;
constexpr int kStationZoneSize = 6;
constexpr int kMaxPatrolZoneSize = 71;

// Lays out the map of `design`; `openCells` (fixed start positions of the scenarios that play
// on it) stay open and free of stations.
MapFileContent BuildMap(const MapDesign& design, const std::vector<Cell>& openCells);

// The file's text, lines ending in CR LF.
std::string MapFileText(const MapFileContent& content);

// The entry block rows that a design gets.
int EntryRowA(const MapDesign& design);
int EntryRowB(const MapDesign& design);

}  // namespace gamedata
