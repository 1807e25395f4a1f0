/*
 * Turns one hand-written table into the scenario records and derives from them what each map and
 * each starting force must provide. Rows() holds the raw values, ToRecord narrows a row into a
 * TScenarioRec, and AuthoredScenarios keeps the results in row order. ScenarioMapPlans starts from
 * the hand-written figures in Plans(), then adds the record numbers and occupied cells it reads
 * from the finished records. Each list is a function-local static built on first use, so the calls
 * need no set order and the returned references and pointers stay valid until the program ends.
 */
#include "gamedata/scenario_table.h"

#include <algorithm>

namespace gamedata {
namespace {

// Which fields count depends on kind. The thresholds rise from major to minor where they are turns
// (14, 16, 18 in row 1) and fall where they are counts (4, 3, 2 in row 8). In the table,
// targetCount is set only for kind 3, targetStation only for kind 4, and turnLimit only for kinds
// 2 and 4.
struct Objective {
    int kind = 0;
    int major = 0;
    int victory = 0;
    int minor = 0;
    int targetType = 0;
    int targetCount = 0;
    int targetStation = 0;
    int turnLimit = 0;
};

// One starting improvement for a whole class of units. The row's list it stands in decides the
// side, so the grant itself carries none.
struct Grant {
    int cls = 0;
    int kind = 0;  // 1 shield, 2 fire, 3 speed, 4 radar, 5 energy
    int points = 0;
};

// Map positions count from 1: code further down takes a column of 0 to mean an unused slot, so a
// placement in column 0 would be dropped without a word.
struct Place {
    int type = 0;
    int x = 0;
    int y = 0;
};

// One record. Everything a row leaves out is 0 or empty: no restriction, no garrison for every
// station, no special names, objective 2 none, no guns on picture-8 fields, reserved bytes 0.
struct Row {
    // Must equal the row's position, first row 1, because callers are promised that element i is
    // record i + 1 and nothing here sorts or renumbers the records.
    int number;
    // Has to be unique and fit a byte: FindAuthoredScenario returns the first match, so a second
    // row with the same code could not be found by it.
    int code;
    int kind;  // 1 death match, 2 mission, 3 campaign
    const char* name;
    int player;
    int enemy;
    int map;
    int region;
    int startPP;
    // For example, 350 in row 14 means 3.5 guns per station. Values above 255 occur, so the record
    // field is filled through 16 bits and not 8.
    int stationGuns;  // hundredths per computer station
    int gunClass;
    int attackPeriod;
    Objective objective;
    // Row 9 shows the plain form, 27 and 35 being one type each, while 135 in row 10 stands for
    // types 35..39 and 170 in row 1 for 70..79.
    int scatterA;
    int scatterB;
    // Shared by all placements of the row. It also decides on which side a two-cell unit needs its
    // second free field, so changing it moves cells in the map plan.
    int facing;
    int gun59Chance;
    int gun59Class;
    // The four lists have defaults so that a row can stop after gun59Class. They are filled by
    // position: a row that grants techs only to the computer, such as row 6, must first write an
    // empty {} for the player.
    std::vector<Grant> playerTechs = {};
    std::vector<Grant> computerTechs = {};
    std::vector<Place> placements = {};
    std::vector<int> campaignCodes = {};
};

// Objective kinds: 1 conquer, 2 defend, 3 eliminate, 4 escort, 5 destroy all.
// Thresholds: kinds 1, 3, 5 the last turn for major / victory / minor; kinds 2, 4 the counts.
// Scatter selectors: 101..200 a range of ten types from v - 100 (125: 25..28, 130: 30..34,
// 135: 35..39), 210 types 10..49, any other value one type.
// clang-format off
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
    // No Code K  Name                       Pl En Map Reg  PP     Guns Cl Att {K  Maj Vic Min TT  TC TS TL}   ScA  ScB  Face G59 Cl
    {1,  120, 2, "DeathStar Reich",          1, 2,  120, 1,  3600,  200, 5, 0, {1, 14, 16, 18, 0,  0, 0, 0},   170, 0,   6,   0,   0,
        {}, {},
        {{53, 28, 15}, {13, 27, 17}, {43, 26, 18}, {43, 30, 18}, {13, 29, 17},
         {73, 3, 15}, {43, 2, 17}, {33, 1, 18}, {33, 5, 18}, {43, 4, 17}}},
    {2,  112, 2, "Stealth Offense",          1, 7,  112, 12, 800,   150, 3, 0, {3, 22, 25, 29, 13, 6, 0, 0},   110, 150, 6,   100, 2},
    {3,  170, 2, "Space Defence",            1, 11, 171, 1,  1700,  90,  2, 1, {2, 6,  5,  4,  0,  0, 0, 14},  150, 0,   6,   100, 3,
        {{1, 3, 1}}, {{5, 1, 3}, {10, 3, 2}, {7, 1, 2}},
        {{43, 14, 8}, {32, 16, 8}, {43, 14, 16}, {40, 16, 16}, {53, 14, 24}, {35, 16, 24},
         {43, 14, 32}, {40, 16, 32}, {43, 14, 40}, {32, 16, 40}, {46, 18, 24}}},
    {4,  30,  2, "West Star-Front",          3, 2,  30,  3,  2000,  120, 3, 0, {1, 12, 15, 18, 0,  0, 0, 0},   140, 0,   0,   0,   0},
    {5,  10,  2, "Operation Bayern",         1, 2,  30,  2,  1800,  100, 3, 0, {1, 13, 16, 19, 0,  0, 0, 0},   130, 0,   6,   0,   0},
    {6,  200, 2, "Operation Red",            1, 11, 60,  11, 2500,  150, 4, 0, {1, 15, 18, 21, 0,  0, 0, 0},   150, 0,   0,   0,   0,
        {}, {{6, 1, 1}}},
    {7,  62,  2, "Viking Hunt",              2, 6,  44,  6,  1200,  100, 2, 0, {3, 12, 15, 18, 43, 5, 0, 0},   140, 0,   6,   0,   0},
    {8,  82,  2, "Station Fox",              1, 2,  81,  1,  1000,  100, 4, 0, {4, 4,  3,  2,  3,  0, 7, 11},  160, 0,   6,   0,   0},
    {9,  70,  2, "Search and Destroy",       10, 4, 71,  4,  600,   0,   0, 0, {3, 10, 14, 17, 14, 4, 0, 0},   27,  35,  6,   0,   0,
        {{4, 4, 1}}},
    {10, 90,  2, "Task Force Canada",        5, 8,  90,  5,  2200,  120, 3, 0, {1, 16, 19, 22, 0,  0, 0, 0},   135, 0,   4,   0,   0,
        {{4, 1, 1}}},
    {11, 64,  2, "Planet Gunboats",          1, 4,  71,  4,  900,   80,  2, 0, {3, 10, 13, 16, 28, 6, 0, 0},   125, 0,   6,   0,   0},
    {12, 150, 1, "Free Hunt Frontier",       9, 4,  150, 15, 15000, 200, 5, 0, {5, 4,  46, 58, 0,  0, 0, 0},   150, 160, 6,   0,   0,
        {}, {{5, 1, 2}}},
    {13, 152, 2, "Space Marines",            1, 12, 120, 13, 2400,  150, 4, 0, {1, 15, 17, 20, 0,  0, 0, 0},   160, 0,   6,   0,   0},
    {14, 22,  1, "Armored Stations",         6, 8,  130, 8,  6000,  350, 5, 0, {5, 18, 24, 30, 0,  0, 0, 0},   0,   0,   6,   0,   0},
    {15, 162, 1, "Hidden In Meteors",        9, 7,  164, 9,  5000,  150, 3, 0, {5, 16, 22, 28, 0,  0, 0, 0},   110, 0,   6,   0,   0},
    {16, 12,  2, "Space Bank",               2, 3,  10,  10, 4000,  160, 4, 0, {4, 7,  6,  4,  8,  0, 4, 20},  160, 150, 2,   0,   0,
        {}, {},
        {{8, 9, 1}, {8, 11, 1}, {43, 8, 2}, {43, 12, 2}, {46, 9, 3}, {46, 11, 3}, {73, 10, 4}}},
    {17, 14,  1, "Free Hunt Britain",        3, 2,  182, 3,  8000,  150, 4, 0, {5, 4,  34, 44, 0,  0, 0, 0},   140, 150, 6,   0,   0},
    {18, 20,  2, "Task Force",               9, 12, 90,  16, 1500,  100, 3, 0, {3, 14, 17, 20, 53, 3, 0, 0},   150, 0,   6,   0,   0},
    {19, 42,  1, "Free Hunt 4th Reich",      3, 2,  182, 2,  10000, 200, 5, 0, {5, 4,  38, 48, 0,  0, 0, 0},   160, 170, 6,   0,   0,
        {}, {{7, 2, 1}}},
    {20, 60,  2, "Light Destroyers",         6, 2,  30,  6,  1000,  100, 2, 0, {3, 11, 14, 17, 40, 6, 0, 0},   140, 0,   6,   0,   0},
    {21, 80,  2, "Orbital Shield",           1, 2,  100, 1,  2000,  150, 3, 0, {1, 14, 17, 20, 0,  0, 0, 0},   130, 0,   6,   0,   0},
    {22, 100, 2, "Operation Toronto",        5, 2,  90,  5,  2600,  140, 4, 0, {1, 16, 19, 22, 0,  0, 0, 0},   140, 150, 6,   0,   0},
    {23, 110, 2, "Dorvak`s Clone",           3, 11, 60,  11, 2200,  120, 3, 0, {3, 15, 19, 23, 78, 1, 0, 0},   170, 0,   0,   0,   0,
        {}, {{7, 1, 2}}},
    {24, 102, 2, "Fighter Wing",             10, 12, 100, 16, 1600, 100, 3, 0, {3, 12, 15, 18, 80, 6, 0, 0},   140, 0,   6,   0,   0},
    {25, 124, 1, "Free Hunt Empire",         3, 4,  130, 4,  7000,  150, 4, 0, {5, 4,  30, 40, 0,  0, 0, 0},   0,   0,   6,   0,   0},
    {26, 122, 2, "WarStar Wing",             9, 11, 160, 15, 1800,  100, 3, 0, {3, 14, 17, 21, 35, 3, 0, 0},   135, 0,   6,   0,   0},
    {27, 130, 2, "Nuclear War",              1, 11, 60,  11, 2800,  200, 5, 0, {3, 15, 18, 22, 74, 2, 0, 0},   170, 160, 0,   0,   0},
    {28, 160, 2, "Battleships!",             6, 4,  160, 4,  2500,  120, 3, 0, {3, 14, 17, 20, 63, 4, 0, 0},   160, 0,   6,   0,   0,
        {}, {{6, 1, 1}}},
    {29, 140, 1, "Free Hunt Cold War",       1, 11, 150, 11, 12000, 200, 4, 0, {5, 4,  44, 56, 0,  0, 0, 0},   150, 170, 6,   0,   0},
    {30, 142, 2, "Velkaranth 3041",          2, 5,  44,  5,  3000,  150, 4, 3, {1, 16, 19, 23, 0,  0, 0, 0},   140, 0,   6,   0,   0},
    {31, 32,  2, "Star Cruisers",            3, 7,  160, 7,  2000,  100, 3, 0, {3, 13, 16, 19, 56, 4, 0, 0},   150, 0,   6,   0,   0},
    {32, 72,  2, "Planet Interceptors",      3, 2,  100, 2,  1500,  100, 3, 0, {3, 12, 15, 18, 84, 5, 0, 0},   130, 0,   6,   0,   0,
        {{8, 1, 1}}},
    {33, 92,  2, "Stealth Force",            2, 1,  44,  1,  1200,  100, 2, 0, {3, 14, 17, 21, 16, 4, 0, 0},   110, 0,   6,   60,  2},
    {34, 132, 1, "Counter Attack",           5, 12, 130, 12, 5000,  120, 3, 0, {5, 14, 20, 26, 0,  0, 0, 0},   0,   0,   6,   0,   0},
    {35, 172, 1, "Free Hunt Tavermin",       1, 7,  164, 7,  9000,  150, 4, 0, {5, 4,  32, 42, 0,  0, 0, 0},   110, 0,   6,   0,   0},
    {36, 174, 2, "Operation Kestor",         2, 3,  44,  3,  3200,  160, 4, 3, {1, 16, 20, 24, 0,  0, 0, 0},   150, 140, 4,   0,   0},
    {37, 180, 2, "Firewall",                 10, 8, 100, 8,  2400,  200, 4, 0, {1, 15, 18, 21, 0,  0, 0, 0},   140, 0,   6,   0,   0,
        {}, {{11, 1, 2}}},
    {38, 182, 1, "Star Gate",                6, 11, 182, 14, 6000,  150, 4, 0, {5, 16, 22, 28, 0,  0, 0, 0},   135, 0,   6,   0,   0},
    {39, 190, 1, "Moons of Saturn",          3, 12, 182, 17, 6000,  150, 3, 0, {5, 15, 21, 27, 0,  0, 0, 0},   150, 0,   6,   0,   0},
    {40, 192, 2, "Hunt on Battleship",       1, 2,  81,  1,  1800,  100, 3, 0, {3, 12, 15, 18, 66, 1, 0, 0},   160, 0,   6,   0,   0},
    {41, 194, 1, "Free Hunt MotherShip",     9, 8,  150, 8,  14000, 200, 5, 0, {5, 4,  46, 58, 0,  0, 0, 0},   170, 0,   6,   0,   0},
    {42, 134, 2, "Empire Bombers",           10, 4, 71,  14, 1400,  100, 3, 0, {3, 12, 15, 18, 86, 4, 0, 0},   140, 0,   6,   0,   0,
        {{4, 4, 1}}},
    {43, 44,  2, "The Dark Force",           5, 11, 171, 13, 1500,  100, 3, 0, {3, 14, 17, 21, 14, 5, 0, 0},   110, 0,   6,   50,  2},
    {44, 184, 1, "Free Hunt America",        1, 12, 150, 12, 12000, 200, 4, 0, {5, 4,  44, 56, 0,  0, 0, 0},   150, 160, 6,   0,   0},
    {45, 24,  1, "Free Hunt Victoria",       9, 8,  71,  9,  8000,  150, 3, 0, {5, 4,  36, 46, 0,  0, 0, 0},   140, 0,   6,   0,   0},
    {46, 164, 1, "Free Hunt Meteors",        6, 12, 164, 6,  9000,  150, 4, 0, {5, 5,  32, 42, 0,  0, 0, 0},   110, 130, 6,   0,   0},
    {47, 136, 1, "Free Hunt Stealth",        10, 7, 112, 10, 9000,  150, 3, 0, {5, 4,  34, 44, 0,  0, 0, 0},   110, 0,   6,   50,  2},
    {48, 240, 3, "United Planets Campaign",  1, 0,  0,   0,  0,     0,   0, 0, {},                             0,   0,   6,   0,   0,
        {}, {}, {}, {80, 192, 10, 82, 50, 112, 172, 170, 64, 200, 120, 140}},
    {49, 242, 3, "4th Reich Campaign",       2, 0,  0,   0,  0,     0,   0, 0, {},                             0,   0,   6,   0,   0,
        {}, {}, {}, {92, 62, 12, 174, 142}},
    {50, 244, 3, "United Kingdom Campaign",  3, 0,  0,   0,  0,     0,   0, 0, {},                             0,   0,   6,   0,   0,
        {}, {}, {}, {72, 30, 14, 190, 124, 42}},
    };
    return rows;
}

// What each map must offer; the scenarios that play on it are filled in from the rows.
const std::vector<ScenarioMapPlan>& Plans() {
    static const std::vector<ScenarioMapPlan> plans = [] {
        // The columns follow the member order of ScenarioMapPlan. The two empty braces are
        // OpenCells and Scenarios, which ScenarioMapPlans fills in. Everything else is kept by
        // hand: when a row moves to another map or names another target station, the figures here
        // must be changed with it, as with station 4 for row 16 and station 7 for row 8.
        std::vector<ScenarioMapPlan> p = {
        // Map  W   H   PMaj CMaj POrd COrd Guns Target
        {10,  36, 60, 0, 0, 2, 2, 0, 4, {}, {}, "escort down the length of the map: a player station near the top, two computer stations mid-map, station 4 the player's in rows 48..60"},
        {30,  48, 36, 1, 2, 1, 2, 0, 0, {}, {}, "a compact front line"},
        {44,  80, 80, 2, 3, 2, 4, 6, 0, {}, {}, "a large sector with several station clusters, the player's stations east (alliance side 2 enters there), gun platforms on the computer's side"},
        {60,  54, 54, 1, 3, 1, 2, 0, 0, {}, {}, "medium sector, the computer's majors spread out, the player's stations west (alliance side 1 enters there)"},
        {71,  60, 60, 0, 0, 2, 4, 0, 0, {}, {}, "open hunting ground with hiding places for stealth ships"},
        {81,  66, 48, 0, 0, 3, 4, 0, 7, {}, {}, "station 7 is the player's, at least 30 columns from the player's (alliance side 1) entry blocks"},
        {90,  72, 60, 1, 3, 2, 3, 0, 0, {}, {}, "a wide sector with three enemy strongholds"},
        {100, 60, 48, 2, 2, 1, 3, 0, 0, {}, {}, "air war: plenty of land around every station"},
        {112, 48, 48, 0, 0, 2, 5, 6, 0, {}, {}, "asteroid belt with gun platforms (code 130), the player's stations west (alliance side 1 enters there)"},
        {120, 60, 40, 1, 3, 1, 3, 0, 0, {}, {}, "record 1's placements stand at the west edge (columns 1..5) and mid-map (columns 26..30), rows 15..18"},
        {130, 36, 36, 0, 0, 2, 4, 0, 0, {}, {}, "a small arena round heavily armed stations"},
        {150, 96, 96, 0, 0, 3, 7, 0, 0, {}, {}, "the big free-hunt map"},
        {160, 80, 64, 0, 0, 2, 3, 0, 0, {}, {}, "open lanes for battleships and cruisers"},
        {164, 42, 42, 0, 0, 1, 3, 0, 0, {}, {}, "a dense asteroid field"},
        {171, 48, 48, 7, 2, 0, 2, 4, 0, {}, {}, "defence: the player's majors within 8 fields of record 3's placements, gun platforms on the computer's side"},
        {182, 54, 54, 0, 0, 2, 3, 0, 0, {}, {}, "a gate between two halves of the map"},
        };
        return p;
    }();
    return plans;
}
// clang-format on

TScenarioRec ToRecord(const Row& row) {
    // Slots the row does not fill keep what default construction gives them. The functions below
    // rely on an unused placement having X 0.
    TScenarioRec r;
    r.Number = static_cast<std::uint16_t>(row.number);
    // The casts narrow without any check: a code of 256 would become 0. The largest code in the
    // table is 244, so a new one has little room left.
    r.Code = static_cast<std::uint8_t>(row.code);
    r.Kind = static_cast<std::uint8_t>(row.kind);
    r.Name = row.name;
    r.PlayerNation = static_cast<std::uint8_t>(row.player);
    r.EnemyNation = static_cast<std::uint8_t>(row.enemy);
    // The record's lists are filled from index 1, hence the + 1. The row may not hold more codes
    // than the record has slots; the longest list, in record 48, has 12.
    for (std::size_t i = 0; i < row.campaignCodes.size(); ++i)
        r.CampaignCodes[static_cast<long>(i) + 1] = static_cast<std::uint8_t>(row.campaignCodes[i]);
    r.MapNumber = static_cast<std::uint16_t>(row.map);
    r.Region = static_cast<std::uint8_t>(row.region);
    r.StartPP = static_cast<std::uint16_t>(row.startPP);
    r.StationGuns = static_cast<std::uint16_t>(row.stationGuns);
    r.StationGunMaxClass = static_cast<std::uint8_t>(row.gunClass);
    r.StationAttackPeriod = static_cast<std::uint8_t>(row.attackPeriod);
    // A row has a single objective and it goes to index 1, the same element RequiredPlayerTypes
    // and RequiredComputerTypes read.
    TObjectiveRec& o = r.Objectives[1];
    o.Kind = static_cast<std::uint8_t>(row.objective.kind);
    o.MajorThreshold = static_cast<std::uint8_t>(row.objective.major);
    o.VictoryThreshold = static_cast<std::uint8_t>(row.objective.victory);
    o.MinorThreshold = static_cast<std::uint8_t>(row.objective.minor);
    o.TargetType = static_cast<std::uint8_t>(row.objective.targetType);
    o.TargetCount = static_cast<std::uint8_t>(row.objective.targetCount);
    o.TargetStation = static_cast<std::uint8_t>(row.objective.targetStation);
    o.TurnLimit = static_cast<std::uint8_t>(row.objective.turnLimit);
    r.ScatterTypesA = static_cast<std::uint8_t>(row.scatterA);
    r.ScatterTypesB = static_cast<std::uint8_t>(row.scatterB);
    // Order is kept: the first placement of row 1, type 53 at (28, 15), lands in Placements[1].
    // Record 3 has the longest list, with 11 entries.
    for (std::size_t i = 0; i < row.placements.size(); ++i) {
        TPlacementRec& p = r.Placements[static_cast<long>(i) + 1];
        p.UnitType = static_cast<std::uint8_t>(row.placements[i].type);
        p.X = static_cast<std::uint8_t>(row.placements[i].x);
        p.Y = static_cast<std::uint8_t>(row.placements[i].y);
    }
    r.PlacementFacing = static_cast<std::uint8_t>(row.facing);
    // The array counts from 0 while the record's sides count from 1, so side 1 is the player and
    // side 2 the computer, and side - 1 picks the list.
    const std::vector<Grant>* sides[2] = {&row.playerTechs, &row.computerTechs};
    for (int side = 1; side <= 2; ++side)
        for (std::size_t i = 0; i < sides[side - 1]->size(); ++i) {
            const Grant& g = (*sides[side - 1])[i];
            // Both indexes start at 1. In record 3 the player's grant {1, 3, 1} goes to
            // StartTechs[1][1] and the computer's second grant {10, 3, 2} to StartTechs[2][2].
            TTechGrantRec& t = r.StartTechs[side][static_cast<long>(i) + 1];
            t.Class = static_cast<std::uint8_t>(g.cls);
            t.Kind = static_cast<std::uint8_t>(g.kind);
            t.Points = static_cast<std::uint8_t>(g.points);
        }
    r.Object59GunChance = static_cast<std::uint8_t>(row.gun59Chance);
    r.Object59GunMaxClass = static_cast<std::uint8_t>(row.gun59Class);
    return r;
}

}  // namespace

const std::vector<TScenarioRec>& AuthoredScenarios() {
    // Converted once and never changed afterwards, which is what lets FindAuthoredScenario hand
    // out pointers to the elements.
    static const std::vector<TScenarioRec> records = [] {
        std::vector<TScenarioRec> out;
        for (const Row& row : Rows()) out.push_back(ToRecord(row));
        return out;
    }();
    return records;
}

// The argument is compared without being narrowed, so 376 gives nullptr and not record 1, whose
// code is 120. The caller must test for nullptr and must not delete the result.
const TScenarioRec* FindAuthoredScenario(int code) {
    for (const TScenarioRec& r : AuthoredScenarios())
        if (r.Code == code) return &r;
    return nullptr;
}

// Columns grow to the east and rows to the south, so "behind" is one step against the facing. With
// facing 6, the type 53 of record 1 at (28, 15) also takes (28, 16); with facing 2, the type 73 of
// record 16 at (10, 4) also takes (10, 3). The map's edges are not considered, so placements must
// leave room.
std::pair<int, int> SecondCellBehind(int x, int y, int facing) {
    switch (facing) {
        case 0:
            return {x - 1, y};
        case 2:
            return {x, y - 1};
        case 4:
            return {x + 1, y};
        case 6:
            return {x, y + 1};
        default:
            return {x, y};
    }
}

const std::vector<ScenarioMapPlan>& ScenarioMapPlans() {
    static const std::vector<ScenarioMapPlan> plans = [] {
        // Works on a copy, because Plans() hands out a const list whose Scenarios and OpenCells
        // are still empty.
        std::vector<ScenarioMapPlan> out = Plans();
        for (ScenarioMapPlan& plan : out) {
            for (const TScenarioRec& r : AuthoredScenarios()) {
                // The campaign records have map 0, which no plan uses, so they drop out here. The
                // others are added in record order: plan 120 gets 1 and 13.
                if (r.MapNumber != plan.MapNumber) continue;
                plan.Scenarios.push_back(r.Number);
                for (const TPlacementRec& p : r.Placements) {
                    // An unused slot, skipped so that it does not demand an open cell at column 0.
                    if (p.X == 0) continue;
                    plan.OpenCells.push_back({p.X, p.Y});
                    // Types 50..79 take two cells. For map 120 that adds a second cell for the
                    // types 53 and 73, so record 1's ten placements give 12 open cells.
                    if (p.UnitType >= 50 && p.UnitType <= 79)
                        plan.OpenCells.push_back(SecondCellBehind(p.X, p.Y, r.PlacementFacing));
                }
            }
        }
        // The plans are already written in ascending order; sorting keeps the order callers are
        // promised even if a new map is added at the end of the table.
        std::sort(out.begin(), out.end(), [](const ScenarioMapPlan& a, const ScenarioMapPlan& b) {
            return a.MapNumber < b.MapNumber;
        });
        return out;
    }();
    return plans;
}

// Gives nullptr for a number without a plan, which includes the 0 of the campaign records, so test
// the result before using it.
const ScenarioMapPlan* FindScenarioMapPlan(int mapNumber) {
    for (const ScenarioMapPlan& plan : ScenarioMapPlans())
        if (plan.MapNumber == mapNumber) return &plan;
    return nullptr;
}

std::map<int, int> RequiredPlayerTypes(const TScenarioRec& record) {
    std::map<int, int> need;
    // A type's count starts at 0 on first use. Record 1 comes to one 53, two 13, four 43, two 33
    // and one 73.
    for (const TPlacementRec& p : record.Placements)
        if (p.X != 0) ++need[p.UnitType];
    const TObjectiveRec& o = record.Objectives[1];
    // The larger count wins instead of the sum, since placed units of the target type also count
    // towards the escort. Record 16 places two of type 8 and needs 7 for a major victory, so the
    // result is 7, not 9. The major threshold is the highest of an escort's three, so it covers
    // the other two.
    if (o.Kind == otEscortUnits && o.TargetType != 0)
        need[o.TargetType] = std::max(need[o.TargetType], static_cast<int>(o.MajorThreshold));
    return need;
}

// Placements play no part here, as they are counted for the player. Record 2 gives six of type 13;
// a record with another kind of objective gives an empty map.
std::map<int, int> RequiredComputerTypes(const TScenarioRec& record) {
    std::map<int, int> need;
    const TObjectiveRec& o = record.Objectives[1];
    // Without the test for type 0, an objective that names no target would add an entry for a type
    // 0.
    if (o.Kind == otEliminateUnits && o.TargetType != 0) need[o.TargetType] = o.TargetCount;
    return need;
}

}  // namespace gamedata
