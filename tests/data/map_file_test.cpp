// The map file reader on small fixture maps under tests/fixtures/maps/BAZE/ZEM.
#include "data/map_file.h"

#include <gtest/gtest.h>

#include <string>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/scenario.h"
#include "platform/dialogs.h"

namespace {

class MapFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameState();
        GBaseDir = std::string(CALDERYN_FIXTURE_DIR) + "/maps";
    }

    // As the game does it: the grid for the current size, then the file.
    bool Load(int n) {
        InitMapSectorGrid();
        return LoadMapFile(static_cast<std::uint16_t>(n));
    }

    MessageRecorder messages;
};

TEST_F(MapFileTest, StationKindsFollowTheObjectives) {
    struct Case {
        int kind1;
        int kind2;
        bool majors;  // codes 1 and 2 keep their major class
    };
    const Case cases[] = {{otNone, otNone, false},
                          {otConquerStations, otNone, true},
                          {otDefendStations, otNone, true},
                          {otNone, otConquerStations, true},
                          {otEliminateUnits, otDefendStations, true},
                          {otEliminateUnits, otNone, false},
                          {otEscortUnits, otNone, false},
                          {otDestroyAll, otDestroyTransporters, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind1) + "/" + std::to_string(c.kind2));
        GObjectives[1].Kind = static_cast<std::uint8_t>(c.kind1);
        GObjectives[2].Kind = static_cast<std::uint8_t>(c.kind2);
        Load(901);
        ASSERT_EQ(GStations.Count, 4);
        EXPECT_EQ(GM(10, 10), c.majors ? 3700 : 3900);
        EXPECT_EQ(GM(12, 10), c.majors ? 3800 : 4000);
        EXPECT_EQ(GM(14, 10), 3900);
        EXPECT_EQ(GM(16, 10), 4000);
        const std::uint8_t owners[5] = {0, 1, 2, 1, 2};
        for (int k = 1; k <= 4; ++k) {
            const TStationRec& s = GStations.Station[k];
            bool major = c.majors && k <= 2;
            EXPECT_EQ(s.X, 8 + 2 * k);
            EXPECT_EQ(s.Y, 10);
            EXPECT_EQ(s.Owner, owners[k]);
            EXPECT_EQ(s.StartOwner, owners[k]);
            EXPECT_EQ(s.Class, major ? scMajor : scOrdinary);
            EXPECT_EQ(s.PlayerHeld, major && k == 1 ? 1 : 0);
            EXPECT_EQ(s.Zone, 0);
        }
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(MapFileTest, StampsMultiFieldObjectsAndClipsThemAtTheEdge) {
    Load(902);
    EXPECT_EQ(GMapWidth, 96);
    EXPECT_EQ(GMapHeight, 96);
    EXPECT_EQ(GTerrainSet, 1);
    // 3 x 3 object 131 at (10, 10), base 254.
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
            EXPECT_EQ(GM(10 + dx, 10 + dy), (385 + dx + 10 * dy) * 100) << dx << "," << dy;
    EXPECT_EQ(GM(13, 10), 0);
    // 5 x 5 object 58 at (20, 20), base 238: one column left of x, no corners. Row 24 is a
    // grid row: the stamp replaces its words, the corner keeps the grid word.
    EXPECT_EQ(GM(19, 21), 30500);
    EXPECT_EQ(GM(20, 20), 29600);
    EXPECT_EQ(GM(22, 20), 29800);
    EXPECT_EQ(GM(23, 22), 31900);
    EXPECT_EQ(GM(21, 24), (58 + 1 + 40 + 238) * 100);
    EXPECT_EQ(GM(19, 20), 0);
    EXPECT_EQ(GM(23, 20), 0);
    EXPECT_EQ(GM(19, 24), 4200);
    EXPECT_EQ(GM(23, 24), 4200);
    // 2 x 2 object on the last column: only its first column.
    EXPECT_EQ(GM(96, 50), 30100);
    EXPECT_EQ(GM(96, 51), 31100);
    EXPECT_EQ(GM(97, 50), 0);
    EXPECT_EQ(GM(97, 51), 0);
    // 5 x 5 object at column 1: its column 0 does not exist, the rest is there.
    EXPECT_EQ(GM(1, 30), 46600);
    EXPECT_EQ(GM(1, 31), 47600);
    EXPECT_EQ(GM(3, 34), (212 + 2 + 40 + 254) * 100);
    // Flag 2 and positions outside 1..100 place nothing.
    EXPECT_EQ(GM(3, 3), 0);
    EXPECT_EQ(GM(1, 5), 0);
    EXPECT_EQ(GStations.Count, 2);
    EXPECT_TRUE(messages.messages.empty());

    DecodeMapCell(11, 11);
    EXPECT_EQ(GCellInfo.TerrainPicture, 71);  // code - 71 + dx + 10 dy
    EXPECT_EQ(GCellInfo.Blocked, 1);
}

TEST_F(MapFileTest, CountsLabelsAndZonesAndLinksStationZones) {
    Load(902);
    EXPECT_EQ(GStationNameCount, 3);
    EXPECT_EQ(GM(5, 5), 300);
    EXPECT_EQ(GM(6, 5), 100);
    EXPECT_EQ(GM(7, 5), 200);
    EXPECT_EQ(GZoneCount, 3);
    EXPECT_EQ(GStations.Station[1].Zone, 7);
    EXPECT_EQ(GStations.Station[2].Zone, 6);
    const TZoneRec& entry = GZones[2];
    EXPECT_EQ(entry.Size, 4);
    EXPECT_EQ(entry.OriginX, 91);
    EXPECT_EQ(entry.OriginY, 10);
    EXPECT_EQ(entry.Links[1], 5);
    EXPECT_EQ(entry.EntrySide, 2);
    const TZoneRec& patrol = GZones[5];
    EXPECT_EQ(patrol.Size, 30);
    EXPECT_EQ(patrol.Links[1], 6);
    EXPECT_EQ(patrol.Links[2], 7);
    EXPECT_EQ(patrol.Station, 0);
    EXPECT_EQ(GZones[8].Size, 0);
    EXPECT_EQ(GZones[8].EntrySide, 1);
}

TEST_F(MapFileTest, LinesPastTheMapEdgeStillPlaceTheirObjects) {
    // On the layers but beyond the 20 x 20 map: the station keeps its number, so the next
    // station is still number 2 and the zone line that names station 2 finds it; the label
    // counts. A block reaching past the edge is cut there.
    Load(907);
    ASSERT_EQ(GStations.Count, 2);
    EXPECT_EQ(GStations.Station[1].X, 30);
    EXPECT_EQ(GStations.Station[1].Y, 30);
    EXPECT_EQ(GM(30, 30), 3900);
    EXPECT_EQ(GStations.Station[2].X, 5);
    EXPECT_EQ(GStations.Station[2].Owner, 2);
    EXPECT_EQ(GStations.Station[2].Zone, 5);
    EXPECT_EQ(GStationNameCount, 1);
    EXPECT_EQ(GM(25, 5), 100);
    EXPECT_EQ(GM(21, 1), 37000);
    EXPECT_EQ(GM(19, 19), 38500);
    EXPECT_EQ(GM(20, 20), 39600);
    EXPECT_EQ(GM(21, 19), 0);
    EXPECT_EQ(GM(19, 21), 0);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(MapFileTest, IndicesFromTheFileStayInsideTheirArrays) {
    Load(906);
    // The 26th station line is ignored, its word included.
    EXPECT_EQ(GStations.Count, 25);
    EXPECT_EQ(GM(25, 2), 3900);
    EXPECT_EQ(GM(26, 2), 0);
    // A station number above the count and links above 26 are dropped; a zone reaching past
    // the map is cut at its edge; zone 27 does not exist.
    EXPECT_EQ(GZones[5].Station, 0);
    EXPECT_EQ(GZones[5].Links[1], 0);
    EXPECT_EQ(GZones[5].Links[2], 0);
    EXPECT_EQ(GZones[5].Links[3], 5);
    EXPECT_EQ(GZones[6].OriginX, 38);
    EXPECT_EQ(GZones[6].Size, 3);
    EXPECT_EQ(GZoneCount, 2);
    for (int k = 1; k <= 25; ++k) EXPECT_EQ(GStations.Station[k].Zone, 0);
    EXPECT_TRUE(messages.messages.empty());

    // A width above 100 and a height of 0 are clamped to the map layers.
    Load(905);
    EXPECT_EQ(GMapWidth, 100);
    EXPECT_EQ(GMapHeight, 1);
    EXPECT_EQ(GTerrainSet, 3);
    EXPECT_EQ(GStations.Count, 1);
}

TEST_F(MapFileTest, FailuresShowTheMessageOnceAndKeepWhatWasRead) {
    // Missing file: empty station table, size unchanged.
    Load(902);
    GMapWidth = 50;
    GMapHeight = 40;
    messages.messages.clear();
    EXPECT_FALSE(Load(999));
    EXPECT_EQ(messages.Texts(MessageKind::Notice),
              std::vector<std::string>{"FATAL ERROR LOADING FILE"});
    EXPECT_EQ(GStations.Count, 0);
    EXPECT_EQ(GStationNameCount, 0);
    EXPECT_EQ(GMapWidth, 50);
    EXPECT_EQ(GMapHeight, 40);
    EXPECT_EQ(GZoneCount, 0);
    EXPECT_EQ(GZones[5].Size, 0);
    EXPECT_EQ(GZones[6].Station, 0);  // map 902 linked it to station 2

    // A malformed number: the header and the first station stay, nothing after it.
    messages.messages.clear();
    EXPECT_FALSE(Load(903));
    EXPECT_EQ(messages.Texts(MessageKind::Notice),
              std::vector<std::string>{"FATAL ERROR LOADING FILE"});
    EXPECT_EQ(GMapWidth, 30);
    EXPECT_EQ(GTerrainSet, 2);
    EXPECT_EQ(GStations.Count, 1);
    EXPECT_EQ(GM(5, 5), 3900);
    EXPECT_EQ(GM(9, 9), 0);
    EXPECT_EQ(GZoneCount, 0);
    EXPECT_EQ(GZones[1].EntrySide, 1);
    EXPECT_EQ(GZones[1].Size, 0);

    // The end of the file without end lines ends both lists there; no failure.
    messages.messages.clear();
    EXPECT_TRUE(Load(904));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(GMapWidth, 24);
    EXPECT_EQ(GStations.Count, 2);
    EXPECT_EQ(GM(10, 10), 4000);
    EXPECT_EQ(GZoneCount, 0);

    // Map 0 does nothing at all.
    EXPECT_TRUE(LoadMapFile(0));
    EXPECT_EQ(GStations.Count, 2);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(MapFileTest, SmallMapAfterALargeOneKeepsNothingOfIt) {
    Load(902);
    GpM(40, 40) = 1857;  // corner overlays of the large map's last turn
    GpM(3, 3) = 57;
    GViewX = 30;
    Load(901);
    EXPECT_EQ(GMapWidth, 20);
    EXPECT_EQ(GViewX, 0);
    // What the 20 x 20 map holds: its four stations on its own sector grid, nothing else.
    auto expected = [](int x, int y) -> std::uint16_t {
        if (x > 20 || y > 20) return 0;
        if (y == 10 && x >= 10 && x <= 16 && x % 2 == 0) return x == 10 || x == 14 ? 3900 : 4000;
        if (x % 8 == 0 && y % 8 == 0) return 4300;
        if (x % 8 == 0) return 4100;
        if (y % 8 == 0) return 4200;
        return 0;
    };
    for (int x = 1; x <= 100; ++x) {
        for (int y = 1; y <= 100; ++y) {
            ASSERT_EQ(GM(x, y), expected(x, y)) << x << "," << y;
            ASSERT_EQ(GpM(x, y), 0) << x << "," << y;
        }
    }
    EXPECT_EQ(GStations.Count, 4);
    for (int k = 5; k <= 25; ++k) EXPECT_EQ(GStations.Station[k].X, 0);
    for (int k = 1; k <= 25; ++k) EXPECT_EQ(GStations.Station[k].Zone, 0);
    EXPECT_EQ(GZoneCount, 0);
    EXPECT_EQ(GStationNameCount, 0);
    for (int z = 1; z <= 26; ++z) {
        EXPECT_EQ(GZones[z].Size, 0);
        EXPECT_EQ(GZones[z].OriginX, 0);
        EXPECT_EQ(GZones[z].Station, 0);
        EXPECT_EQ(GZones[z].Links[1], 0);
    }
}

}  // namespace
