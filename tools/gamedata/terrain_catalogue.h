// The terrain our maps place and our terrain sheets draw, in one place: the map writer takes
// its codes from here and the sheet painter paints exactly the pictures listed here, so a map
// never shows a picture that its sheet leaves blank.
//
// A terrain set n is the sheet BMP\ssMR_ZEM<n>.BMP: 25 rows of 10 pictures of 42 x 42 on a
// 43-pixel pitch, picture p at row p / 10, column p % 10, white background (transparent).
// Every terrain object is an obstacle for ships. Pictures 9 and 30..55 are "dark" terrain
// (clouds, nothing to stand on); every other terrain picture is "land", where air units land
// and artillery is dug in.
#pragma once

#include <string>
#include <vector>

namespace gamedata {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// What a terrain object looks like, for the painter.
enum class TerrainKind {
    Asteroid,         // one rocky body with craters
    AsteroidCluster,  // a handful of small rocks
    IceBody,          // comet head or ice chunk, pale and shiny
    Crystal,          // angular crystal shards
    Wreck,            // hull debris of an old battle
    MiningRig,        // a rock with a mining rig on it: picture 8, where the enemy digs in guns
    GunPlatform,      // an armoured rock with gun pits: picture 59, an enemy artillery site
    BlackHole,        // a dark swirl with a bright rim: picture 9
    DustCloud,        // soft dark dust
    NebulaCloud,      // a dark glowing gas cloud
    Planet,           // round body with surface (seas, continents or bands)
    GasGiant,         // banded giant
    RingedPlanet,     // planet with a ring across it
    Moon,             // small grey cratered body
    Planetoid,        // huge irregular rock
};

// One field of an object: its offset from the object line's (x, y) and the sheet picture
// shown there.
struct TerrainCell {
    int dx = 0;
    int dy = 0;
    int picture = 0;
};

struct TerrainObject {
    int code = 0;       // map-file object code
    int footprint = 1;  // e: the object covers e x e fields (5 x 5 without its corners)
    TerrainKind kind = TerrainKind::Asteroid;
    std::string depicts;  // short words for the painter, e.g. "grey-brown asteroid"
    Rgb main;             // body colour
    Rgb accent;           // shading, craters, bands, rim
    int variant = 0;      // varies shape between objects of one kind (seed for the painter)
    bool blocked = true;  // every terrain object stops ships
    bool dark = false;    // pictures 9 and 30..55
    bool land = true;     // blocked and not dark
    // Every field the object covers, row by row. A multi-cell object is one picture cut into
    // consecutive sheet pictures: the field (x + dx, y + dy) shows the sheet picture
    // `blockTopLeftPicture` + (dx - blockLeftDx) + 10 * dy.
    std::vector<TerrainCell> cells;
    int blockLeftDx = 0;          // -1 for a five-field object, which starts one column left
    int blockTopLeftPicture = 0;  // sheet picture of the block's top-left corner (may be unused)
};

struct TerrainSet {
    int number = 0;    // n of ssMR_ZEM<n>.BMP and of the map header
    std::string name;  // "Deep Space", ...
    std::string look;  // a line for the painter on the set's overall look
    std::vector<TerrainObject> objects;

    const TerrainObject* Find(int code) const;
};

// The sets, by ascending number (1, 2, 3).
const std::vector<TerrainSet>& TerrainSets();
const TerrainSet* FindTerrainSet(int number);

// The map-file codes of objects spanning several fields (footprint above 1).
const std::vector<int>& MultiCellTerrainCodes();

// The sheet picture that code `code` shows on the field (x + dx, y + dy) of its object line;
// -1 when the code is no terrain code or the offset lies outside its footprint.
int TerrainPictureAt(int code, int dx, int dy);

// The minimap/preview classes of a terrain picture.
bool IsDarkTerrainPicture(int picture);

// The name shown for a kind ("asteroid", ...).
const char* TerrainKindName(TerrainKind kind);

}  // namespace gamedata
