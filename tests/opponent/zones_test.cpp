#include "opponent/zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"

namespace {

constexpr std::uint16_t kRock = 37000;  // object 370: a single-field obstacle

// An empty 40 x 40 map with one AI zone (zone 5).
void SetUpMapWithZone(int size, int ox, int oy, int station) {
    ResetGameState();
    GMapWidth = 40;
    GMapHeight = 40;
    InitMapSectorGrid();
    ResetMapZones();
    GZoneCount = 1;
    GZones[5].Size = static_cast<std::uint8_t>(size);
    GZones[5].OriginX = static_cast<std::uint8_t>(ox);
    GZones[5].OriginY = static_cast<std::uint8_t>(oy);
    GZones[5].Station = static_cast<std::uint8_t>(station);
}

std::vector<int> TrackLines(const TSectorRec& s) {
    return {s.SINA[1].FU, s.SINA[2].FU, s.SINA[3].FU};
}

}  // namespace

TEST(StepSigns, PointFromTheFirstCellTowardTheSecond) {
    const std::vector<std::tuple<int, int, int, int, int, int>> cases = {
        {5, 5, 5, 2, +1, -1},  // equal columns step +1
        {3, 3, 1, 4, -1, +1}, {1, 1, 9, 9, +1, +1}, {9, 9, 1, 1, -1, -1}, {4, 4, 4, 4, +1, +1},
    };
    for (auto [x1, y1, x2, y2, sx, sy] : cases) {
        TStepSigns s = GetStepSigns(x1, y1, x2, y2);
        EXPECT_EQ(s.SX, sx) << x1 << "," << y1 << " -> " << x2 << "," << y2;
        EXPECT_EQ(s.SY, sy) << x1 << "," << y1 << " -> " << x2 << "," << y2;
    }
}

TEST(ZoneCutting, SixFieldZoneWithoutStationGetsOneStripEachWayAndSixDiagonals) {
    SetUpMapWithZone(6, 10, 20, 0);
    InitAiZones();
    const TZoneRec& z = GZones[5];
    ASSERT_EQ(z.SectorCount, 8);
    EXPECT_EQ(z.Sectors[1].Kind, 'H');
    EXPECT_EQ(TrackLines(z.Sectors[1]), (std::vector<int>{20, 23, 25}));
    EXPECT_EQ(z.Sectors[2].Kind, 'V');
    EXPECT_EQ(TrackLines(z.Sectors[2]), (std::vector<int>{10, 13, 15}));
    // An open row runs the zone's width and is good.
    EXPECT_EQ(z.Sectors[1].SINA[1].EKS0X, 10);
    EXPECT_EQ(z.Sectors[1].SINA[1].EKS1X, 15);
    EXPECT_EQ(z.Sectors[1].SINA[1].Quality, 3);
    EXPECT_EQ(z.Sectors[1].VELICINA, 3);
    // The six diagonal lines, start to end.
    const std::vector<std::tuple<int, int, int, int>> lines = {
        {10, 20, 15, 25}, {10, 24, 11, 25}, {14, 20, 15, 21},
        {10, 25, 15, 20}, {14, 25, 15, 24}, {10, 21, 11, 20},
    };
    for (int i = 0; i < 6; ++i) {
        const TSectorRec& s = z.Sectors[3 + i];
        EXPECT_EQ(s.Kind, 'K');
        EXPECT_EQ(s.Group, 0);
        auto [x0, y0, x1, y1] = lines[i];
        for (int t = 1; t <= 3; ++t) {  // short lines copy track 1 into tracks 2 and 3
            EXPECT_EQ(s.SINA[t].EKS0X, x0) << "line " << i + 1;
            EXPECT_EQ(s.SINA[t].EKS0Y, y0) << "line " << i + 1;
            EXPECT_EQ(s.SINA[t].EKS1X, x1) << "line " << i + 1;
            EXPECT_EQ(s.SINA[t].EKS1Y, y1) << "line " << i + 1;
            EXPECT_EQ(s.SINA[t].Quality, 3);
        }
        EXPECT_EQ(s.VELICINA, (i == 0 || i == 3) ? 3 : 1) << "line " << i + 1;
    }
}

TEST(ZoneCutting, TwelveFieldZoneWithStationGetsStripsOnly) {
    SetUpMapWithZone(12, 20, 5, 1);
    InitAiZones();
    const TZoneRec& z = GZones[5];
    ASSERT_EQ(z.SectorCount, 4);
    EXPECT_EQ(TrackLines(z.Sectors[1]), (std::vector<int>{5, 8, 10}));
    EXPECT_EQ(TrackLines(z.Sectors[2]), (std::vector<int>{11, 14, 16}));
    EXPECT_EQ(TrackLines(z.Sectors[3]), (std::vector<int>{20, 23, 25}));
    EXPECT_EQ(TrackLines(z.Sectors[4]), (std::vector<int>{26, 29, 31}));
    for (int s = 1; s <= 4; ++s) EXPECT_NE(z.Sectors[s].Kind, 'K');
}

TEST(ZoneCutting, SeventeenFieldZoneLeavesItsLastFiveLinesOutOfTheStrips) {
    SetUpMapWithZone(17, 1, 1, 0);
    InitAiZones();
    const TZoneRec& z = GZones[5];
    ASSERT_EQ(z.SectorCount, 2 * 2 + 6);
    EXPECT_EQ(TrackLines(z.Sectors[1]), (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(TrackLines(z.Sectors[2]), (std::vector<int>{7, 10, 12}));
    EXPECT_EQ(TrackLines(z.Sectors[3]), (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(TrackLines(z.Sectors[4]), (std::vector<int>{7, 10, 12}));
    EXPECT_EQ(z.Sectors[5].Kind, 'K');
    // Strip tracks still run the whole width of the zone.
    EXPECT_EQ(z.Sectors[1].SINA[1].EKS1X, 17);
    EXPECT_EQ(z.Sectors[3].SINA[1].EKS1Y, 17);
}

TEST(TrackRating, ATrackIsRatedByTheSpanOfItsOpenEndsNotByItsOpenCount) {
    // Zone of 12 at (1, 1) with a station: row tracks 1, 4 and 6 of sector 1.
    SetUpMapWithZone(12, 1, 1, 1);
    struct Row {
        int y;
        std::vector<int> open;  // the only open columns of the row inside the zone
        int x0, x1, quality;
    };
    const std::vector<Row> rows = {
        {1, {2, 11}, 2, 11, 3},   // span 10 >= 9: good, though two fields are open
        {4, {5, 7}, 5, 7, 1},     // span 3 < 5: weak
        {6, {3, 4, 9}, 3, 9, 2},  // span 7: fair
    };
    for (const Row& r : rows)
        for (int x = 1; x <= 12; ++x)
            if (std::find(r.open.begin(), r.open.end(), x) == r.open.end()) GM(x, r.y) = kRock;
    InitAiZones();
    const TSectorRec& s = GZones[5].Sectors[1];
    for (int t = 1; t <= 3; ++t) {
        const Row& r = rows[t - 1];
        EXPECT_EQ(s.SINA[t].EKS0X, r.x0) << "row " << r.y;
        EXPECT_EQ(s.SINA[t].EKS1X, r.x1) << "row " << r.y;
        EXPECT_EQ(s.SINA[t].EKS0Y, r.y);
        EXPECT_EQ(s.SINA[t].Quality, r.quality) << "row " << r.y;
    }
    EXPECT_EQ(s.VELICINA, 2);  // one weak track
}

TEST(TrackRating, AFullyBlockedTrackRunsEdgeToEdgeAndIsWeak) {
    SetUpMapWithZone(12, 1, 1, 1);
    for (int y = 1; y <= 12; ++y) GM(4, y) = kRock;  // column 4: track 2 of sector 3
    // A unit standing on an open field does not block it.
    OBJ[60201].POZADINA = 0;
    GM(1, 1) = 60201;
    InitAiZones();
    const TTrackRec& t = GZones[5].Sectors[3].SINA[2];
    EXPECT_EQ(t.FU, 4);
    EXPECT_EQ(std::make_tuple(t.EKS0X, t.EKS0Y, t.EKS1X, t.EKS1Y), std::make_tuple(4, 1, 4, 12));
    EXPECT_EQ(t.Quality, 1);
    EXPECT_EQ(GZones[5].Sectors[3].VELICINA, 2);
    EXPECT_EQ(GZones[5].Sectors[3].SINA[1].EKS0Y, 1);
}

TEST(TrackRating, BlockedDiagonalEndsMoveAtMostFiveStepsAlongTheirLine) {
    struct Case {
        int blockedFromStart;  // fields of the main diagonal blocked from its start
        int blockedFromEnd;
        int x0, x1;  // the ends' columns (= rows on the main diagonal)
    };
    const std::vector<Case> cases = {
        {2, 0, 3, 12},  // two blocked fields: the start moves to the third
        {7, 0, 6, 12},  // more than five: it stops after five steps on a blocked field
        {0, 3, 1, 9},   // the other end steps toward the start
    };
    for (const Case& c : cases) {
        SetUpMapWithZone(12, 1, 1, 0);
        for (int i = 1; i <= c.blockedFromStart; ++i) GM(i, i) = kRock;
        for (int i = 0; i < c.blockedFromEnd; ++i) GM(12 - i, 12 - i) = kRock;
        InitAiZones();
        const TSectorRec& s = GZones[5].Sectors[2 * 2 + 1];
        ASSERT_EQ(s.Kind, 'K');
        for (int t = 1; t <= 3; ++t) {
            EXPECT_EQ(s.SINA[t].EKS0X, c.x0) << c.blockedFromStart;
            EXPECT_EQ(s.SINA[t].EKS0Y, c.x0) << c.blockedFromStart;
            EXPECT_EQ(s.SINA[t].EKS1X, c.x1) << c.blockedFromEnd;
            EXPECT_EQ(s.SINA[t].EKS1Y, c.x1) << c.blockedFromEnd;
        }
    }
}

TEST(ZoneCutting, ZonesNotInUseGetNoSectorsAndNoZoneMeansNothing) {
    SetUpMapWithZone(12, 1, 1, 0);
    GZoneCount = 2;  // zone 6 was never read
    InitAiZones();
    EXPECT_EQ(GZones[6].SectorCount, 0);
    EXPECT_EQ(GZones[5].SectorCount, 10);
    GZones[5].SectorCount = 0;
    GZoneCount = 0;
    InitAiZones();
    EXPECT_EQ(GZones[5].SectorCount, 0);
}
