/*
 * Keeps the two word layers of the battle map and turns one field at a time into plain records.
 * InitMapSectorGrid has to run before objects and units are written, since it overwrites both
 * layers completely. The two decode functions each refill one global from a layer, so a second
 * call replaces the first result. The station functions at the end join a constant name table with
 * the stations and the label count that reading a map leaves behind.
 */
#include "data/map.h"

#include <array>
#include <string_view>

#include "data/game_state.h"
#include "data/scenario.h"
#include "data/unit_ids.h"

MapLayerArray<std::uint16_t> GM;
MapLayerArray<std::uint16_t> GpM;
TCellInfoRec GCellInfo;
CheckedArray<TOverlayRec, 1, 2> GOverlayInfo;

namespace {

// With a pitch of 8 the lines fall on columns and rows 8, 16, 24 and so on, up to 96 on a
// full-size map.
constexpr int kSectorPitch = 8;

}  // namespace

void InitMapSectorGrid() {
    GViewX = 0;
    GViewY = 0;
    // All 100 x 100 fields, not just the current map: a smaller map loaded after a larger one
    // must not find the larger one's words beyond its own edge.
    GM.Fill(0);
    GpM.Fill(0);
    // The sizes are cut to 0..100 because they bound the loops that index GM: a size of 0 lays no
    // lines, and one above 100 would run past the layers.
    int width = GMapWidth < 1 ? 0 : (GMapWidth > 100 ? 100 : GMapWidth);
    int height = GMapHeight < 1 ? 0 : (GMapHeight > 100 ? 100 : GMapHeight);
    for (int y = 1; y <= height; ++y)
        for (int x = kSectorPitch; x <= width; x += kSectorPitch)
            GM(x, y) = MapWordOf(moSectorLineV);
    for (int x = 1; x <= width; ++x)
        for (int y = kSectorPitch; y <= height; y += kSectorPitch)
            GM(x, y) = MapWordOf(moSectorLineH);
    // The crossings come last because both passes above write them too: (8, 8) first gets the
    // vertical word, then the horizontal one, and here the cross.
    for (int x = kSectorPitch; x <= width; x += kSectorPitch)
        for (int y = kSectorPitch; y <= height; y += kSectorPitch)
            GM(x, y) = MapWordOf(moSectorCross);
}

// Only one unit is looked through here, unlike in TerrainWordUnderUnits, which follows a whole
// stack. What remains is split by decimal digits, and the object number then decides the flags.
void DecodeMapCell(long x, long y) {
    std::uint32_t w = GM(x, y);
    if (w >= kFirstUnitWord) {
        // A word that is no unit id, or a unit whose saved word is itself a unit id, decodes as
        // empty space rather than reading outside the unit records.
        w = IsUnitId(static_cast<std::uint16_t>(w)) ? OBJ[static_cast<long>(w)].POZADINA : 0;
        if (w >= kFirstUnitWord) w = 0;
    }
    // The branches below set fields but do not clear them, so the record starts from zero; an
    // empty field returns with it in that state.
    GCellInfo = TCellInfoRec{};
    if (w == 0) return;

    // Word 4367 gives object 43 and r = 67; t = 6 includes the reach mark, so Reach is 1, Shade is
    // 6 - 5 = 1 and Overlays is 7.
    std::int32_t object = static_cast<std::int32_t>(w / 100);
    std::uint32_t r = w % 100;
    std::uint32_t t = r / 10;
    GCellInfo.Reach = static_cast<std::uint8_t>(t / 5);
    GCellInfo.Shade = static_cast<std::uint8_t>(t - 5 * GCellInfo.Reach);
    GCellInfo.Overlays = static_cast<std::uint8_t>(r % 10);
    GCellInfo.ObjCode = object;

    int picture = 0;
    // Each terrain range has its own offset into the picture numbers: object 375 becomes picture
    // 50, object 555 picture 5. Objects in none of the ranges, such as the labels 1..36, keep
    // picture 0 and stay unblocked.
    if (object >= 37 && object <= 295) {
        GCellInfo.MarkCode = static_cast<std::uint8_t>(object);
    } else if (object >= 296 && object <= 369) {
        picture = object - 111;
    } else if (object >= 370 && object <= 374) {
        picture = object - 370;
        // Object 370 has picture 0, which the picture > 0 test below would leave unblocked, so
        // this range sets the flag itself.
        GCellInfo.Blocked = 1;
    } else if (object >= 375 && object <= 509) {
        picture = object - 325;
    } else if (object >= 555 && object <= 628) {
        picture = object - 550;
    }
    GCellInfo.TerrainPicture = static_cast<std::uint8_t>(picture);
    if (picture > 0) GCellInfo.Blocked = 1;
    if (picture == 9 || (picture >= 30 && picture <= 55)) GCellInfo.DarkTerrain = 1;
    // Blocked has to be tested as well: empty space, labels and grid lines also have picture 0 and
    // would otherwise count as grey terrain.
    if (GCellInfo.Blocked == 1 &&
        ((picture >= 0 && picture <= 8) || (picture >= 10 && picture <= 29) ||
         (picture >= 56 && picture <= 59)))
        GCellInfo.GreyTerrain = 1;
    if (GCellInfo.MarkCode >= 37 && GCellInfo.MarkCode <= 40)
        GCellInfo.StationKind = static_cast<std::uint8_t>(GCellInfo.MarkCode - 36);
}

// Word 2763 splits into codes 27 and 63. Code 27 has shape digit 7, so it is visible with Shape 3
// and PicSet 2; code 63 has shape digit 3, so it is hidden, and its tens digit 6 means a computer
// unit with PicSet 1.
void DecodeOverlayCell(long x, long y) {
    GOverlayInfo.Fill(TOverlayRec{});  // all fields 0, Hidden too
    std::uint16_t w = GpM(x, y);
    GOverlayInfo[1].Code = static_cast<std::uint8_t>(w / 100);
    GOverlayInfo[2].Code = static_cast<std::uint8_t>(w % 100);
    // With just one slot in use the loop also runs over the empty one and leaves it with Hidden 1,
    // while a word of 0 leaves both at Hidden 0. Code is what tells an empty slot.
    if (GOverlayInfo[1].Code == 0 && GOverlayInfo[2].Code == 0) return;
    for (TOverlayRec& slot : GOverlayInfo) {
        slot.PicSet = slot.Code / 10;
        slot.Shape = slot.Code % 10;
        slot.Hidden = 1;
        if (slot.Shape >= 5) {
            slot.Hidden = 0;
            slot.Shape = static_cast<std::uint8_t>(slot.Shape - 4);
        }
        slot.Computer = 0;
        if (slot.PicSet >= 5) {
            slot.Computer = 1;
            slot.PicSet = static_cast<std::uint8_t>(slot.PicSet - 5);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Station names

namespace {

struct NamePair {
    std::string_view name;
    std::string_view suffix;
};

using Region = std::array<NamePair, kStationNamesPerRegion>;

// GetStationLabel compares suffixes with this text to avoid saying it twice in a label.
constexpr std::string_view kSt = "Station";

// Indexed by region - 1, then station - 1. An empty name is a valid entry that makes
// GetStationLabel fall back to the position, so regions with fewer than ten names are padded with
// empty pairs.
constexpr std::array<Region, kStationNameRegions> kStationNames = {{
    // 1
    {{{"Alpha", kSt},
      {"Bravo", kSt},
      {"Charlie", kSt},
      {"Delta", kSt},
      {"Echo", kSt},
      {"Baker", kSt},
      {"Fox", kSt},
      {"Golf", kSt},
      {"Lima", kSt},
      {"King", kSt}}},
    // 2
    {{{"Fox", kSt},
      {"Golf", kSt},
      {"Hotel", kSt},
      {"India", kSt},
      {"Juliet", kSt},
      {"Jig", kSt},
      {"Lima", kSt},
      {"King", kSt},
      {"Victor", kSt},
      {"Whiskey", kSt}}},
    // 3
    {{{"Lima", kSt},
      {"King", kSt},
      {"Nan", kSt},
      {"Mike", kSt},
      {"Oscar", kSt},
      {"Papa", kSt},
      {"Queen", kSt},
      {"Romeo", kSt},
      {"Sugar", kSt},
      {"Tango", kSt}}},
    // 4
    {{{"Queen", kSt},
      {"Romeo", kSt},
      {"Roger", kSt},
      {"Sierra", kSt},
      {"Victor", kSt},
      {"Whiskey", kSt},
      {"Yankee", kSt},
      {"Zulu", kSt},
      {"Uncle", kSt},
      {"Zebra", kSt}}},
    // 5
    {{{"Alabama", ""},
      {"New Alaska", ""},
      {"Arkansas", ""},
      {"Space Dakota", ""},
      {"Michigan", ""},
      {"Minnesota", ""},
      {"Missouri", ""},
      {"Montana", ""},
      {"Nebraska", ""},
      {"Nevada", ""}}},
    // 6
    {{{"Ohio", kSt},
      {"Kentucky", kSt},
      {"New Idaho", kSt},
      {"Louisiana", kSt},
      {"Oklahoma", kSt},
      {"Oregon", kSt},
      {"Delaware", kSt},
      {"Florida", kSt},
      {"Georgia", kSt},
      {"Hawaii", kSt}}},
    // 7
    {{{"Illinois", ""},
      {"Indiana", ""},
      {"New Iowa", ""},
      {"Kansas", ""},
      {"New Maine", ""},
      {"Maryland", ""},
      {"Colorado", ""},
      {"Vermont", ""},
      {"New Texas", ""},
      {"New Utah", ""}}},
    // 8
    {{{"Vegas", ""},
      {"New", "Miami"},
      {"New", "Jersey"},
      {"Blue", "Texax"},
      {"Elba", ""},
      {"Leipzig", ""},
      {"Berlin", ""},
      {"Munich", ""},
      {"", ""},
      {"", ""}}},
    // 9
    {{{"Vega", ""},
      {"Sirius", ""},
      {"Gemini", ""},
      {"Ripley", ""},
      {"", ""},
      {"", ""},
      {"", ""},
      {"", ""},
      {"", ""},
      {"", ""}}},
    // 10
    {{{"Aachen", kSt},
      {"Kiel", kSt},
      {"Mainz", kSt},
      {"Bochum", kSt},
      {"Bayern", kSt},
      {"Cologne", kSt},
      {"Erfurt", kSt},
      {"Munster", kSt},
      {"Kassel", kSt},
      {"Potsdam", kSt}}},
    // 11
    {{{"Freiburg", ""},
      {"Furth", ""},
      {"Hessen", ""},
      {"Munich", ""},
      {"Sachsen", ""},
      {"Siegen", ""},
      {"Ulm", ""},
      {"Donau", ""},
      {"Lubeck", ""},
      {"Altena", ""}}},
    // 12
    {{{"Veneto", kSt},
      {"Milano", kSt},
      {"Puglia", kSt},
      {"Monza", kSt},
      {"Bari", kSt},
      {"Napoli", kSt},
      {"Lazio", kSt},
      {"Ancona", kSt},
      {"Torino", kSt},
      {"Lecco", kSt}}},
    // 13
    {{{"Genova", kSt},
      {"Modena", kSt},
      {"Ferrara", kSt},
      {"Aoste", kSt},
      {"Varese", kSt},
      {"Rimini", kSt},
      {"Bologna", kSt},
      {"Roma", kSt},
      {"Como", kSt},
      {"Parma", kSt}}},
    // 14
    {{{"Kobar-", "grad"},
      {"Riga", ""},
      {"Smolensk", ""},
      {"Moscow", ""},
      {"Ural", ""},
      {"Minsk", ""},
      {"Lavov", ""},
      {"Kerch", ""},
      {"Kiev", ""},
      {"Tarvek-", "grad"}}},
    // 15
    {{{"Tokio", kSt},
      {"Osaka", kSt},
      {"Kyuto", kSt},
      {"Narita", kSt},
      {"Beeing", kSt},
      {"Macao", kSt},
      {"Hong", kSt},
      {"Toyota", kSt},
      {"Mazda", kSt},
      {"Sanio", kSt}}},
    // 16, 17: ten empty pairs each
    {},
    {},
}};

}  // namespace

TStationNameRec GetStationNamePair(int k) {
    int region = GScenario.Region;
    // Both numbers are checked before they are lowered by one to index the table, so station 1 of
    // region 1 reads entry [0][0].
    if (k < 1 || k > kStationNamesPerRegion || region < 1 || region > kStationNameRegions)
        return {};
    const NamePair& pair = kStationNames[region - 1][k - 1];
    return {std::string(pair.name), std::string(pair.suffix)};
}

std::string GetStationLabel(int k) {
    // A number outside the table is labelled like an unnamed station at (0, 0) instead of
    // reading beyond the table.
    TStationRec station;
    if (k >= 1 && k <= kMaxStations) station = GStations.Station[k];
    std::string prefix = station.Class == scMajor ? "Major Station " : "Station ";
    std::string byPosition = prefix + std::to_string(station.X) + "-" + std::to_string(station.Y);
    // Names reach only as many stations as the map has labels: with 3 labels, station 4 is called
    // by its position. A k below 1 passes this test, but GetStationNamePair then returns an empty
    // name.
    if (k > GStationNameCount || k > kStationNamesPerRegion) return byPosition;
    TStationNameRec pair = GetStationNamePair(k);
    if (pair.Name.empty()) return byPosition;
    // The prefix already contains the word, so "Charlie" with kSt gives "Station Charlie", while
    // "New" with "Miami" gives "Station New Miami".
    if (pair.Suffix == kSt) return prefix + pair.Name;
    return prefix + pair.Name + " " + pair.Suffix;
}

std::uint16_t TerrainWordUnderUnits(int x, int y) {
    std::uint16_t w = GM(x, y);
    // The depth limit allows one step per unit id, so words that lead round in a circle still end
    // the loop; w is then still a unit id and the result is 0.
    for (int depth = 0; IsUnitId(w) && depth <= kLastUnitId - kFirstUnitId; ++depth)
        w = OBJ[w].POZADINA;
    return w < kFirstUnitWord ? w : 0;
}
