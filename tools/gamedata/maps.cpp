/*
 * Writes a text file for each planned map that has a design, and checks a game folder by loading
 * its maps back through the game's own reader. The checks work on two views of one file: RawMap,
 * the numbers as written, and the game's globals for zones, stations and map fields, which
 * LoadWithObjectives fills. A map must therefore load before the rule functions run, and each load
 * replaces what the last one left there. CheckMaps goes through the planned maps first and then
 * loads the map of each scenario record again under that scenario's objectives. Broken rules are
 * collected in the CheckReport, so one failure seldom hides the next.
 */
#include "gamedata/maps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <exception>
#include <fstream>
#include <set>
#include <vector>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/map_zones.h"
#include "gamedata/maps_build.h"
#include "gamedata/maps_design.h"
#include "gamedata/saved_globals.h"
#include "gamedata/terrain_catalogue.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace gamedata {

namespace fs = std::filesystem;

namespace {

std::string MapName(int n) {
    return "map " + std::to_string(n);
}

std::string Where(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The lines of a map file as written, read the way the game reads them.
struct RawMap {
    int width = 0;
    int height = 0;
    int terrainSet = 0;
    std::vector<std::array<int, 4>> objects;  // flag, code, x, y
    std::vector<std::array<int, 11>> zones;   // z, size, ox, oy, l1..l5, side, station
};

// Reads in file order: the size line, object lines up to a flag of 0, three lines that are
// skipped, then zone lines up to a zone number of 0. ReadLn after the numbers drops the rest of a
// line, such as the object's name. Errors raised by the reader are left to CheckMapFile, which
// catches them.
RawMap ReadRawMap(const std::string& path) {
    RawMap raw;
    TextReader in(path);
    raw.width = in.ReadInt();
    raw.height = in.ReadInt();
    raw.terrainSet = in.ReadInt();
    in.ReadLn();
    for (;;) {
        int flag = in.ReadInt();
        if (flag == 0) {
            in.ReadLn();
            break;
        }
        // The braces matter: a braced list evaluates its reads from left to right, so code, x and
        // y come in the order of the file. Arguments of an ordinary function call would not
        // promise that order.
        std::array<int, 4> line{flag, in.ReadInt(), in.ReadInt(), in.ReadInt()};
        in.ReadLn();
        raw.objects.push_back(line);
    }
    for (int i = 0; i < 3; ++i) {
        in.ReadInt();
        in.ReadLn();
    }
    for (;;) {
        std::array<int, 11> zone{};
        zone[0] = in.ReadInt();
        // The closing line begins with 0, so reading ends here and whatever follows in the file is
        // ignored.
        if (zone[0] == 0) break;
        for (int i = 1; i < 11; ++i) zone[static_cast<std::size_t>(i)] = in.ReadInt();
        in.ReadLn();
        raw.zones.push_back(zone);
    }
    return raw;
}

// Loads map n with the game's reader as a scenario with these objective kinds would; true when
// the reader reported no failure.
bool LoadWithObjectives(const fs::path& dir, int n, int kind1, int kind2) {
    // Clears both objectives before setting their kinds, so nothing from a map loaded earlier
    // carries over. The recorder has to exist before LoadMapFile runs, because an empty message
    // list is the sign of success.
    GBaseDir = dir.string();
    GObjectives[1] = TObjectiveRec{};
    GObjectives[2] = TObjectiveRec{};
    GObjectives[1].Kind = static_cast<std::uint8_t>(kind1);
    GObjectives[2].Kind = static_cast<std::uint8_t>(kind2);
    MessageRecorder messages;
    InitMapSectorGrid();
    LoadMapFile(static_cast<std::uint16_t>(n));
    return messages.messages.empty();
}

// Decoding fills GCellInfo for this field, and callers go on to read StationKind, TerrainPicture
// or DarkTerrain from it. Those reads must follow the call for the same field, with no other
// Blocked call between them.
bool Blocked(int x, int y) {
    DecodeMapCell(x, y);
    return GCellInfo.Blocked == 1;
}

bool OnMap(int x, int y) {
    return x >= 1 && x <= GMapWidth && y >= 1 && y <= GMapHeight;
}

// The columns of an entry zone's block: 6 at the origin and four more inward.
std::pair<int, int> EntryColumns(const TZoneRec& zone) {
    // Size holds the heading in an entry zone, and 4 means facing west. The origin is then the
    // left column of the six at the edge, so the extra four lie to its left: origin 55 on a map 60
    // wide gives columns 51 to 60.
    if (zone.Size == 4) return {zone.OriginX - 4, zone.OriginX + 5};
    return {zone.OriginX, zone.OriginX + kEntryBlockColumns - 1};
}

bool InEntryBlock(int x, int y) {
    for (int z = 1; z <= 4; ++z) {
        auto [x0, x1] = EntryColumns(GZones[z]);
        if (x >= x0 && x <= x1 && y >= GZones[z].OriginY && y < GZones[z].OriginY + kEntryBlockRows)
            return true;
    }
    return false;
}

// The computer draws a group's next zone among the first links that are patrol zones, so those
// come first: no empty or station link before one.
void CheckLinkOrder(const std::string& which, const TZoneRec& zone, CheckReport& report) {
    // Entry zones take numbers 1 to 4 and GZoneCount covers the zones after them, so with 8 such
    // zones the last number is 12.
    int last = GZoneCount + 4;
    bool pastPatrols = false;
    for (int i = 1; i <= kMaxZoneLinks; ++i) {
        int l = zone.Links[i];
        if (l > last)
            report.Fail(which + " links to zone " + std::to_string(l) + " beyond the last");
        // The range is tested before GZones is indexed, so an empty link or one beyond the last
        // zone counts as no patrol zone. Links 5, 9, 0, 6 with 9 a station zone fail at the 6,
        // because the 9 has already ended the run of patrol links.
        bool patrol = l >= kFirstAiZone && l <= last && GZones[l].Size != kStationZoneSize;
        if (!patrol)
            pastPatrols = true;
        else if (pastPatrols)
            report.Fail(which + ": a patrol-zone link follows an empty or station link");
    }
}

// Reads the loaded zones 1 to 4, where Size is a heading and not a length. It tests the side code,
// the edge, the open block and the links of each zone, and then compares the headings of all four.
void CheckEntryZones(const std::string& name, CheckReport& report) {
    for (int z = 1; z <= 4; ++z) {
        const TZoneRec& zone = GZones[z];
        std::string which = name + ": entry zone " + std::to_string(z);
        if (zone.EntrySide != z)
            report.Fail(which + " has side code " + std::to_string(zone.EntrySide));
        if (zone.Size != 0 && zone.Size != 4) {
            report.Fail(which + " has heading " + std::to_string(zone.Size) + ", not 0 or 4");
            // Without a valid heading neither the edge nor the block's columns can be worked out,
            // so the zone's other rules are skipped.
            continue;
        }
        // The 6 x 6 block lies against its edge: column 1, or its last column the map's last.
        bool west = zone.Size == 0;
        if (west ? zone.OriginX != 1 : zone.OriginX + 5 != GMapWidth)
            report.Fail(which + (west ? " faces east but is not on the west edge"
                                      : " faces west but is not on the east edge"));
        auto [x0, x1] = EntryColumns(zone);
        // Stops at the first bad field, so a block gives at most one message however many of its
        // fields are covered.
        bool bad = false;
        for (int y = zone.OriginY; y < zone.OriginY + kEntryBlockRows && !bad; ++y) {
            for (int x = x0; x <= x1 && !bad; ++x) {
                // OnMap comes first so that just fields of the map are decoded. StationKind in the
                // next branch belongs to the field Blocked has decoded a moment before.
                if (!OnMap(x, y)) {
                    report.Fail(which + ": its block leaves the map at " + Where(x, y));
                    bad = true;
                } else if (Blocked(x, y) || GCellInfo.StationKind != 0) {
                    report.Fail(which + ": field " + Where(x, y) + " of its block is not open");
                    bad = true;
                }
            }
        }
        bool patrolLink = false;
        for (int i = 1; i <= kMaxZoneLinks; ++i) {
            int l = zone.Links[i];
            if (l >= kFirstAiZone && l <= GZoneCount + 4 && GZones[l].Size != 6) patrolLink = true;
        }
        if (!patrolLink) report.Fail(which + " leads to no patrol zone");
        CheckLinkOrder(which, zone, report);
    }
    // The two alliances come in from opposite edges.
    if (GZones[1].Size != GZones[3].Size || GZones[2].Size != GZones[4].Size ||
        GZones[1].Size == GZones[2].Size)
        report.Fail(name + ": side codes 1 and 3 and side codes 2 and 4 must share one edge each");
}

// Compares the written zone lines with the loaded zones first, then tests the loaded zones from
// kFirstAiZone on. A station zone has the fixed station size and contains its station, a patrol
// zone is larger, and at least one patrol zone must exist.
void CheckAiZones(const std::string& name, const RawMap& raw, CheckReport& report) {
    for (std::size_t i = 0; i < raw.zones.size(); ++i)
        if (raw.zones[i][0] != static_cast<int>(i) + 1)
            report.Fail(name + ": zone lines are not 1, 2, 3... in order (line " +
                        std::to_string(i + 1) + " is zone " + std::to_string(raw.zones[i][0]) +
                        ")");
    // The reader cuts back what would reach outside its tables or the map; a delivered map
    // must need none of that, so every line must read back as written.
    for (const auto& line : raw.zones) {
        int z = line[0];
        std::string which = name + ": zone line " + std::to_string(z);
        // The number from the file indexes GZones below, so a line outside the table is reported
        // and passed over.
        if (z < 1 || z > kMaxZones) {
            report.Fail(which + " names no zone 1..26");
            continue;
        }
        const TZoneRec& zone = GZones[z];
        bool same = zone.Size == line[1] && zone.OriginX == line[2] && zone.OriginY == line[3] &&
                    zone.EntrySide == line[9] && zone.Station == line[10];
        // Links count from 1 in the loaded zone and sit at places 4 to 8 of the written line,
        // hence 3 + i. Side and station follow at 9 and 10.
        for (int i = 1; i <= kMaxZoneLinks; ++i)
            same = same && zone.Links[i] == line[static_cast<std::size_t>(3 + i)];
        if (!same)
            report.Fail(which +
                        " is cut by the reader (beyond the map, a link above 26 or a "
                        "station the map lacks)");
    }
    if (GZoneCount < 1) report.Fail(name + ": no AI zones");
    int last = GZoneCount + 4;
    int patrols = 0;
    // The second bound keeps the loop within the zone table whatever GZoneCount says.
    for (int z = kFirstAiZone; z <= last && z <= kMaxZones; ++z) {
        const TZoneRec& zone = GZones[z];
        std::string which = name + ": zone " + std::to_string(z);
        // The last column is the origin plus the size less 1: a zone of size 6 at column 55 ends
        // at 60 and just fits a map 60 wide.
        if (zone.OriginX < 1 || zone.OriginY < 1 || zone.OriginX + zone.Size - 1 > GMapWidth ||
            zone.OriginY + zone.Size - 1 > GMapHeight)
            report.Fail(which + " reaches beyond the map");
        if (zone.Station != 0) {
            if (zone.Size != kStationZoneSize)
                report.Fail(which + " has a station but size " + std::to_string(zone.Size));
            const TStationRec& s = GStations.Station[zone.Station];
            if (s.X < zone.OriginX || s.X >= zone.OriginX + zone.Size || s.Y < zone.OriginY ||
                s.Y >= zone.OriginY + zone.Size)
                report.Fail(which + ": its station " + std::to_string(zone.Station) +
                            " lies outside it");
        } else {
            ++patrols;
            if (zone.Size <= kStationZoneSize || zone.Size > kMaxPatrolZoneSize)
                report.Fail(which + ": a patrol zone of size " + std::to_string(zone.Size) +
                            " (7..71)");
        }
        CheckLinkOrder(which, zone, report);
    }
    if (patrols == 0) report.Fail(name + ": no patrol zone");
}

// Counts the stations from the written lines for the upper limit, and uses the loaded table for
// the rest: each station needs a zone and nearby land, and each label must name a loaded station.
void CheckStations(const std::string& name, const RawMap& raw, CheckReport& report) {
    int stationLines = 0;
    for (const auto& o : raw.objects)
        if (o[0] == 1 && o[1] >= 1 && o[1] <= 4) ++stationLines;
    if (stationLines > kMaxStations)
        report.Fail(name + ": " + std::to_string(stationLines) + " stations, more than 25");
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        std::string which = name + ": station " + std::to_string(k) + " " + Where(s.X, s.Y);
        if (s.Zone == 0) report.Fail(which + " has no zone");
        bool land = false;
        // Searches the square of fields around the station and stops at the first blocked one that
        // is not dark terrain. Dust alone does not count as land. OnMap keeps the search from
        // decoding past the edge for stations near it.
        for (int dx = -kStationLandReach; dx <= kStationLandReach && !land; ++dx)
            for (int dy = -kStationLandReach; dy <= kStationLandReach && !land; ++dy)
                if (OnMap(s.X + dx, s.Y + dy) && Blocked(s.X + dx, s.Y + dy) &&
                    GCellInfo.DarkTerrain == 0)
                    land = true;
        if (!land) report.Fail(which + " has no land within 3 fields");
    }
    // Label codes are 100 plus the station number, so code 103 names station 3 and fails on a map
    // with two stations.
    for (const auto& o : raw.objects)
        if (o[0] == 1 && o[1] >= kFirstLabelCode && o[1] <= kLastLabelCode &&
            o[1] - 100 > GStations.Count)
            report.Fail(name + ": label " + std::to_string(o[1] - 100) + " names no station");
}

// An object line past the map's edge still writes its field, where no one plays or looks; a
// block cut by the edge shows half a planet.
void CheckObjectsOnMap(const std::string& name, const RawMap& raw, CheckReport& report) {
    for (const auto& o : raw.objects) {
        if (o[0] != 1) continue;
        int code = o[1];
        int x = o[2];
        int y = o[3];
        std::string which =
            name + ": object line with code " + std::to_string(code) + " at " + Where(x, y);
        if (!OnMap(x, y)) {
            report.Fail(which + " lies off the map");
            continue;
        }
        // Codes outside these two ranges are treated as covering one field, and the footprint is
        // asked for just within them.
        bool block = (code >= 58 && code <= 100) || (code >= 121 && code <= 255);
        int e = block ? GetMapObjectFootprint(code) : 1;
        // An object five fields wide begins one column left of its written x: at x 10 it covers
        // columns 9 to 13, while its rows still start at y.
        int left = e == 5 ? x - 1 : x;
        if (!OnMap(left, y) || !OnMap(left + e - 1, y + e - 1))
            report.Fail(which + " reaches past the map's edge");
    }
}

// Tests both sides of the load: each written code must be a station, a label or an entry of the
// set's catalogue, and each blocked field of the loaded map must show a picture that some
// catalogue object uses.
void CheckTerrain(const std::string& name, const RawMap& raw, CheckReport& report) {
    const TerrainSet* set = FindTerrainSet(raw.terrainSet);
    if (set == nullptr) {
        report.Fail(name + ": terrain set " + std::to_string(raw.terrainSet) + " has no sheet");
        // Without a catalogue there is nothing to compare codes or pictures with, so the missing
        // set is the one message.
        return;
    }
    std::set<int> pictures;
    for (const TerrainObject& o : set->objects)
        for (const TerrainCell& c : o.cells) pictures.insert(c.picture);
    for (const auto& o : raw.objects) {
        if (o[0] != 1) continue;
        int code = o[1];
        bool station = code >= 1 && code <= 4;
        bool label = code >= kFirstLabelCode && code <= kLastLabelCode;
        if (!station && !label && set->Find(code) == nullptr)
            report.Fail(name + ": code " + std::to_string(code) + " at " + Where(o[2], o[3]) +
                        " is not in the catalogue of terrain set " + std::to_string(set->number));
    }
    for (int x = 1; x <= GMapWidth; ++x)
        for (int y = 1; y <= GMapHeight; ++y)
            if (Blocked(x, y) && pictures.count(GCellInfo.TerrainPicture) == 0)
                report.Fail(name + ": field " + Where(x, y) + " shows picture " +
                            std::to_string(GCellInfo.TerrainPicture) + " that its sheet lacks");
}

// Ships must reach every station and every entry block from the first entry block.
void CheckConnected(const std::string& name, CheckReport& report) {
    // One mark per field, row by row. The flood spreads from the origin of entry zone 1 in eight
    // directions over fields that are not blocked, so a ship may slip diagonally between two
    // blocked fields.
    std::vector<char> seen(static_cast<std::size_t>(GMapWidth * GMapHeight), 0);
    auto index = [](int x, int y) { return static_cast<std::size_t>((y - 1) * GMapWidth + x - 1); };
    std::deque<std::pair<int, int>> queue;
    int sx = GZones[1].OriginX;
    int sy = GZones[1].OriginY;
    if (!OnMap(sx, sy) || Blocked(sx, sy)) return;  // reported with the entry zones
    queue.push_back({sx, sy});
    seen[index(sx, sy)] = 1;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx;
                int ny = y + dy;
                // OnMap has to be tested first, since index gives a valid place just for fields on
                // the map. Marking a field when it is queued, not when it is taken out, keeps it
                // from being queued twice.
                if (!OnMap(nx, ny) || seen[index(nx, ny)] || Blocked(nx, ny)) continue;
                seen[index(nx, ny)] = 1;
                queue.push_back({nx, ny});
            }
    }
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (OnMap(s.X, s.Y) && !seen[index(s.X, s.Y)])
            report.Fail(name + ": station " + std::to_string(k) + " cannot be reached by ships");
    }
    // Zone 1 is where the flood began, so it needs no test. The origin can stand for the whole
    // block because CheckEntryZones requires the block's fields to be open.
    for (int z = 2; z <= 4; ++z) {
        int x = GZones[z].OriginX;
        int y = GZones[z].OriginY;
        if (OnMap(x, y) && !seen[index(x, y)])
            report.Fail(name + ": entry zone " + std::to_string(z) + " cannot be reached by ships");
    }
}

// Compares the loaded map with what the scenario table asks of it: exact size, exact station
// counts by class and owner, enough gun platforms, the target station's owner, and open start
// positions.
void CheckPlan(const std::string& name, const ScenarioMapPlan& plan, CheckReport& report) {
    if (GMapWidth != plan.Width || GMapHeight != plan.Height)
        report.Fail(name + ": size " + std::to_string(GMapWidth) + " x " +
                    std::to_string(GMapHeight) + ", the plan says " + std::to_string(plan.Width) +
                    " x " + std::to_string(plan.Height));
    int count[5] = {};
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        // Rebuilds the station code from class and owner: majors are 1 and 2, the others 3 and 4,
        // so an ordinary station of owner 2 counts under 4. Other owners fall outside the range
        // and are not counted.
        int code = s.Class == scMajor ? s.Owner : s.Owner + 2;
        if (code >= 1 && code <= 4) ++count[code];
    }
    const int want[5] = {0, plan.PlayerMajor, plan.ComputerMajor, plan.PlayerOrdinary,
                         plan.ComputerOrdinary};
    const char* kinds[5] = {"", "player major", "computer major", "player ordinary",
                            "computer ordinary"};
    for (int c = 1; c <= 4; ++c)
        if (count[c] != want[c])
            report.Fail(name + ": " + std::to_string(count[c]) + " " + kinds[c] +
                        " stations, the plan says " + std::to_string(want[c]));
    int guns = 0;
    for (int x = 1; x <= GMapWidth; ++x)
        for (int y = 1; y <= GMapHeight; ++y)
            if (Blocked(x, y) && GCellInfo.TerrainPicture == 59) ++guns;
    // The plan gives a minimum here, unlike the station counts: extra gun platforms pass.
    if (guns < plan.GunPlatforms)
        report.Fail(name + ": " + std::to_string(guns) + " gun platforms, the plan asks for " +
                    std::to_string(plan.GunPlatforms));
    // A target of 0 means the plan names none. The count is tested before the table is indexed.
    if (plan.TargetStation != 0 &&
        (plan.TargetStation > GStations.Count || GStations.Station[plan.TargetStation].Owner != 1))
        report.Fail(name + ": station " + std::to_string(plan.TargetStation) +
                    " is not the player's");
    for (auto [x, y] : plan.OpenCells) {
        if (!OnMap(x, y)) {
            report.Fail(name + ": start position " + Where(x, y) + " lies off the map");
            continue;
        }
        if (Blocked(x, y) || GCellInfo.StationKind != 0)
            report.Fail(name + ": start position " + Where(x, y) + " is not open");
        if (InEntryBlock(x, y))
            report.Fail(name + ": start position " + Where(x, y) + " lies in an entry block");
    }
}

}  // namespace

bool IsPreviewWidth(int w) {
    // The gaps between the ranges are refused as well: a width of 40 or 63 has no preview although
    // narrower and wider maps do.
    return (w >= 18 && w <= 36) || (w >= 42 && w <= 48) || (w >= 54 && w <= 60) ||
           (w >= 66 && w <= 96);
}

void WriteMaps(const fs::path& dir) {
    fs::path folder = dir / "BAZE" / "ZEM";
    fs::create_directories(folder);
    for (const ScenarioMapPlan& plan : ScenarioMapPlans()) {
        const MapDesign* design = FindMapDesign(plan.MapNumber);
        if (design == nullptr) continue;  // the check names the missing map
        // Problems found while building do not stop the writing. CheckMaps builds the design again
        // and reports them.
        MapFileContent content = BuildMap(*design, plan.OpenCells);
        // Binary mode keeps the line ends as MapFileText made them; text mode on Windows would
        // turn each one into an extra carriage return.
        std::ofstream out(folder / ("A" + std::to_string(plan.MapNumber) + "_OST.TXT"),
                          std::ios::binary);
        out << MapFileText(content);
        // Also catches a file that could not be opened, since writing to such a stream leaves its
        // error state set.
        if (!out) RaiseIoError("cannot write map " + std::to_string(plan.MapNumber));
    }
}

// Returns early when the file is missing, unreadable or refused by the game's reader, because the
// rules after that point read the loaded globals. Once the map is loaded, all remaining rules run
// and add their own messages.
void CheckMapFile(const fs::path& dir, int n, const ScenarioMapPlan* plan, CheckReport& report) {
    std::string name = MapName(n);
    GBaseDir = dir.string();
    if (!GameFileExists(MapFilePath(static_cast<std::uint16_t>(n)))) {
        report.Fail(name + ": the file " + MapFilePath(static_cast<std::uint16_t>(n)) +
                    " is missing");
        return;
    }
    RawMap raw;
    try {
        raw = ReadRawMap(MapFilePath(static_cast<std::uint16_t>(n)));
    } catch (const std::exception& e) {
        report.Fail(name + ": unreadable: " + e.what());
        return;
    }
    // Majors stay majors in a conquest scenario, which is how the plans count them.
    if (!LoadWithObjectives(dir, n, otConquerStations, otNone)) {
        report.Fail(name + ": the game's reader reports " + kMapLoadFailureMessage);
        return;
    }
    if (raw.width != GMapWidth || raw.height != GMapHeight)
        report.Fail(name + ": size " + std::to_string(raw.width) + " x " +
                    std::to_string(raw.height) + " outside 1..100");
    if (!IsPreviewWidth(GMapWidth))
        report.Fail(name + ": width " + std::to_string(GMapWidth) + " has no preview");
    // The preview draws 3 pixels per field from width 66 on and 5 below that. The limit of 300
    // thus allows 100 rows on a map 70 wide but 60 rows on one 60 wide.
    int cell = GMapWidth >= 66 ? 3 : 5;
    if (GMapHeight * cell > 300)
        report.Fail(name + ": height " + std::to_string(GMapHeight) + " does not fit the preview");
    // The battle map's minimap picks its cell size from the larger side and has none for others.
    int larger = std::max(GMapWidth, GMapHeight);
    // These ranges differ from those of IsPreviewWidth: a map 68 wide and 60 high has a preview
    // but fails here, because 67 to 71 is a gap.
    if (!((larger >= 18 && larger <= 36) || (larger >= 42 && larger <= 48) ||
          (larger >= 54 && larger <= 66) || (larger >= 72 && larger <= 96)))
        report.Fail(name + ": larger side " + std::to_string(larger) + " has no minimap cell size");
    CheckObjectsOnMap(name, raw, report);
    CheckTerrain(name, raw, report);
    std::string sheet = GBaseDir + "/BMP/ssMR_ZEM" + std::to_string(GTerrainSet) + ".BMP";
    if (!GameFileExists(sheet)) report.Fail(name + ": its terrain sheet " + sheet + " is missing");
    CheckEntryZones(name, report);
    CheckAiZones(name, raw, report);
    CheckStations(name, raw, report);
    CheckConnected(name, report);
    if (plan != nullptr) CheckPlan(name, *plan, report);
}

// Loads the map under the record's own objective kinds, not as the conquest scenario CheckMapFile
// assumes, since the kinds affect which stations count as majors. The station counts below must be
// taken after this load.
void CheckScenarioOnMap(const fs::path& dir, const TScenarioRec& record, CheckReport& report) {
    // Map number 0 means the record names no map, so there is nothing to compare.
    if (record.MapNumber == 0) return;
    std::string name =
        "scenario " + std::to_string(record.Number) + " on map " + std::to_string(record.MapNumber);
    GBaseDir = dir.string();
    if (!GameFileExists(MapFilePath(record.MapNumber))) {
        report.Fail(name + ": the map file is missing");
        return;
    }
    const TObjectiveRec& o = record.Objectives[1];
    if (!LoadWithObjectives(dir, record.MapNumber, o.Kind, record.Objectives[2].Kind)) {
        report.Fail(name + ": the map does not load");
        return;
    }
    int playerMajor = 0;
    int computerMajor = 0;
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (s.Class == scMajor && s.Owner == 1) ++playerMajor;
        if (s.Class == scMajor && s.Owner == 2) ++computerMajor;
    }
    if (o.Kind == otConquerStations && computerMajor == 0)
        report.Fail(name + ": nothing to conquer, no major station of the computer");
    if (o.Kind == otDefendStations && playerMajor < o.MajorThreshold)
        report.Fail(name + ": " + std::to_string(playerMajor) +
                    " player major stations, the major victory needs " +
                    std::to_string(o.MajorThreshold));
    if (o.Kind == otEscortUnits && (o.TargetStation < 1 || o.TargetStation > GStations.Count))
        report.Fail(name + ": escort destination " + std::to_string(o.TargetStation) +
                    " is no station of the map");
    if (record.Object59GunChance > 0) {
        bool site = false;
        for (int x = 1; x <= GMapWidth && !site; ++x)
            for (int y = 1; y <= GMapHeight && !site; ++y)
                site = Blocked(x, y) && GCellInfo.TerrainPicture == 59;
        if (!site) report.Fail(name + ": artillery on picture-59 fields, but the map has none");
    }
    // Fixed start positions: each on an open field of the map, a second placement on the same
    // field one column right, a two-cell unit's second cell behind it.
    std::set<std::pair<int, int>> taken;
    for (const TPlacementRec& p : record.Placements) {
        // An X of 0 marks an unused placement.
        if (p.X == 0) continue;
        int x = p.X;
        int y = p.Y;
        // The shift is a single column. Three placements on (10, 5) go to (10, 5), (11, 5) and
        // (11, 5) again, so the third is reported as used twice.
        if (taken.count({x, y}) != 0) ++x;
        std::vector<std::pair<int, int>> cells = {{x, y}};
        if (p.UnitType >= 50 && p.UnitType <= 79) {
            auto second = SecondCellBehind(x, y, record.PlacementFacing);
            // Getting the unit's own field back means the facing has no field behind it. The
            // second cell is then left out, so the unit is not also reported as overlapping
            // itself.
            if (second == std::make_pair(x, y))
                report.Fail(name + ": a two-cell unit faces " +
                            std::to_string(record.PlacementFacing) + ", which has no field behind");
            else
                cells.push_back(second);
        }
        for (auto [cx, cy] : cells) {
            if (!OnMap(cx, cy) || Blocked(cx, cy))
                report.Fail(name + ": placement field " + Where(cx, cy) + " is not open");
            else if (taken.count({cx, cy}) != 0)
                report.Fail(name + ": placement field " + Where(cx, cy) + " is used twice");
            // Recorded even when the field failed, so that later placements are still compared
            // with it.
            taken.insert({cx, cy});
        }
    }
}

// Runs in two passes: planned maps with their designs and files, then the scenario records against
// the same files. An unreadable database ends the second pass, but the results of the first stay
// in the report.
void CheckMaps(const fs::path& dir, CheckReport& report) {
    SavedGameGlobals saved(/*resetOnExit=*/true);  // the check loads every map in turn
    for (const ScenarioMapPlan& plan : ScenarioMapPlans()) {
        const MapDesign* design = FindMapDesign(plan.MapNumber);
        if (design == nullptr) {
            report.Fail(MapName(plan.MapNumber) + ": no design");
            continue;
        }
        // Builds the design afresh to collect its problems, which the written file does not carry.
        for (const std::string& problem : BuildMap(*design, plan.OpenCells).problems)
            report.Fail(problem);
        CheckMapFile(dir, plan.MapNumber, &plan, report);
    }
    // Set again because CheckMapFile, which also sets it, is not reached when no plan has a
    // design.
    GBaseDir = dir.string();
    std::vector<TScenarioRec> records;
    try {
        records = ReadScenarioFile();
    } catch (const std::exception& e) {
        report.Fail(std::string("maps: the scenario database is unreadable: ") + e.what());
        return;
    }
    for (const TScenarioRec& record : records) CheckScenarioOnMap(dir, record, report);
}

namespace {
// The initializer does the registering as the program starts, so main needs no mention of these
// functions.
const bool kRegistered = RegisterProducer({"maps", 20, WriteMaps, CheckMaps});
}  // namespace

}  // namespace gamedata
