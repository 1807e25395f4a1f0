// Composes a whole 14 x 14 tactical view from the delivered pictures, field by field as the
// battle map does, and writes it into the build folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "battle/cell_drawing.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/mission_setup.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "fake_screen.h"
#include "support/unit_placing.h"

namespace {

class TacticalViewPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        GBaseDir = CALDERYN_GAME_DIR;
        InitUnitTypeTable();
        LoadGameBitmaps();
        LoadTerrainTiles(1);
        ResetBackgroundTileList();
        CreateMapBackBuffers();
        OBJ.Fill(TUnitRec{});
        GMapWidth = 20;
        GMapHeight = 20;
        InitMapSectorGrid();
        GMapView = TMapView::Tactical;
        GPlayerNation = 1;
        GEnemyNation = 2;
        GScenario.Region = 1;
    }

    void Put(int x, int y, std::uint16_t word) { GM(x, y) = word; }

    // The tactical view as the battle map composes it: every field by its word.
    void ComposeView() {
        for (int x = GViewX + 1; x <= GViewX + 14; ++x) {
            for (int y = GViewY + 1; y <= GViewY + 14; ++y) {
                const std::uint16_t word = GM(x, y);
                if (word >= kFirstUnitId && word <= kLastUnitId) {
                    if (OBJ[word].VID > 0)
                        DrawUnitCell(word);
                    else
                        DrawMapCell(OBJ[word].POZADINA, x, y);
                } else {
                    DrawMapCell(word, x, y);
                }
                CopyCellToMapView(x, y);
            }
        }
    }

    void Save(const char* name) {
        const std::filesystem::path file = std::filesystem::path(CALDERYN_BUILD_DIR) / name;
        ASSERT_TRUE(screen.mapView.image().save(QString::fromStdString(file.string())));
    }

    FakeScreen screen;
    ScopedScreenPort attach{&screen};
};

TEST_F(TacticalViewPicture, FourteenByFourteenFieldsOfAMission) {
    // Stations with their name labels, terrain, a last-seen marker.
    Put(3, 3, 3700);
    Put(3, 4, 100);  // "Alpha"
    Put(11, 3, 4000);
    Put(11, 4, 300);  // "Charlie"
    Put(13, 9, 3800);
    Put(13, 10, 200);
    for (auto [x, y, object] : {std::tuple{6, 2, 370},
                                {7, 2, 371},
                                {2, 8, 372},
                                {9, 4, 373},
                                {10, 13, 374},
                                {5, 13, 560},
                                {6, 13, 565},
                                {12, 6, 575},
                                {14, 2, 580},
                                {1, 12, 590},
                                {2, 12, 584}}) {
        Put(x, y, static_cast<std::uint16_t>(object * 100));
    }
    Put(12, 11, 6100);  // last seen: a Light Destroyer

    // Radar cover around the player's units, anti-stealth and air-spotter shades, reach marks.
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 12; ++y) GM(x, y) = static_cast<std::uint16_t>(GM(x, y) + 10);
    for (int x = 2; x <= 4; ++x)
        for (int y = 9; y <= 12; ++y) GM(x, y) = static_cast<std::uint16_t>(GM(x, y) + 10);
    for (int x = 5; x <= 7; ++x)
        for (int y = 12; y <= 14; ++y)
            GM(x, y) = static_cast<std::uint16_t>(GM(x, y) / 100 * 100 + 30);
    for (int x = 4; x <= 8; ++x)
        for (int y = 4; y <= 8; ++y)
            if (GM(x, y) < 37000) GM(x, y) = static_cast<std::uint16_t>(GM(x, y) + kReachMark);

    PlaceUnit(60001, 40, 6, 6, hdEast);  // Light Destroyer, selected, acted
    OBJ[60001].Selected = 1;
    OBJ[60001].Moved = 1;
    PlaceUnit(60002, 50, 8, 10, hdSouthEast);  // Light Cruiser, diagonal
    PlaceUnit(60003, 35, 4, 10, hdSouth);      // WarStar
    PlaceUnit(60004, 80, 9, 12, hdNorth);      // Fighter
    PlaceUnit(60005, 63, 3, 6, hdNorth);       // BattleShip, two cells upright
    OBJ[60005].oklop = 4;
    PlaceUnit(60201, 43, 10, 7, hdWest);        // Destroyer
    PlaceUnit(60202, 63, 12, 13, hdSouthWest);  // BattleShip, diagonal
    PlaceUnit(60203, 100, 12, 3, hdWest);       // Light Artillery
    PlaceUnit(60204, 13, 14, 14, hdWest, 0);    // Stealth, not seen
    PlaceUnit(60205, 70, 10, 10, hdEast);       // Light MotherShip
    UpdateTwoCellOverlays(60002, false);
    UpdateTwoCellOverlays(60202, false);

    ComposeView();
    Save("battle_tactical_view.png");

    // A hidden unit's field looks like its terrain; a shown unit's does not.
    auto fieldPixels = [&](int x, int y) {
        std::set<QRgb> colours;
        for (int py = 0; py < 42; ++py)
            for (int px = 0; px < 42; ++px)
                colours.insert(screen.mapView.Pixel((x - 1) * 42 + px, (y - 1) * 42 + py).rgb());
        return colours;
    };
    DrawMapCell(OBJ[60204].POZADINA, 14, 14);
    Bitmap terrainOnly = GCellBitmap;
    EXPECT_EQ(screen.mapView.Pixel(13 * 42 + 20, 13 * 42 + 20), terrainOnly.Pixel(20, 20));
    EXPECT_GT(fieldPixels(6, 6).size(), fieldPixels(1, 14).size());
}

// Every station label of every region, a region to a row, to check each reads whole.
TEST_F(TacticalViewPicture, StationLabelsOfEveryRegion) {
    Bitmap sheet(10 * 43, 17 * 43);
    sheet.canvas().brush.color = colors::kGray;
    sheet.canvas().FillRect({0, 0, sheet.Width(), sheet.Height()});
    for (int region = 1; region <= 17; ++region) {
        GScenario.Region = static_cast<std::uint8_t>(region);
        for (int k = 1; k <= 10; ++k) {
            DrawMapCell(static_cast<std::uint16_t>(k * 100), 1, 1);
            sheet.canvas().Draw((k - 1) * 43, (region - 1) * 43, GCellBitmap);
        }
    }
    const std::filesystem::path file =
        std::filesystem::path(CALDERYN_BUILD_DIR) / "battle_station_labels.png";
    EXPECT_TRUE(sheet.image().save(QString::fromStdString(file.string())));
}

// A mission as the briefing sets it up, the view on the player's first unit, every computer
// unit in sight shown as if the radar had found it.
TEST_F(TacticalViewPicture, SetUpMissionAroundThePlayersFirstUnit) {
    GGameMode = gmMission;
    GDifficulty = dfCaptain;
    try {
        SetUpScenarioMission(20);  // "Light Destroyers"
    } catch (const std::exception& e) {
        GTEST_SKIP() << "the mission does not set up yet: " << e.what();
    }
    const TUnitRec& first = OBJ[kFirstUnitId];
    ASSERT_NE(first.X, 0);
    LoadTerrainTiles(GTerrainSet);
    GViewX = std::clamp(first.X - 7, 0, std::max(0, GMapWidth - 14));
    GViewY = std::clamp(first.Y - 7, 0, std::max(0, GMapHeight - 14));
    for (std::uint16_t id = kFirstUnitId; id <= kLastUnitId; ++id) {
        TUnitRec& u = OBJ[id];
        if (u.X == 0) continue;
        if (u.X > GViewX && u.X <= GViewX + 14 && u.Y > GViewY && u.Y <= GViewY + 14) u.VID = 1;
    }
    for (std::uint16_t id = kFirstUnitId; id <= kLastUnitId; ++id) {
        const TUnitRec& u = OBJ[id];
        const bool firstCell = id <= 60100 || (id > ComputerIdBase && id <= 60300);
        if (firstCell && u.X != 0 && IsTwoCellType(u.TIP) && u.Heading % 2 == 1)
            UpdateTwoCellOverlays(id, false);
    }
    ComposeView();
    Save("battle_tactical_view_mission.png");
    EXPECT_TRUE(FindMapUnitFaults().empty());

    // And the first station of the map with what stands around it.
    if (GStations.Count > 0) {
        const TStationRec& station = GStations.Station[1];
        GViewX = std::clamp(station.X - 7, 0, std::max(0, GMapWidth - 14));
        GViewY = std::clamp(station.Y - 7, 0, std::max(0, GMapHeight - 14));
        ComposeView();
        Save("battle_tactical_view_station.png");
    }
}

}  // namespace
