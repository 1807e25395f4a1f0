#include "opponent/zones.h"

#include <algorithm>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"

namespace {

// Open space: on the map and no obstacle; a field under a unit is judged by the word under it.
// Fields off the map count as blocked, so a track never reaches beyond the map.
bool IsOpenCell(int x, int y) {
    if (x < 1 || y < 1 || x > GMapWidth || y > GMapHeight) return false;
    DecodeMapCell(x, y);
    return GCellInfo.Blocked == 0;
}

bool ZoneInUse(const TZoneRec& zone) {
    return zone.OriginX != 0 && zone.Size != 0;
}

void RateStripTrack(const TZoneRec& zone, char kind, TTrackRec& track) {
    const int s = zone.Size;
    auto cell = [&](int j, int& x, int& y) {
        if (kind == skHorizontal) {
            x = zone.OriginX - 1 + j;
            y = track.FU;
        } else {
            x = track.FU;
            y = zone.OriginY - 1 + j;
        }
    };
    int x = 0;
    int y = 0;
    bool found = false;
    for (int j = 1; j <= s && !found; ++j) {
        cell(j, x, y);
        if (IsOpenCell(x, y)) {
            track.EKS0X = x;
            track.EKS0Y = y;
            found = true;
        }
    }
    if (!found) {
        // Nothing open at all: the track runs between the zone's edges and is of no use.
        cell(1, x, y);
        track.EKS0X = x;
        track.EKS0Y = y;
        cell(s, x, y);
        track.EKS1X = x;
        track.EKS1Y = y;
        track.Quality = 1;
        return;
    }
    for (int j = s; j >= 1; --j) {
        cell(j, x, y);
        if (IsOpenCell(x, y)) {
            track.EKS1X = x;
            track.EKS1Y = y;
            break;
        }
    }
    // The span from the first to the last open field, whatever lies between.
    int span = kind == skHorizontal ? track.EKS1X + 1 - track.EKS0X : track.EKS1Y + 1 - track.EKS0Y;
    const std::uint8_t length = static_cast<std::uint8_t>(span);
    track.Quality = 2;
    if (length >= s * 75 / 100) track.Quality = 3;
    if (length < s * 45 / 100) track.Quality = 1;
}

void NudgeEnd(std::int32_t& x, std::int32_t& y, std::int32_t towardX, std::int32_t towardY) {
    for (int steps = 0; steps < 5 && !IsOpenCell(x, y); ++steps) {
        TStepSigns sign =
            GetStepSigns(static_cast<std::int8_t>(x), static_cast<std::int8_t>(y),
                         static_cast<std::int8_t>(towardX), static_cast<std::int8_t>(towardY));
        x += sign.SX;
        y += sign.SY;
    }
}

}  // namespace

TStepSigns GetStepSigns(std::int8_t x1, std::int8_t y1, std::int8_t x2, std::int8_t y2) {
    TStepSigns s;
    s.SX = x1 > x2 ? -1 : 1;
    s.SY = y1 > y2 ? -1 : 1;
    return s;
}

void InitAiZones() {
    const int last = std::min(GZoneCount + 4, kMaxZones);
    for (int z = kFirstAiZone; z <= last; ++z) {
        const auto zone = static_cast<std::uint8_t>(z);
        BuildZoneStripSectors(zone);
        RateZoneSectors(zone);
        if (GZones[z].Station == 0) AddZoneRingSectors(zone);
    }
}

void BuildZoneStripSectors(std::uint8_t z) {
    TZoneRec& zone = GZones[z];
    zone.SectorCount = 0;
    if (!ZoneInUse(zone)) return;
    // Two strips a side per six fields, never more than the sector table holds.
    const int k = std::min(zone.Size / 6, kMaxSectors / 2);
    static constexpr int kOffsets[3] = {0, 3, 5};
    for (int i = 1; i <= k; ++i) {
        TSectorRec& h = zone.Sectors[i];
        TSectorRec& v = zone.Sectors[k + i];
        h = TSectorRec{};
        v = TSectorRec{};
        h.Kind = skHorizontal;
        v.Kind = skVertical;
        for (int t = 1; t <= 3; ++t) {
            h.SINA[t].FU = static_cast<std::uint8_t>(zone.OriginY + 6 * (i - 1) + kOffsets[t - 1]);
            v.SINA[t].FU = static_cast<std::uint8_t>(zone.OriginX + 6 * (i - 1) + kOffsets[t - 1]);
        }
    }
    zone.SectorCount = static_cast<std::uint8_t>(2 * k);
}

void RateZoneSectors(std::uint8_t z) {
    TZoneRec& zone = GZones[z];
    for (int s = 1; s <= zone.SectorCount; ++s) {
        TSectorRec& sector = zone.Sectors[s];
        int weak = 0;
        for (int t = 1; t <= 3; ++t) {
            RateStripTrack(zone, sector.Kind, sector.SINA[t]);
            if (sector.SINA[t].Quality == 1) ++weak;
        }
        sector.VELICINA = static_cast<std::uint8_t>(3 - weak);
    }
}

void AddZoneRingSectors(std::uint8_t z) {
    TZoneRec& zone = GZones[z];
    const int n = zone.SectorCount;
    if (!ZoneInUse(zone) || n + 6 > kMaxSectors) return;
    const int x = zone.OriginX;
    const int y = zone.OriginY;
    const int xe = x + zone.Size - 1;
    const int ye = y + zone.Size - 1;
    struct Line {
        int x0, y0, x1, y1;
    };
    const Line lines[6] = {
        {x, y, xe, ye}, {x, y + 4, xe - 4, ye}, {x + 4, y, xe, ye - 4},
        {x, ye, xe, y}, {x + 4, ye, xe, y + 4}, {x, ye - 4, xe - 4, y},
    };
    for (int i = 0; i < 6; ++i) {
        TSectorRec& sector = zone.Sectors[n + 1 + i];
        sector = TSectorRec{};
        sector.Kind = skDiagonal;
        TTrackRec track;
        track.FU = 0;
        track.Quality = 3;
        track.EKS0X = lines[i].x0;
        track.EKS0Y = lines[i].y0;
        track.EKS1X = lines[i].x1;
        track.EKS1Y = lines[i].y1;
        // The two long diagonals carry three members; the short lines one, and their tracks 2
        // and 3 copy track 1 so a member is never sent to an unset track.
        sector.VELICINA = (i == 0 || i == 3) ? 3 : 1;
        for (int t = 1; t <= 3; ++t) sector.SINA[t] = track;
    }
    // Blocked ends move up to five steps along their line: all start ends first.
    for (int i = 1; i <= 6; ++i)
        for (TTrackRec& t : zone.Sectors[n + i].SINA) NudgeEnd(t.EKS0X, t.EKS0Y, t.EKS1X, t.EKS1Y);
    for (int i = 1; i <= 6; ++i)
        for (TTrackRec& t : zone.Sectors[n + i].SINA) NudgeEnd(t.EKS1X, t.EKS1Y, t.EKS0X, t.EKS0Y);
    zone.SectorCount = static_cast<std::uint8_t>(n + 6);
}
