#include "data/map_file.h"

#include <algorithm>
#include <cstdlib>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/scenario.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "platform/text_reader.h"

std::uint8_t GTerrainSet = 0;

namespace {

// Every number of the file is kept in a byte.
std::uint8_t ReadByte(TextReader& in) {
    return static_cast<std::uint8_t>(in.ReadInt());
}

int ClampToMapSide(int v) {
    return std::clamp(v, 1, 100);
}

bool OnMap(int x, int y) {
    return x >= 1 && x <= GMapWidth && y >= 1 && y <= GMapHeight;
}

// Major stations keep their class only in scenarios about stations.
bool ScenarioKeepsMajorStations() {
    for (int i = 1; i <= 2; ++i) {
        int kind = GObjectives[i].Kind;
        if (kind == 1 || kind == 2) return true;
    }
    return false;
}

void AppendStation(int code, int x, int y) {
    TStationRec station;
    station.X = static_cast<std::uint8_t>(x);
    station.Y = static_cast<std::uint8_t>(y);
    if (code <= kCodeComputerMajorStation) {
        station.Owner = station.StartOwner = static_cast<std::uint8_t>(code);
        station.Class = scMajor;
        station.PlayerHeld = code == kCodePlayerMajorStation ? 1 : 0;
    } else {
        station.Owner = station.StartOwner = static_cast<std::uint8_t>(code - 2);
        station.Class = scOrdinary;
    }
    GStations.Count = static_cast<std::uint8_t>(GStations.Count + 1);
    GStations.Station[GStations.Count] = station;
}

void PlaceObject(int code, int x, int y) {
    // Positions off the layers are ignored; a position on the layers but past this map's edge
    // still places its object, so station and label numbers stay those of the file.
    if (x < 1 || x > 100 || y < 1 || y > 100) return;
    if ((code >= 58 && code <= 100) || (code >= 121 && code <= 255)) {
        StampMapObject(code, code <= 100 ? kStampBaseLow : kStampBaseHigh, x, y);
        return;
    }
    if (code >= 1 && code <= 7) {
        if (code <= kCodeComputerMajorStation && !ScenarioKeepsMajorStations()) code += 2;
        if (code <= kCodeComputerStation) {
            if (GStations.Count >= kMaxStations) return;  // a 26th station is ignored
            AppendStation(code, x, y);
        }
        GM(x, y) = MapWordOf(code + 36);
    } else if (code >= 8 && code <= 12) {
        GM(x, y) = MapWordOf(code + 362);
    } else if (code >= 13 && code <= 57) {
        GM(x, y) = MapWordOf(code + 542);
    } else if (code >= kFirstLabelCode && code <= kLastLabelCode) {
        GM(x, y) = MapWordOf(code - 100);
        if (GStationNameCount < 255) ++GStationNameCount;
    }
}

void StoreZone(int z, const std::uint8_t (&v)[10]) {
    TZoneRec& zone = GZones[z];
    int size = v[0];
    int ox = v[1];
    int oy = v[2];
    if (z >= kFirstAiZone) {
        // An AI zone stays inside the map and within what its sectors can hold: 29 sectors
        // allow 71 fields a side without a station and 89 with one.
        ox = std::clamp(ox, 1, static_cast<int>(GMapWidth));
        oy = std::clamp(oy, 1, static_cast<int>(GMapHeight));
        size = std::min(
            {size, static_cast<int>(GMapWidth) - ox + 1, static_cast<int>(GMapHeight) - oy + 1});
    } else {
        ox = std::clamp(ox, 1, static_cast<int>(GMapWidth));
        oy = std::clamp(oy, 1, static_cast<int>(GMapHeight));
    }
    int station = v[9] <= GStations.Count ? v[9] : 0;
    if (z >= kFirstAiZone) size = std::min(size, station != 0 ? 89 : 71);
    zone.Size = static_cast<std::uint8_t>(size);
    zone.OriginX = static_cast<std::uint8_t>(ox);
    zone.OriginY = static_cast<std::uint8_t>(oy);
    for (int i = 1; i <= kMaxZoneLinks; ++i) {
        int link = v[2 + i];
        zone.Links[i] = static_cast<std::uint8_t>(link <= kMaxZones ? link : 0);
    }
    zone.EntrySide = v[8];
    zone.Station = static_cast<std::uint8_t>(station);
}

}  // namespace

void LoadMapZoneTable(TextReader& in) {
    for (int z = 1; z <= kMaxZones; ++z) {
        TZoneRec& zone = GZones[z];
        zone.Size = zone.OriginX = zone.OriginY = 0;
        zone.Links.Fill(0);
        zone.EntrySide = 1;
        zone.Station = 0;
    }
    for (int i = 0; i < 3; ++i) {
        in.ReadInt();
        in.ReadLn();
    }
    for (;;) {
        int z = ReadByte(in);
        if (z == 0) break;
        std::uint8_t v[10];
        for (std::uint8_t& value : v) value = ReadByte(in);
        in.ReadLn();
        if (z > kMaxZones) continue;
        StoreZone(z, v);
        GZoneCount = static_cast<std::uint8_t>(std::abs(z - 4));
    }
}

namespace {

void LinkStationZones() {
    int last = std::min(GZoneCount + 4, kMaxZones);
    for (int z = kFirstAiZone; z <= last; ++z) {
        const TZoneRec& zone = GZones[z];
        if (zone.Size == 6 && zone.Station != 0 && zone.Station <= GStations.Count)
            GStations.Station[zone.Station].Zone = static_cast<std::uint8_t>(z);
    }
}

}  // namespace

std::string MapFilePath(std::uint16_t n) {
    return GBaseDir + "/BAZE/ZEM/A" + std::to_string(n) + "_OST.TXT";
}

bool LoadMapFile(std::uint16_t n) {
    if (n == 0) return true;
    GStations = TStationTable{};
    GStationNameCount = 0;
    // No zone of an earlier map survives, even when this file breaks off before its zones.
    ResetMapZones();
    GZoneCount = 0;
    bool complete = true;
    try {
        TextReader in(MapFilePath(n));
        std::uint8_t w = ReadByte(in);
        std::uint8_t h = ReadByte(in);
        std::uint8_t t = ReadByte(in);
        in.ReadLn();
        GMapWidth = ClampToMapSide(w);
        GMapHeight = ClampToMapSide(h);
        GTerrainSet = t;
        // The caller laid the grid for the previous size; lay it for this one before the
        // objects, so they still replace grid words where they fall on them.
        InitMapSectorGrid();
        for (;;) {
            int flag = ReadByte(in);
            if (flag == 0) {
                in.ReadLn();
                break;
            }
            int code = ReadByte(in);
            int x = ReadByte(in);
            int y = ReadByte(in);
            in.ReadLn();  // the name and whatever follows it
            if (flag == 1) PlaceObject(code, x, y);
        }
        LoadMapZoneTable(in);
    } catch (const IoError&) {
        ShowMessage(kMapLoadFailureMessage);
        complete = false;
    }
    LinkStationZones();
    return complete;
}

int GetMapObjectFootprint(int code) {
    switch (code) {
        case 58:
        case 212:
            return 5;
        case 131:
        case 134:
        case 137:
        case 161:
        case 164:
        case 167:
        case 216:
            return 3;
        case 63:
        case 65:
        case 83:
        case 85:
        case 191:
        case 193:
        case 195:
        case 197:
        case 199:
        case 219:
        case 239:
            return 2;
        default:
            return 1;
    }
}

void StampMapObject(int code, int base, int x, int y) {
    int e = GetMapObjectFootprint(code);
    int firstDx = e == 5 ? -1 : 0;
    for (int dy = 0; dy < e; ++dy) {
        for (int dx = firstDx; dx < firstDx + e; ++dx) {
            // A five-field object is a disc: its block starts one column left and has no
            // corners.
            if (e == 5 && (dx == -1 || dx == 3) && (dy == 0 || dy == 4)) continue;
            if (!OnMap(x + dx, y + dy)) continue;
            GM(x + dx, y + dy) = MapWordOf(code + dx + 10 * dy + base);
        }
    }
}
