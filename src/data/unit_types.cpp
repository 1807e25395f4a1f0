/*
 * Holds the fixed data of the unit types and turns it into global tables that other code indexes.
 * InitUnitTypeTable copies the constant rows into GUnitTypes and fills the two type sets and the
 * spiral offsets; BuildRadarPatterns fills GRadarPatterns by asking Covers about each field. The
 * two do not depend on each other and may run in either order, but both must run before their
 * tables are read. The lookups for sprite columns and technology classes use constants alone, so
 * they work before either call.
 */
#include "data/unit_types.h"

#include <cstdlib>
#include <string>

CheckedArray<TUnitTypeRec, 0, 150> GUnitTypes;
TTypeSet GAntiStealthTypes;
TTypeSet GAirSpotterTypes;
// First index is the radar value 0..5, then the column and row distance from the unit, each -3..3;
// 1 marks a covered field.
CheckedArray<TRadarMask, 0, 5> GRadarPatterns;
CheckedArray<TSpiralOffset, 1, 37> GSpiralOffsets;

namespace {

// The rows below fill these fields by position. Many neighbours share one type, so swapping two
// fields here without swapping the columns would still compile and mix up the values.
struct TypeRow {
    int type;
    const char* code;
    const char* name;
    std::uint8_t speed, radar, shield, fire, energy;
    std::uint16_t price;
    std::uint8_t corner, spriteRow, insignia;
    float radarRadius;
    std::uint8_t marker, symbol;
};

// type, code, name, speed, radar, shield, fire, energy, price, corner, sprite row, insignia,
// radar radius, marker, symbol
constexpr TypeRow kTypeRows[] = {
    {2, "TL", "Light Transporter", 3, 0, 3, 0, 30, 400, 0, 33, 0, 0.0f, 8, 8},
    {3, "Tr", "Transporter", 2, 0, 4, 0, 30, 450, 0, 45, 1, 0.0f, 9, 8},
    {6, "TP", "Planet Transporter", 2, 0, 5, 0, 30, 500, 0, 45, 2, 0.0f, 10, 8},
    {8, "TT", "Tresore Transporter", 3, 0, 5, 0, 30, 3800, 0, 46, 3, 0.0f, 11, 8},
    {10, "SL", "Light Stealth", 3, 1, 4, 2, 30, 500, 0, 14, 5, 1.0f, 12, 9},
    {13, "St", "Stealth", 2, 1, 5, 2, 30, 550, 0, 11, 6, 1.0f, 13, 9},
    {14, "SP", "Planet Stealth", 2, 1, 6, 3, 30, 600, 0, 11, 4, 1.0f, 14, 9},
    {16, "SS", "Star Stealth", 3, 1, 5, 3, 30, 650, 0, 15, 7, 1.0f, 15, 9},
    {20, "Ex", "Explorer", 4, 1, 2, 0, 30, 200, 0, 39, 8, 0.6f, 16, 10},
    {22, "EA", "AntiStealth Explorer", 4, 1, 2, 0, 30, 250, 0, 39, 9, 0.6f, 17, 10},
    {23, "EP", "Planet Explorer", 4, 2, 3, 0, 30, 300, 0, 38, 10, 0.6f, 18, 10},
    {25, "GL", "Light GunBoat", 5, 0, 3, 1, 30, 210, 0, 37, 11, 0.6f, 19, 17},
    {27, "Gb", "GunBoat", 4, 0, 4, 1, 30, 235, 0, 36, 12, 0.6f, 20, 17},
    {28, "GP", "Planet GunBoat", 4, 0, 4, 1, 30, 250, 0, 34, 13, 0.6f, 21, 17},
    {30, "FL", "Light Frigate", 3, 0, 4, 2, 30, 300, 0, 19, 14, 0.6f, 22, 11},
    {32, "Fr", "Frigate", 2, 0, 5, 2, 30, 300, 0, 10, 15, 0.6f, 23, 11},
    {33, "FP", "Planet Frigate", 2, 0, 5, 2, 30, 350, 0, 18, 16, 0.6f, 24, 11},
    {35, "ws", "WarStar", 1, 5, 14, 5, 30, 900, 0, 13, 54, 3.0f, 36, 14},
    {36, "wA", "AntiStealth WarStar", 1, 5, 14, 5, 30, 950, 0, 13, 55, 3.0f, 37, 14},
    {37, "wP", "Planet WarStar", 1, 5, 16, 6, 30, 1000, 0, 13, 56, 3.0f, 38, 14},
    {38, "wG", "Galactic WarStar", 1, 5, 14, 7, 30, 1100, 0, 13, 57, 3.0f, 39, 14},
    {40, "DL", "Light Destroyer", 4, 1, 5, 2, 30, 450, 0, 12, 17, 1.0f, 25, 12},
    {42, "DR", "Long-Range Destroyer", 3, 1, 5, 2, 45, 500, 0, 4, 18, 1.0f, 26, 12},
    {43, "De", "Destroyer", 3, 1, 6, 2, 30, 550, 0, 4, 19, 1.0f, 27, 12},
    {44, "DP", "Planet Destroyer", 3, 1, 7, 3, 30, 620, 0, 1, 21, 1.0f, 28, 12},
    {46, "DS", "Star Destroyer", 4, 1, 7, 3, 30, 670, 0, 1, 20, 1.0f, 29, 12},
    {50, "CL", "Light Cruiser", 4, 2, 7, 2, 45, 750, 2, 2, 22, 1.6f, 30, 13},
    {52, "CA", "AntiStealth Cruiser", 3, 2, 7, 2, 45, 700, 2, 2, 24, 1.6f, 31, 13},
    {53, "Cr", "Cruiser", 3, 2, 8, 3, 45, 800, 2, 5, 23, 1.6f, 32, 13},
    {54, "CP", "Planet Cruiser", 3, 2, 9, 4, 45, 900, 2, 5, 26, 1.6f, 33, 13},
    {56, "CS", "Star Cruiser", 4, 2, 9, 4, 45, 970, 2, 50, 25, 1.6f, 34, 13},
    {58, "CG", "Galactic Cruiser", 5, 2, 7, 5, 45, 1120, 2, 52, 27, 1.6f, 35, 13},
    {63, "Bb", "BattleShip", 3, 3, 9, 4, 45, 1050, 3, 20, 28, 2.0f, 40, 15},
    {64, "BP", "Planet BattleShip", 3, 3, 11, 5, 45, 1150, 3, 8, 29, 2.0f, 41, 15},
    {66, "BS", "Star BattleShip", 4, 3, 11, 6, 45, 1250, 3, 16, 30, 2.0f, 42, 15},
    {68, "BG", "Galactic BattleShip", 5, 3, 9, 6, 45, 1350, 3, 16, 31, 2.0f, 43, 15},
    {70, "ML", "Light MotherShip", 4, 5, 7, 2, 45, 1230, 0, 48, 32, 3.0f, 44, 16},
    {72, "MA", "AntiStealth MotherSh", 3, 5, 7, 2, 45, 1250, 0, 26, 34, 3.0f, 45, 16},
    {73, "MM", "MotherShip", 3, 5, 8, 3, 45, 1350, 0, 22, 33, 3.0f, 46, 16},
    {74, "MP", "Planet MotherShip", 3, 5, 9, 4, 45, 1500, 0, 22, 35, 3.0f, 47, 16},
    {76, "MS", "Star MotherShip", 4, 5, 9, 4, 45, 1650, 0, 28, 36, 3.0f, 48, 16},
    {78, "MG", "Galactic MotherShip", 5, 5, 7, 5, 45, 1800, 0, 28, 37, 3.0f, 49, 16},
    {80, "Ft", "Fighter", 5, 1, 5, 2, 30, 650, 0, 7, 38, 1.0f, 50, 0},
    {81, "FP", "Planet Fighter", 6, 1, 6, 2, 30, 700, 0, 35, 39, 1.0f, 51, 0},
    {82, "IA", "AntiStealth Intercep", 6, 1, 6, 2, 30, 750, 0, 24, 40, 1.0f, 52, 0},
    {83, "In", "Interceptor", 6, 1, 6, 3, 30, 750, 0, 30, 41, 1.0f, 53, 0},
    {84, "IP", "Planet Interceptor", 6, 1, 7, 3, 30, 800, 0, 30, 42, 1.0f, 54, 0},
    {86, "BO", "Bomber", 7, 2, 8, 4, 30, 950, 0, 31, 43, 1.6f, 55, 0},
    {87, "BP", "Planet Bomber", 7, 2, 9, 4, 30, 1100, 0, 32, 44, 1.6f, 56, 0},
    {88, "BS", "Star Bomber", 7, 3, 8, 5, 30, 1250, 0, 54, 45, 2.0f, 57, 0},
    {90, "AL", "Light Auxiliary", 4, 0, 5, 0, 99, 700, 0, 40, 51, 0.0f, 0, 0},
    {93, "Ax", "Auxiliary Ship", 3, 0, 7, 0, 99, 900, 0, 40, 52, 0.0f, 0, 0},
    {96, "AP", "Planet Auxiliary", 3, 0, 9, 0, 99, 1100, 0, 47, 53, 0.0f, 0, 0},
    {100, "AL", "Light Artillery", 0, 1, 5, 2, 30, 400, 0, 44, 46, 1.0f, 0, 0},
    {103, "Ar", "Artillery", 0, 1, 5, 3, 30, 600, 0, 44, 47, 1.0f, 0, 0},
    {104, "AP", "Planet Artillery", 0, 2, 7, 3, 30, 750, 0, 42, 48, 1.6f, 0, 0},
    {105, "AS", "Star Artillery", 0, 3, 8, 4, 30, 950, 0, 41, 49, 2.0f, 0, 0},
    {106, "AG", "Galactic Artillery", 0, 5, 10, 5, 30, 1100, 0, 43, 50, 3.0f, 0, 0},
    {107, "RS", "Short-Range Radar", 0, 2, 4, 0, 30, 280, 0, 25, 60, 2.0f, 0, 0},
    {108, "RA", "AntiStealth Radar", 0, 2, 4, 0, 30, 300, 0, 25, 61, 2.0f, 0, 0},
    {109, "RL", "Long-Range Radar", 0, 3, 4, 0, 30, 320, 0, 25, 62, 3.0f, 0, 0},
};

// Stops the build when a row is added or dropped without changing the count. It does not notice a
// type listed twice; the later row would then win in InitUnitTypeTable.
static_assert(sizeof(kTypeRows) / sizeof(kTypeRows[0]) == kDefinedUnitTypes);

constexpr int kAntiStealthTypes[] = {22, 30, 32, 33, 36, 40, 42, 43, 44, 46, 52, 72, 82, 108};
constexpr int kAirSpotterTypes[] = {70, 72, 73, 74, 76, 78, 80, 81, 82, 83, 84, 86, 87, 88};

// Ring by ring, nearest first.
// clang-format off
constexpr TSpiralOffset kSpiral[] = {
    {0, 0},
    {0, -1}, {1, 0}, {0, 1}, {-1, 0},
    {-1, -1}, {1, -1}, {1, 1}, {-1, 1},
    {0, -2}, {2, 0}, {0, 2}, {-2, 0},
    {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1},
    {-2, -2}, {2, -2}, {2, 2}, {-2, 2},
    {-1, -3}, {0, -3}, {1, -3}, {3, -1}, {3, 0}, {3, 1},
    {-1, 3}, {0, 3}, {1, 3}, {-3, -1}, {-3, 0}, {-3, 1},
};
// clang-format on

static_assert(sizeof(kSpiral) / sizeof(kSpiral[0]) == 37);

// The usual energy of a type by its number. InitUnitTypeTable uses it as a first fill, so numbers
// without a row get a value too.
std::uint8_t EnergyByRange(int type) {
    if (type >= 50 && type <= 79) return 45;
    if (type >= 90 && type <= 99) return 99;
    return 30;
}

// Whether a radar value reaches the field at this distance. The values 0, 1, 2, 3 and 5 cover 5,
// 9, 13, 21 and 37 fields, which are exactly the first so many entries of kSpiral, so a change to
// a shape here parts it from that order. The distances must stay within -3..3: the test for 4 and
// 5 only cuts corners and would accept (4, 0).
bool Covers(int radar, int dx, int dy) {
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    switch (radar) {
        case 0:
            return ax + ay <= 1;
        case 1:
            return ax <= 1 && ay <= 1;
        case 2:
            return ax + ay <= 2;
        case 3:
            // A 5 x 5 square without its four corners: (2, 1) is covered, (2, 2) is not.
            return ax <= 2 && ay <= 2 && !(ax == 2 && ay == 2);
        // No row has radar 4, but a bonus can raise a 3 to it; it then sees as far as 5.
        case 4:
        case 5:
            // Takes three fields off each corner of the 7 x 7 square, 49 - 12 = 37: (3, 1) and (2,
            // 2) stay, (3, 2), (2, 3) and (3, 3) go.
            return !((ax == 3 && ay >= 2) || (ax == 2 && ay == 3));
        default:
            return false;
    }
}

}  // namespace

void InitUnitTypeTable() {
    // The sets are emptied first, so a second call leaves the same members as the first.
    GAntiStealthTypes.reset();
    for (int t : kAntiStealthTypes) GAntiStealthTypes.set(t);
    GAirSpotterTypes.reset();
    for (int t : kAirSpotterTypes) GAirSpotterTypes.set(t);

    // Records of numbers without a row must not keep anything from an earlier call.
    for (TUnitTypeRec& rec : GUnitTypes) rec = {};
    // Has to come before the rows, which overwrite it with their own energy. Type 42 is the one
    // row that differs, 45 instead of the 30 given here; type 51 has no row and keeps its 45.
    for (int t = 1; t <= 109; ++t) GUnitTypes[t].Energy = EnergyByRange(t);
    for (const TypeRow& row : kTypeRows) {
        TUnitTypeRec& rec = GUnitTypes[row.type];
        // Cut to the record's name capacity, so a longer name in the table loses its end.
        rec.Name = std::string(row.name).substr(0, kUnitTypeNameCapacity);
        rec.Speed = row.speed;
        rec.Radar = row.radar;
        rec.Shield = row.shield;
        rec.Fire = row.fire;
        rec.Price = row.price;
        rec.CornerOverlay = row.corner;
        rec.Code = std::string(row.code).substr(0, kUnitTypeCodeCapacity);
        rec.SpriteRow = row.spriteRow;
        rec.Insignia = row.insignia;
        rec.RadarRadius = row.radarRadius;
        rec.Energy = row.energy;
        rec.MarkerCode = row.marker;
        rec.Symbol = row.symbol;
    }

    // The global array counts from 1 while kSpiral counts from 0, so the unit's own field (0, 0)
    // lands at index 1.
    long i = 1;
    for (const TSpiralOffset& offset : kSpiral) GSpiralOffsets[i++] = offset;
}

void BuildRadarPatterns() {
    for (int r = 0; r <= 5; ++r) {
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) GRadarPatterns[r][dx][dy] = 0;
        }
    }
    // Only covered fields are written here; the others rely on the zeros of the pass above.
    for (int r = 0; r <= 5; ++r) {
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) {
                if (Covers(r, dx, dy)) GRadarPatterns[r][dx][dy] = 1;
            }
        }
    }
}

// The column of a type within its sprite row. Types 35..38 all use sprite row 13, so only the
// column tells them apart. The numbering starts again at type 100, so 35 and 100 both give 0, as
// does any type not listed; a 0 therefore does not show that a type is in the list.
std::uint8_t GetSharedSpriteColumn(int type) {
    switch (type) {
        case 35:
            return 0;
        case 36:
            return 1;
        case 37:
            return 2;
        case 38:
            return 3;
        case 100:
            return 0;
        case 103:
            return 1;
        case 104:
            return 2;
        case 105:
            return 3;
        case 106:
            return 4;
        case 107:
            return 5;
        case 108:
            return 6;
        case 109:
            return 7;
        default:
            return 0;
    }
}

namespace {

// Both bounds are included. The ranges do not overlap, so a type matches one class at most, and
// they also take in numbers without a row, such as 11.
struct ClassRange {
    int techClass;
    int low;
    int high;
};

// In class order; the ZazUzore (35..39) are class 10 although their codes lie between 3 and 4.
constexpr ClassRange kClassRanges[] = {
    {0, 0, 9},    {1, 10, 19},    {2, 20, 24},    {3, 25, 34}, {4, 40, 49},
    {5, 50, 59},  {6, 60, 69},    {7, 70, 79},    {8, 80, 89}, {9, 90, 99},
    {10, 35, 39}, {11, 100, 106}, {12, 107, 109},
};

}  // namespace

// Looks up the same table in two directions, chosen by mode. Type to class searches the ranges: 43
// gives First 4 and Second 0. Class to range reads one row: 4 gives 40 and 49. On false, for a
// number outside the table or another mode, result is left untouched, so callers must test the
// return value first.
bool GetTechClassOrTypeRange(int number, int mode, TTechRange& result) {
    if (mode == kTypeToClass) {
        for (const ClassRange& c : kClassRanges) {
            if (number >= c.low && number <= c.high) {
                result.First = c.techClass;
                result.Second = 0;
                return true;
            }
        }
        return false;
    }
    if (mode == kClassToRange) {
        if (number < 0 || number > kLastTechClass) return false;
        // The class serves directly as the row index, so row n must stay the row of class n.
        // Sorting the rows by type number would give wrong ranges here, while the search above
        // would still work.
        result.First = kClassRanges[number].low;
        result.Second = kClassRanges[number].high;
        return true;
    }
    return false;
}

// Returns -1 for a type in no range, such as 110, because 0 is a real class; GetTechBonus tests
// for a negative result before it indexes the bonus table.
int GetTechClassOfType(int type) {
    TTechRange range;
    return GetTechClassOrTypeRange(type, kTypeToClass, range) ? range.First : -1;
}
