/*
 * Holds the hand-placed designs of the game maps and looks them up by map number. Designs() starts
 * each one with Map(), fills in its station, body, platform and field lists, and appends it to one
 * vector. MapDesigns() builds that vector on first use and keeps it, and FindMapDesign() searches
 * it. Nothing is laid out or checked here: the entries are plain input for BuildMap, so a mistyped
 * coordinate passes through unnoticed.
 */
#include "gamedata/maps_design.h"

namespace gamedata {

namespace {

// Station codes: 1 player major, 2 computer major, 3 player, 4 computer.
constexpr int PMaj = 1;
constexpr int CMaj = 2;
constexpr int POrd = 3;
constexpr int COrd = 4;

// Terrain sets: 1 Deep Space, 2 Nebula, 3 Asteroid Belt.
constexpr int kDeepSpace = 1;
constexpr int kNebula = 2;
constexpr int kBelt = 3;

// The braces fill FieldDesign by position, so the order must follow its declaration; all values
// after the kind are ints, and a swapped pair would still compile. With percent 45, a field in the
// inner part of the ellipse has a 45 in 100 chance and one in the outer ring 30 in 100.
FieldDesign Rocks(int cx, int cy, int rx, int ry, int percent) {
    return {FieldKind::Rocks, cx, cy, rx, ry, percent};
}
FieldDesign Dust(int cx, int cy, int rx, int ry, int percent) {
    return {FieldKind::Dust, cx, cy, rx, ry, percent};
}
FieldDesign Mixed(int cx, int cy, int rx, int ry, int percent) {
    return {FieldKind::Mixed, cx, cy, rx, ry, percent};
}

// Starts a design with the values that differ on each map. Whatever is not set here or by the
// caller keeps its MapDesign default: six land fields per station, and entry rows of 0, which
// stand for a quarter and three quarters down. The patrol grid should suit the map size: 3 x 3
// over 96 x 96 fields makes zones of about 32 a side, within kMaxPatrolZoneSize.
MapDesign Map(int number, int width, int height, int set, int patrolColumns, int patrolRows) {
    MapDesign d;
    d.number = number;
    d.width = width;
    d.height = height;
    d.terrainSet = set;
    d.patrolColumns = patrolColumns;
    d.patrolRows = patrolRows;
    // The seed depends on the map number alone, so adding or reordering designs leaves the seeds
    // of the others as they are, while renumbering a map changes its seed. Map 10 gets 10 * 7919 +
    // 17 = 79207. The cast comes first so that the product is unsigned and a large number wraps
    // instead of overflowing.
    d.seed = static_cast<std::uint32_t>(number) * 7919U + 17U;
    return d;
}

// Each design is a local that push_back copies into the list, so its settings must all be made
// before that call; a later change to the local would not reach the result.
std::vector<MapDesign> Designs() {
    std::vector<MapDesign> all;

    // Space Bank: the treasure convoy runs from the top rows down to station 4.
    MapDesign m10 = Map(10, 36, 60, kDeepSpace, 2, 2);
    // Position in this list is the station's number: {18, 54, POrd} is the fourth element and so
    // station 4. Inserting or moving an entry renumbers those after it, which breaks whatever
    // refers to them by number. The land corner is left out and stays Auto.
    m10.stations = {{20, 7, POrd}, {12, 28, COrd}, {26, 34, COrd}, {18, 54, POrd}};
    // Bodies put the code first, unlike stations, which put it last: {134, 28, 24} is code 134 at
    // column 28, row 24.
    m10.bodies = {{134, 28, 24}, {65, 5, 8}};
    m10.fields = {Rocks(30, 6, 4, 4, 45), Dust(6, 24, 4, 4, 45),   Rocks(8, 36, 6, 4, 45),
                  Dust(20, 20, 6, 4, 50), Mixed(28, 50, 4, 4, 45), Rocks(10, 54, 4, 4, 45),
                  Dust(22, 44, 4, 3, 45)};
    all.push_back(m10);

    // A compact front line: a dust curtain down the middle.
    MapDesign m30 = Map(30, 48, 36, kDeepSpace, 2, 1);
    m30.stations = {{14, 18, PMaj}, {20, 6, POrd},  {34, 12, CMaj},
                    {36, 28, CMaj}, {28, 30, COrd}, {40, 5, COrd}};
    m30.bodies = {{63, 22, 28}, {219, 28, 3}};
    // The curtain is Dust(24, 18, 4, 8, 50), centred on the 48 x 36 map and reaching from row 10
    // to row 26.
    m30.fields = {Dust(12, 4, 6, 3, 45),   Rocks(44, 32, 4, 3, 45), Dust(24, 18, 4, 8, 50),
                  Rocks(30, 22, 4, 4, 45), Mixed(8, 33, 4, 3, 45),  Rocks(44, 18, 4, 4, 45)};
    all.push_back(m30);

    // A large nebula sector: the player's stations east, the computer's clusters west and
    // their gun platforms beside them. Every scenario here has its player enter from the east.
    MapDesign m44 = Map(44, 80, 80, kNebula, 3, 3);
    m44.stations = {{64, 12, PMaj}, {66, 62, PMaj}, {56, 38, POrd}, {68, 76, POrd},
                    {16, 12, CMaj}, {14, 40, CMaj}, {18, 70, CMaj}, {32, 26, COrd},
                    {34, 54, COrd}, {40, 8, COrd},  {40, 72, COrd}};
    m44.bodies = {{212, 28, 64}, {58, 56, 70}, {164, 70, 30}, {195, 26, 16}};
    // The six sites follow stations 5 to 10 in order, each 6 or 8 columns from its station: {24,
    // 14} is 8 columns east and 2 rows down from station 5 at {16, 12}. When one of those stations
    // moves, its platform has to be moved by hand.
    m44.gunPlatforms = {{24, 14}, {22, 44}, {26, 68}, {38, 30}, {40, 50}, {34, 12}};
    m44.fields = {Rocks(10, 50, 4, 4, 45), Dust(60, 8, 6, 4, 50),   Rocks(22, 52, 4, 4, 45),
                  Mixed(74, 44, 4, 6, 45), Dust(46, 76, 7, 3, 50),  Dust(46, 40, 7, 14, 50),
                  Dust(26, 40, 4, 7, 50),  Mixed(52, 22, 6, 4, 45), Mixed(50, 60, 6, 4, 45),
                  Rocks(24, 4, 4, 3, 45),  Rocks(60, 50, 4, 4, 45), Dust(10, 30, 4, 4, 45)};
    all.push_back(m44);

    // Medium belt sector, the computer's majors spread out.
    MapDesign m60 = Map(60, 54, 54, kBelt, 2, 2);
    m60.stations = {{14, 26, PMaj}, {16, 6, POrd},  {38, 8, CMaj}, {44, 28, CMaj},
                    {36, 46, CMaj}, {28, 18, COrd}, {26, 38, COrd}};
    m60.bodies = {{212, 20, 12}, {164, 46, 20}};
    m60.fields = {Dust(46, 50, 6, 3, 45),  Mixed(8, 34, 4, 3, 45),  Rocks(24, 28, 6, 7, 45),
                  Mixed(34, 30, 4, 6, 45), Rocks(44, 44, 4, 3, 45), Dust(30, 4, 7, 3, 50),
                  Rocks(10, 46, 6, 4, 45)};
    all.push_back(m60);

    // Open hunting ground: nebula banks where stealth ships hide.
    MapDesign m71 = Map(71, 60, 60, kNebula, 3, 3);
    m71.stations = {{15, 6, POrd},  {14, 50, POrd}, {30, 30, COrd},
                    {45, 10, COrd}, {46, 48, COrd}, {30, 52, COrd}};
    m71.bodies = {{131, 38, 22}, {63, 24, 12}, {212, 8, 55}};
    // The two largest dust banks, at {22, 24} and {40, 36}, flank station 3 at {30, 30} on the
    // west and east.
    m71.fields = {Rocks(52, 54, 4, 4, 45), Mixed(36, 4, 6, 3, 45), Dust(22, 24, 7, 6, 55),
                  Dust(40, 36, 7, 6, 55),  Dust(48, 24, 4, 4, 50), Mixed(20, 40, 6, 4, 45),
                  Rocks(34, 14, 6, 4, 45), Dust(12, 30, 4, 6, 50)};
    all.push_back(m71);

    // Station Fox: station 7, the player's, waits far east.
    MapDesign m81 = Map(81, 66, 48, kDeepSpace, 3, 2);
    // The player's third station stays last, apart from the other two, because its place in the
    // list makes it station 7.
    m81.stations = {{16, 7, POrd}, {14, 40, POrd}, {28, 20, COrd}, {34, 38, COrd},
                    {44, 8, COrd}, {50, 27, COrd}, {58, 42, POrd}};
    m81.bodies = {{58, 38, 30}, {161, 20, 24}};
    m81.fields = {Mixed(10, 24, 4, 6, 45), Rocks(60, 24, 4, 4, 45), Dust(22, 14, 4, 3, 45),
                  Rocks(24, 33, 7, 6, 45), Dust(40, 20, 6, 8, 50),  Mixed(54, 16, 6, 4, 45),
                  Rocks(30, 6, 6, 3, 45),  Dust(46, 44, 6, 3, 45)};
    all.push_back(m81);

    // A wide nebula sector with three enemy strongholds.
    MapDesign m90 = Map(90, 72, 60, kNebula, 3, 2);
    m90.stations = {{16, 30, PMaj}, {14, 8, POrd},  {16, 52, POrd}, {46, 10, CMaj}, {58, 30, CMaj},
                    {48, 50, CMaj}, {34, 20, COrd}, {36, 40, COrd}, {62, 6, COrd}};
    m90.bodies = {{58, 40, 30}, {199, 60, 38}, {131, 8, 24}};
    m90.fields = {Mixed(8, 40, 4, 4, 45),  Rocks(66, 54, 4, 4, 45), Dust(40, 46, 4, 4, 45),
                  Mixed(52, 40, 4, 4, 45), Dust(26, 30, 6, 8, 50),  Dust(46, 30, 6, 7, 50),
                  Mixed(58, 18, 4, 4, 45), Rocks(30, 54, 7, 4, 45), Rocks(26, 8, 6, 4, 45)};
    all.push_back(m90);

    // Air war: rock fields around every station for the wings to land on.
    MapDesign m100 = Map(100, 60, 48, kBelt, 3, 2);
    // Twice the default of 6 and one short of the 13 that fill a whole row and column, so a
    // station here needs far more free surroundings.
    m100.stationLand = 12;
    m100.stations = {{14, 20, PMaj}, {16, 40, PMaj}, {44, 8, CMaj},  {46, 40, CMaj},
                     {26, 6, POrd},  {30, 24, COrd}, {32, 42, COrd}, {52, 24, COrd}};
    m100.bodies = {{65, 36, 14}, {193, 48, 30}};
    // Each rock patch is centred four columns and three or four rows from a station, close by but
    // not over the station's own field: {18, 16} serves station 1 at {14, 20}.
    m100.fields = {Rocks(18, 16, 3, 3, 60), Rocks(20, 44, 3, 3, 60), Rocks(40, 4, 4, 3, 60),
                   Rocks(42, 44, 3, 3, 60), Rocks(26, 27, 3, 3, 60), Rocks(56, 20, 3, 3, 60),
                   Dust(38, 28, 6, 6, 50)};
    all.push_back(m100);

    // A belt of asteroids across the map, with gun platforms on the computer's side.
    MapDesign m112 = Map(112, 48, 48, kBelt, 2, 2);
    // The player's stations sit back in the west corners, clear of the computer's patrols.
    m112.stations = {{8, 6, POrd},   {8, 43, POrd},  {36, 8, COrd}, {40, 24, COrd},
                     {34, 40, COrd}, {26, 16, COrd}, {24, 32, COrd}};
    m112.bodies = {{212, 8, 20}, {137, 40, 42}, {85, 18, 36}};
    m112.gunPlatforms = {{30, 12}, {38, 19}, {31, 28}, {43, 28}, {28, 44}, {20, 22}, {44, 5}};
    // The belt climbs from west to east, each centre 10 columns on and 5 or 6 rows higher. The
    // radius of 7 makes the first patches overlap: one spans columns 5 to 19, the next 15 to 29.
    // Smaller radii would open gaps in it.
    m112.fields = {Rocks(12, 30, 7, 4, 50), Rocks(22, 25, 7, 4, 50), Rocks(32, 20, 7, 4, 50),
                   Rocks(42, 14, 6, 3, 50), Dust(38, 44, 6, 3, 50)};
    all.push_back(m112);

    // DeathStar Reich: the player's two groups start at the west edge and mid-map.
    MapDesign m120 = Map(120, 60, 40, kDeepSpace, 3, 2);
    m120.stations = {{16, 30, PMaj}, {18, 8, POrd}, {44, 9, CMaj},  {48, 21, CMaj},
                     {42, 33, CMaj}, {32, 6, COrd}, {35, 25, COrd}, {55, 36, COrd}};
    m120.bodies = {{212, 26, 31}, {58, 8, 35}, {134, 40, 16}, {63, 22, 22}};
    m120.fields = {Mixed(52, 4, 6, 3, 45),  Rocks(6, 4, 6, 3, 40),  Dust(24, 17, 4, 3, 45),
                   Rocks(24, 10, 7, 6, 45), Dust(50, 14, 6, 4, 55), Mixed(12, 20, 6, 4, 40),
                   Dust(45, 27, 4, 4, 45),  Rocks(33, 36, 6, 4, 40)};
    all.push_back(m120);

    // A small arena round heavily armed stations.
    MapDesign m130 = Map(130, 36, 36, kDeepSpace, 1, 1);
    m130.stationLand = 10;
    m130.stations = {{14, 4, POrd},  {14, 32, POrd}, {22, 10, COrd},
                     {22, 26, COrd}, {30, 4, COrd},  {30, 33, COrd}};
    m130.bodies = {{63, 5, 33}};
    m130.fields = {Rocks(18, 18, 4, 4, 55), Dust(8, 18, 3, 4, 50), Dust(30, 18, 3, 4, 50)};
    all.push_back(m130);

    // The big free-hunt map.
    MapDesign m150 = Map(150, 96, 96, kDeepSpace, 3, 3);
    m150.stations = {{16, 8, POrd},  {14, 50, POrd}, {18, 88, POrd}, {40, 20, COrd},
                     {48, 48, COrd}, {42, 78, COrd}, {70, 10, COrd}, {72, 40, COrd},
                     {66, 66, COrd}, {84, 88, COrd}};
    m150.bodies = {{212, 44, 58}, {58, 26, 20},  {137, 62, 52}, {167, 80, 76},
                   {83, 36, 90},  {191, 56, 18}, {239, 88, 40}};
    m150.fields = {Rocks(20, 60, 6, 4, 45), Dust(70, 20, 7, 6, 50),  Mixed(86, 10, 6, 4, 45),
                   Rocks(56, 70, 7, 6, 45), Dust(36, 46, 6, 7, 50),  Mixed(74, 92, 8, 3, 45),
                   Rocks(8, 80, 4, 6, 45),  Dust(92, 80, 4, 6, 50),  Rocks(30, 34, 8, 7, 45),
                   Dust(58, 30, 8, 11, 50), Mixed(28, 64, 8, 7, 45), Rocks(60, 86, 10, 6, 45),
                   Dust(84, 54, 7, 8, 50),  Rocks(80, 24, 6, 4, 45), Mixed(50, 8, 8, 4, 45),
                   Dust(12, 38, 4, 7, 50)};
    all.push_back(m150);

    // Open lanes for battleships and cruisers.
    MapDesign m160 = Map(160, 80, 64, kDeepSpace, 3, 2);
    m160.stations = {
        {16, 10, POrd}, {16, 54, POrd}, {50, 14, COrd}, {60, 34, COrd}, {48, 52, COrd}};
    m160.bodies = {{58, 40, 8}, {212, 26, 36}, {137, 56, 24}};
    // The tall patch Rocks(36, 32, 4, 11, 40) covers columns 32 to 40 and rows 21 to 43, between
    // the player's stations at column 16 and the computer's from column 48 on.
    m160.fields = {Dust(14, 32, 6, 7, 45),   Mixed(48, 36, 6, 4, 45), Rocks(64, 46, 4, 4, 45),
                   Dust(30, 16, 6, 4, 45),   Mixed(70, 24, 6, 3, 45), Rocks(48, 60, 7, 3, 45),
                   Rocks(36, 32, 4, 11, 40), Dust(62, 10, 6, 4, 45),  Mixed(30, 56, 6, 4, 45),
                   Rocks(70, 56, 6, 4, 45)};
    all.push_back(m160);

    // A dense asteroid field.
    MapDesign m164 = Map(164, 42, 42, kBelt, 2, 2);
    m164.stations = {{14, 21, POrd}, {30, 8, COrd}, {28, 34, COrd}, {30, 21, COrd}};
    m164.bodies = {{167, 7, 20}};
    m164.fields = {Rocks(20, 10, 6, 6, 55), Rocks(22, 30, 6, 6, 55), Rocks(36, 38, 6, 5, 55),
                   Rocks(8, 38, 5, 5, 55),  Mixed(36, 24, 5, 3, 55), Rocks(22, 20, 5, 3, 55),
                   Rocks(7, 5, 4, 3, 60),   Rocks(35, 4, 5, 3, 60),  Mixed(14, 33, 4, 3, 55),
                   Rocks(29, 14, 3, 2, 60), Rocks(40, 20, 2, 3, 60)};
    all.push_back(m164);

    // Space Defence: the player's seven majors behind the line of record 3's placements.
    MapDesign m171 = Map(171, 48, 48, kNebula, 2, 2);
    // The player's majors take numbers 1 to 7, and the computer's stations follow as 8 to 11.
    m171.stations = {{21, 6, PMaj},  {9, 20, PMaj},  {21, 20, PMaj}, {9, 28, PMaj},
                     {21, 30, PMaj}, {21, 42, PMaj}, {8, 43, PMaj},  {38, 8, CMaj},
                     {38, 40, CMaj}, {30, 14, COrd}, {30, 34, COrd}};
    m171.bodies = {{216, 26, 8}};
    m171.gunPlatforms = {{33, 20}, {35, 27}, {42, 22}, {28, 26}, {44, 8}};
    m171.fields = {Dust(27, 24, 4, 8, 45), Dust(40, 29, 4, 3, 45), Mixed(30, 45, 7, 3, 45),
                   Rocks(33, 4, 6, 3, 45)};
    all.push_back(m171);

    // A gate between two halves: dust walls north and south of an open passage.
    MapDesign m182 = Map(182, 54, 54, kNebula, 2, 2);
    m182.stations = {{12, 6, POrd}, {14, 46, POrd}, {40, 6, COrd}, {42, 27, COrd}, {40, 48, COrd}};
    m182.bodies = {{131, 8, 26}, {83, 46, 4}};
    // Both walls stand on the middle column 27. With a vertical radius of 9 they span rows 1 to 19
    // and 35 to 53, which leaves rows 20 to 34 as the gate, level with station 4 at row 27. A
    // larger radius narrows the passage, and the 85 percent keeps the walls dense.
    m182.fields = {Dust(27, 10, 3, 9, 85), Dust(27, 44, 3, 9, 85), Rocks(14, 26, 4, 4, 45),
                   Mixed(36, 18, 4, 4, 45), Mixed(36, 38, 4, 4, 45)};
    all.push_back(m182);

    return all;
}

}  // namespace

// The list is a function-local static: the first call builds it, later calls return the same one,
// and it lasts until the program ends. As it is const, references and pointers into it stay valid
// meanwhile.
const std::vector<MapDesign>& MapDesigns() {
    static const std::vector<MapDesign> designs = Designs();
    return designs;
}

// Returns a pointer into the shared list, which the caller must not delete, or nullptr when no
// design has that number, so the result needs a check before use. The search takes the first
// match; a second design with the same number would never be found.
const MapDesign* FindMapDesign(int number) {
    for (const MapDesign& d : MapDesigns())
        if (d.number == number) return &d;
    return nullptr;
}

}  // namespace gamedata
