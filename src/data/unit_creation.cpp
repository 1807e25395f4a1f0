#include "data/unit_creation.h"

#include <algorithm>
#include <string_view>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/mother_random.h"
#include "data/tech.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "platform/text_reader.h"

// ---------------------------------------------------------------------------------------------
// Unit names

namespace {

struct TSectionKeyRow {
    int Type;
    int Key;
};

// Types that share a section; every other type is its own key.
constexpr TSectionKeyRow kSharedSections[] = {
    {10, 13},   {14, 16},   {22, 20},   {23, 20},   {27, 25},   {32, 30}, {36, 35},
    {38, 37},   {42, 40},   {44, 43},   {52, 50},   {54, 53},   {58, 56}, {64, 63},
    {68, 66},   {72, 70},   {74, 73},   {78, 76},   {93, 90},   {96, 90}, {103, 100},
    {104, 103}, {105, 103}, {106, 103}, {107, 109}, {108, 109},
};

// Trim as the game's string library does: every character up to the blank goes.
std::string_view Trim(std::string_view s) {
    std::size_t first = 0;
    while (first < s.size() && static_cast<unsigned char>(s[first]) <= ' ') ++first;
    std::size_t last = s.size();
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= ' ') --last;
    return s.substr(first, last - first);
}

// The section number of a line: its first four characters, trimmed.
std::string KeyField(const std::string& line) {
    return std::string(
        Trim(std::string_view(line).substr(0, std::min<std::size_t>(line.size(), kNameKeyWidth))));
}

// True when the line's number field holds key; a field that is no number does not.
bool CarriesKey(const std::string& line, int key) {
    try {
        return StrToInt(KeyField(line)) == key;
    } catch (const ConvertError&) {
        return false;
    }
}

// Longer than any line the files hold; a line is read whole.
constexpr std::size_t kLineWidth = 4096;

}  // namespace

int GetUnitNameSectionKey(int type) {
    for (const TSectionKeyRow& row : kSharedSections)
        if (type == row.Type) return row.Key;
    return type;
}

const std::vector<int>& UnitNameSectionKeys() {
    static const std::vector<int> keys = {2,  3,  6,  8,  13, 16, 20, 25, 28, 30,  33,  35,
                                          37, 40, 43, 46, 50, 53, 56, 63, 66, 70,  73,  76,
                                          80, 81, 82, 83, 84, 86, 87, 88, 90, 100, 103, 109};
    return keys;
}

std::string GetUnitNameFileName(std::uint8_t nation) {
    std::string code;
    if (nation >= 1 && nation <= kNationCount) code = std::string(GNations[nation].NameFileCode);
    return "F30_N" + code + ".TXT";
}

std::string GetUnitNameFilePath(std::uint8_t nation) {
    return GBaseDir + "\\BAZE\\IME\\" + GetUnitNameFileName(nation);
}

TUnitNameSection ReadUnitNameSection(const std::string& path, int key) {
    TextReader in(path);
    TUnitNameSection section;
    bool found = false;
    while (!in.Eof() && !found) {
        const std::string line = in.ReadString(kLineWidth);
        in.ReadLn();
        found = StrToInt(KeyField(line)) == key;  // a field that is no number raises here
    }
    // A key line that ends the file counts as not found: the search ran into the end.
    if (!found || in.Eof()) return section;
    section.Found = true;

    // Lines past the end read as empty, so a short section yields blank names.
    std::string lines[4];
    for (std::string& line : lines) {
        line = in.ReadString(kLineWidth);
        in.ReadLn();
    }
    std::size_t nameLines = 2;
    if (CarriesKey(lines[2], key)) nameLines = CarriesKey(lines[3], key) ? 4 : 3;
    for (std::size_t n = 0; n < nameLines; ++n) {
        const std::string& line = lines[n];
        for (int j = 0; j < kNamesPerLine; ++j) {
            const std::size_t start = static_cast<std::size_t>(kNameKeyWidth + j * kNameWidth);
            section.Names.push_back(start < line.size() ? line.substr(start, kNameWidth)
                                                        : std::string());
        }
    }
    return section;
}

// ---------------------------------------------------------------------------------------------
// Creation and placement

namespace {

// First cells of the slots the sides hand out.
bool IsCreatableId(std::uint16_t id) {
    return IsPlayerSlotId(id) || IsComputerSlotId(id);
}

std::int32_t MapColumns() {
    return std::clamp(GMapWidth, 0, MapLayerArray<std::uint16_t>::kSide);
}
std::int32_t MapRows() {
    return std::clamp(GMapHeight, 0, MapLayerArray<std::uint16_t>::kSide);
}

bool OnMap(std::int32_t x, std::int32_t y) {
    return x >= 1 && x <= MapColumns() && y >= 1 && y <= MapRows();
}

// A field a ship may be placed on: on the map, no unit, no obstacle.
bool IsFreeEntryField(std::int32_t x, std::int32_t y) {
    if (!OnMap(x, y) || GM(x, y) >= kFirstUnitWord) return false;
    DecodeMapCell(x, y);
    return GCellInfo.Blocked == 0;
}

// The highest-numbered entry zone of the side code, 0 for none.
int EntryZoneOfSide(int code) {
    for (int z = 4; z >= 1; --z)
        if (GZones[z].EntrySide == code) return z;
    return 0;
}

// One pass over a 6 x 6 block in column pairs, from the side the units face away from.
bool PlaceInBlock(std::uint16_t id, int type, int ox, int oy, std::uint8_t heading) {
    const bool twoCell = IsTwoCellType(type);
    const bool singleCell = (type >= 2 && type <= 49) || (type >= 90 && type <= 99);
    if (!twoCell && !singleCell) return false;
    for (int pair = 0; pair < 3; ++pair) {
        const int x = heading == hdEast ? ox + 2 * pair : ox + 4 - 2 * pair;
        for (int y = oy; y <= oy + 5; ++y) {
            if (singleCell) {
                for (int fx : {x, x + 1}) {
                    if (IsFreeEntryField(fx, y)) {
                        PutUnitOnMapCell(id, static_cast<std::uint8_t>(fx),
                                         static_cast<std::uint8_t>(y), heading);
                        return true;
                    }
                }
            } else if (IsFreeEntryField(x, y) && IsFreeEntryField(x + 1, y)) {
                // The first cell is the bow, in the direction the unit faces.
                const int front = heading == hdEast ? x + 1 : x;
                const int back = heading == hdEast ? x : x + 1;
                PutUnitOnMapCell(id, static_cast<std::uint8_t>(front), static_cast<std::uint8_t>(y),
                                 heading);
                PutUnitOnMapCell(SecondCellId(id), static_cast<std::uint8_t>(back),
                                 static_cast<std::uint8_t>(y), heading);
                return true;
            }
        }
    }
    return false;
}

// A name from the draw of numbers: "M-" and 0..998.
std::string FallbackName() {
    return "M-" + std::to_string(Random(999));
}

// True when a living unit in slots 1..100 of the side of id carries the name.
bool NameInUse(std::uint16_t id, std::string_view name) {
    for (std::uint16_t other : EverySlotIdOfSide(SideOfId(id))) {
        const TUnitRec& u = OBJ[other];
        if (u.Alive == 1 && Trim(u.IME) == name) return true;
    }
    return false;
}

// Each draw reseeds from the clock, so draws within one tick repeat until the clock moves on.
// A clock that stands still this long is taken as stopped, and the unit gets a numbered name
// rather than waiting for ever.
constexpr long kMaxDrawsOnOneSeed = 1'000'000;

}  // namespace

bool CreateUnit(std::uint16_t id, std::uint8_t type, std::uint8_t group) {
    if (!IsCreatableId(id)) return false;
    TUnitRec& u = OBJ[id];
    const TUnitTypeRec& t = GUnitTypes[type];
    u.Alive = 1;
    u.TIP = type;
    // The full application leaves the shield of a class without shield bonus alone, so the
    // type's shield goes in first.
    u.oklop = t.Shield;
    ApplyTechBonusToUnit(id, 'f');

    if (IsComputerId(id)) GEnemyForceValue = static_cast<std::uint16_t>(GEnemyForceValue + t.Price);

    u.CornerOverlay = t.CornerOverlay;
    u.GRUPA = group;
    u.Moved = 0;
    u.Selected = 0;
    u.X2 = 0;
    u.Y2 = 0;
    u.X3 = 0;
    u.Y3 = 0;
    u.AttackKinds = 0;
    u.ArtilleryHit = 0;
    u.POZADINA = 0;
    u.BMP = t.SpriteRow;
    u.VID = IsComputerId(id) ? 0 : 1;

    // Air, artillery and radar units wait off the map until they are placed.
    if (!IsAirType(type) && !IsImmobileType(type) && u.X == 0) PlaceUnitAtEntryEdge(id);
    if (GGameMode >= gmDeathMatch && GGameMode <= gmCampaign) GenerateUnitName(id);
    return true;
}

bool PlaceUnitAtEntryEdge(std::uint16_t id) {
    const bool player = id <= PlayerIdBase + 90;
    const std::uint8_t nation = player ? GPlayerNation : GEnemyNation;
    const std::uint8_t side = GetNationAlliance(nation, player ? 1 : 2);
    const int first = side == 2 ? 2 : 1;
    const int second = first + 2;
    const int type = OBJ[id].TIP;

    const int codes[3] = {first, second, second};
    for (int pass = 0; pass < 3; ++pass) {
        const int zone = EntryZoneOfSide(codes[pass]);
        if (zone == 0) continue;
        const std::uint8_t heading = GZones[zone].Size;
        // An entry zone faces east or west; any other heading has no fill order.
        if (heading != hdEast && heading != hdWest) continue;
        int ox = GZones[zone].OriginX;
        const int oy = GZones[zone].OriginY;
        // The last pass tries four columns further in.
        if (pass == 2) ox += heading == hdEast ? 4 : -4;
        if (PlaceInBlock(id, type, ox, oy, heading)) return true;
    }
    return false;
}

void PutUnitOnMapCell(std::uint16_t id, std::uint8_t x, std::uint8_t y, std::uint8_t heading) {
    TUnitRec& u = OBJ[id];
    u.X = x;
    u.Y = y;
    u.X2 = 0;
    u.Y2 = 0;
    u.POZADINA = GM(x, y);
    GM(x, y) = id;
    u.Heading = heading;
    u.VID = IsComputerId(id) ? 0 : 1;
    if (IsSecondCellId(id)) {
        const TUnitRec& head = OBJ[FirstCellId(id)];
        u.TIP = head.TIP;
        u.BMP = static_cast<std::uint16_t>(head.BMP + 1);
    }
}

void GenerateUnitName(std::uint16_t id) {
    const std::uint8_t nation = id < ComputerIdBase ? GPlayerNation : GEnemyNation;
    const TUnitNameSection section =
        ReadUnitNameSection(GetUnitNameFilePath(nation), GetUnitNameSectionKey(OBJ[id].TIP));
    TUnitRec& u = OBJ[id];
    if (!section.Found) {
        ShowMessage("NIX");
        Randomize();
        u.IME = FallbackName();
        return;
    }

    const std::size_t n = section.Names.size();
    std::vector<bool> taken(n, false);
    std::size_t takenCount = 0;
    std::uint32_t lastSeed = 0;
    long drawsOnSeed = 0;
    while (drawsOnSeed < kMaxDrawsOnOneSeed) {
        Randomize();
        drawsOnSeed = RandSeed == lastSeed ? drawsOnSeed + 1 : 0;
        lastSeed = RandSeed;
        const std::size_t r = static_cast<std::size_t>(Random(static_cast<std::int32_t>(n)));
        if (taken[r]) continue;
        const std::string_view name = Trim(section.Names[r]);
        // A blank name field (a section cut short) is no name.
        if (name.empty() || NameInUse(id, name)) {
            taken[r] = true;
            if (++takenCount == n) break;
            continue;
        }
        u.IME = section.Names[r].substr(0, kUnitNameCapacity);
        return;
    }
    u.IME = FallbackName();
}

bool CreateUnitAtCell(std::uint16_t id, std::uint8_t type, TMapField field) {
    if (!IsCreatableId(id) || !OnMap(field.X, field.Y)) return false;
    // Another unit's field is no place for it: its id would be lost from the map.
    if (GM(field.X, field.Y) >= kFirstUnitWord) return false;
    TUnitRec& u = OBJ[id];
    const TUnitTypeRec& t = GUnitTypes[type];
    u.Alive = 1;
    u.TIP = type;
    u.SPEED = 0;
    u.Heading = hdEast;
    u.Radar = t.Radar;
    u.oklop = t.Shield;
    u.PALJBA = t.Fire;
    u.Moved = 0;
    u.Selected = 0;
    u.X = static_cast<std::uint8_t>(field.X);
    u.Y = static_cast<std::uint8_t>(field.Y);
    u.BMP = t.SpriteRow;
    u.VID = IsComputerId(id) ? 0 : 1;
    u.X2 = 0;
    u.Y2 = 0;
    u.POZADINA = GM(field.X, field.Y);
    GM(field.X, field.Y) = id;
    return true;
}

TMapField FindRandomFreeCellNear(std::uint8_t x, std::uint8_t y, std::uint8_t radius) {
    // Each ring lists its whole square again, so fields near the centre are listed more often.
    std::vector<TMapField> candidates;
    const int firstRing = radius == 0 ? 0 : 1;
    for (int r = firstRing; r <= radius; ++r) {
        for (int dx = -r; dx <= r; ++dx) {
            for (int dy = -r; dy <= r; ++dy) {
                const int cx = x + dx;
                const int cy = y + dy;
                if (!OnMap(cx, cy)) continue;
                const std::uint16_t w = GM(cx, cy);
                if (w == 0 || w >= kFirstUnitWord) continue;
                DecodeMapCell(cx, cy);
                if (GCellInfo.Blocked == 1 && GCellInfo.DarkTerrain == 0)
                    candidates.push_back({cx, cy});
            }
        }
    }
    if (candidates.empty()) return {};

    Randomize();
    SeedMotherRandom(static_cast<std::uint32_t>(Random(1000)) + 1u + TickCount());
    const std::int32_t pick =
        MotherRandomRange(1, static_cast<std::int32_t>(candidates.size()) + 1);
    return candidates[static_cast<std::size_t>(pick - 1)];
}
