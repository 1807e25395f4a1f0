// The two map views and the minimap, drawn through the fake screen; pictures of delivered
// missions, a 24 x 24 strategic view and minimaps of several sizes go into the build folder.
#include "battle/map_views.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <filesystem>
#include <string>

#include "battle/cell_drawing.h"
#include "battle/info_panel.h"
#include "battle_fixture.h"
#include "data/map_file.h"
#include "data/mission_setup.h"

namespace {

namespace fs = std::filesystem;

// QImage::pixel returns an opaque QRgb for an RGB32 image and qRgb sets alpha to 255, so the
// colour constants can be compared with pixels directly.
QRgb Rgb(const QColor& c) {
    return qRgb(c.red(), c.green(), c.blue());
}

// ASSERT_TRUE leaves only this helper: a picture that cannot be written fails the test, but the
// caller goes on with its next check.
void Save(const QImage& image, const std::string& name) {
    ASSERT_TRUE(image.save(QString::fromStdString((fs::path(CALDERYN_BUILD_DIR) / name).string())));
}

class MapViews : public BattleFixture {
  protected:
    // The picture of field (x, y) as the cell drawing composes it by itself.
    static QImage Field(std::uint16_t word, int x, int y) {
        // A word in the unit range is itself the unit's id and needs no coordinates; other words
        // are drawn for the field they lie on. Both calls leave their result in the shared
        // GCellBitmap.
        if (word >= kFirstUnitId && word <= kLastUnitId)
            DrawUnitCell(word);
        else
            DrawMapCell(word, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        // A deep copy keeps the expected picture apart from the shared bitmap, which the next cell
        // drawn overwrites.
        return GCellBitmap.image().copy();
    }
    // Takes a 1-based column and row of the view, not of the map; the two agree only while GViewX
    // and GViewY are 0. The margins are the black border around a centred map: ViewCell(2, 1, 21,
    // 42, 42) starts at pixel (63, 42).
    QImage ViewCell(int i, int j, int size = 42, int marginX = 0, int marginY = 0) {
        return screen.mapView.image().copy(marginX + (i - 1) * size, marginY + (j - 1) * size, size,
                                           size);
    }
    // Reads the top left pixel of a field, moved inwards by inset, so inset 0 meets an outline and
    // inset 1 the colour inside it. GMiniCell is read at the call, so SetUpMiniMap has to run
    // first.
    QRgb Mini(int x, int y, int inset = 0) {
        return screen.miniMap.image().pixel(GMiniCell * (x - 1) + inset,
                                            GMiniCell * (y - 1) + inset);
    }
};

TEST_F(MapViews, MiniMapSizeAndPlaceForEveryMapSize) {
    struct Case {
        int width, height;
        int cell, offsetX, offsetY;
    };
    // The sizes of the map set, then the gaps between them: every map fits the square.
    const Case cases[] = {
        {18, 18, 4, 64, 64}, {24, 24, 4, 52, 52}, {36, 36, 4, 28, 28}, {48, 48, 4, 4, 4},
        {54, 54, 3, 19, 19}, {60, 40, 3, 10, 40}, {66, 66, 3, 1, 1},   {72, 72, 2, 28, 28},
        {96, 96, 2, 4, 4},   {37, 37, 4, 26, 26}, {41, 30, 4, 18, 40}, {49, 49, 4, 2, 2},
        {50, 50, 4, 0, 0},   {51, 51, 3, 23, 23}, {53, 20, 3, 20, 70}, {67, 67, 2, 33, 33},
        {71, 71, 2, 29, 29}, {97, 97, 2, 3, 3},   {100, 64, 2, 0, 36}, {12, 12, 4, 76, 76},
    };
    // The expected cell is 200 divided by the longer side, rounded down and at most 4, and the
    // offset is half the rest. For 53 x 20, 200 / 53 gives 3, the map takes 159 x 60 pixels, and
    // 41 / 2 and 140 / 2 give offsets 20 and 70.
    for (const Case& k : cases) {
        ResetGameState();  // GMiniCell 0, as before the first battle
        SetMapSize(k.width, k.height);
        SetUpMiniMap();
        const std::string what = std::to_string(k.width) + " x " + std::to_string(k.height);
        EXPECT_EQ(GMiniCell, k.cell) << what;
        EXPECT_EQ(GMiniOffsetX, k.offsetX) << what;
        EXPECT_EQ(GMiniOffsetY, k.offsetY) << what;
        // The bounds are window coordinates with right and bottom exclusive; the 200 pixel square
        // for the map starts at (594, 3), hence the limits 794 and 203 below.
        const Rect want{594 + k.offsetX, 3 + k.offsetY, 594 + k.offsetX + k.width * k.cell,
                        3 + k.offsetY + k.height * k.cell};
        EXPECT_EQ(screen.miniMapBounds, want) << what;
        EXPECT_LE(want.right, 794) << what;
        EXPECT_LE(want.bottom, 203) << what;
    }
    // The square behind it, and again at every redraw, ends at x 797.
    for (auto draw : {SetUpMiniMap, DrawMiniMap}) {
        // Blackening the window before each of the two calls keeps the background left by the
        // earlier one from satisfying the pixel checks.
        screen.window.canvas().brush = {colors::kBlack, BrushStyle::Solid};
        screen.window.canvas().FillRect({0, 0, 800, 600});
        draw();
        // The probes sit on both sides of the left and right edges: 591 and 796 are the first and
        // last columns filled, 590 and 797 have to stay black.
        EXPECT_EQ(screen.window.Pixel(591, 3), QColor(52, 55, 80));
        EXPECT_EQ(screen.window.Pixel(796, 202), QColor(52, 55, 80));
        EXPECT_EQ(screen.window.Pixel(797, 100), colors::kBlack);
        EXPECT_EQ(screen.window.Pixel(590, 100), colors::kBlack);
    }
}

TEST_F(MapViews, HiddenComputerUnitsShowTheirTerrainInBothViewsAndOnTheMiniMap) {
    SetMapSize(36, 36);
    SetUpMiniMap();
    // The obstacle goes onto the map before unit 60201 is placed over it, because the test later
    // takes that unit's POZADINA as the word of the covered field.
    GM(5, 5) = MapWordOf(300);
    PlaceUnit(60001, 40, 3, 3);
    PlaceUnit(60201, 43, 5, 5, hdWest, 0);  // hidden, over an obstacle
    PlaceUnit(60202, 43, 7, 4, hdWest, 1);
    PlaceUnit(60091, 90, 9, 9);  // a player slot beyond the player's own test

    for (TMapView view : {TMapView::Tactical, TMapView::Strategic}) {
        GMapView = view;
        const bool tactical = view == TMapView::Tactical;
        tactical ? DrawTacticalView() : DrawStrategicView();
        const int size = tactical ? 42 : 21;
        // Compares one field of the view with the same field drawn alone. Map coordinates serve as
        // view coordinates here because the origin is 0 and a 36 field map leaves no margin in
        // either view.
        auto expect = [&](std::uint16_t word, int x, int y, const char* what) {
            QImage want = Field(word, x, y);
            if (!tactical) {
                QImage half(21, 21, QImage::Format_RGB32);
                Canvas c(&half);
                Bitmap cell;
                cell.Assign(want);
                // The images must match pixel for pixel, so the reference is halved with
                // Canvas::CopyRect, not with Qt's own scaling, which could resample differently.
                c.CopyRect({0, 0, 21, 21}, cell, {0, 0, 42, 42});
                want = half;
            }
            // QImage equality also compares the pixel format, so the expected picture is brought
            // to RGB32 first.
            EXPECT_EQ(ViewCell(x, y, size), want.convertToFormat(QImage::Format_RGB32))
                << what << (tactical ? " tactical" : " strategic");
        };
        expect(OBJ[60201].POZADINA, 5, 5, "a hidden unit shows the obstacle under it");
        expect(60202, 7, 4, "a shown unit shows itself");
        expect(60001, 3, 3, "the player's unit");
    }

    DrawMiniMap();
    EXPECT_EQ(Mini(3, 3), Rgb(colors::kAqua));
    EXPECT_EQ(Mini(9, 9), Rgb(colors::kYellow));
    EXPECT_EQ(Mini(7, 4), Rgb(colors::kRed));
    EXPECT_EQ(Mini(5, 5), Rgb(colors::kGreen)) << "hidden: the obstacle's colour";
    // Only VID changes between the two redraws, so the change from green to red shows that
    // visibility is read anew each time the minimap is drawn.
    OBJ[60201].VID = 1;
    DrawMiniMap();
    EXPECT_EQ(Mini(5, 5), Rgb(colors::kRed));
}

TEST_F(MapViews, AFullRedrawShowsTheRadarRangeAndTheViewFrameOnce) {
    SetMapSize(36, 36);
    SetUpMiniMap();
    PlaceUnit(60001, 22, 6, 6);  // an explorer with a radar radius
    GMARKobj = 60001;
    GRadarShown = 1;
    // Two redraws in a row have to leave exactly one range: none would mean the second call took
    // it away, two that it was added again.
    DrawTacticalView();
    DrawTacticalView();
    EXPECT_EQ(screen.radarRangesShown.size(), 1u);
    DrawMiniMap();
    DrawMiniMap();
    // An assertion rather than an expectation, since the next line indexes the first element.
    ASSERT_EQ(screen.viewFramesShown.size(), 1u);
    // The tactical view is 588 pixels wide, 14 fields of 42; at 4 minimap pixels a field the frame
    // measures 56. The strategic view shows 28 fields of 21 pixels, which gives 112 further down.
    EXPECT_EQ(screen.viewFramesShown[0], (Rect{0, 0, 56, 56}));
    // The strategic view draws no range; its frame covers 28 fields.
    GMapView = TMapView::Strategic;
    DrawStrategicView();
    EXPECT_TRUE(screen.radarRangesShown.empty());
    DrawMiniMap();
    EXPECT_EQ(screen.viewFramesShown, (std::vector<Rect>{{0, 0, 112, 112}}));

    // A field whose word draws nothing keeps its pixels in the tactical view.
    GMapView = TMapView::Tactical;
    GRadarShown = 0;
    // Fuchsia marks pixels that no drawing has touched. The probe at (62, 62) lies inside field
    // (2, 2), the one at (20, 20) inside field (1, 1), which does get drawn.
    screen.mapView.canvas().brush = {colors::kFuchsia, BrushStyle::Solid};
    screen.mapView.canvas().FillRect({0, 0, 588, 588});
    GM(2, 2) = kFirstUnitWord;
    DrawTacticalView();
    EXPECT_EQ(screen.mapView.Pixel(42 + 20, 42 + 20), colors::kFuchsia);
    EXPECT_NE(screen.mapView.Pixel(20, 20), colors::kFuchsia);
}

TEST_F(MapViews, StrategicViewCentresA24FieldMapAndClampsTheOrigin) {
    SetMapSize(24, 24);
    // One obstacle along the whole first row makes its first and last fields look alike, so
    // comparing them checks that column 24 lies where the margin puts it.
    for (int x = 1; x <= 24; ++x) GM(x, 1) = MapWordOf(300);
    GMapView = TMapView::Strategic;
    GViewX = 7;  // left over from the tactical view
    GViewY = 3;
    DrawStrategicView();
    EXPECT_EQ(GViewX, 0);
    EXPECT_EQ(GViewY, 0);
    // 24 fields of 21 pixels take 504 of the 588, leaving 42 on each side. Pixel 41 is therefore
    // the last of the near margin and 546 the first of the far one.
    for (auto [x, y] : {std::pair{41, 300}, {300, 41}, {546, 300}, {300, 546}, {0, 0}, {587, 587}})
        EXPECT_EQ(screen.mapView.Pixel(x, y), colors::kBlack) << x << "," << y;
    EXPECT_EQ(ViewCell(1, 1, 21, 42, 42), ViewCell(24, 1, 21, 42, 42).copy())
        << "the first row is one obstacle after another";
    // Without this difference the comparison above would also pass on a view that drew nothing.
    EXPECT_NE(ViewCell(1, 1, 21, 42, 42), ViewCell(1, 2, 21, 42, 42));

    // A wider map keeps an origin in 0 .. size - 28 on each axis.
    SetMapSize(60, 40);
    // One origin is too large and one negative: 60 - 28 brings 40 down to 32, and -2 rises to 0.
    GViewX = 40;
    GViewY = -2;
    DrawStrategicView();
    EXPECT_EQ(GViewX, 32);
    EXPECT_EQ(GViewY, 0);
}

TEST_F(MapViews, StationsOfSmallMiniMapsAreRingedAndTheRingStaysOnTheMap) {
    SetMapSize(96, 96);
    SetUpMiniMap();
    // The ring checks below read neighbouring fields, which holds only for cells of 2 pixels; at 4
    // the outline lies inside the station's own field.
    ASSERT_EQ(GMiniCell, 2);
    // The stations cover a free-standing ring, one cut off at the left edge and one cut off at the
    // bottom right corner, so the last two are probed on the side that still lies on the map.
    // Owner 1 gives an aqua centre and owner 2 a red one; the ring is yellow for scMajor and
    // silver for scOrdinary.
    PutStation(1, 10, 10, 1, scMajor);
    PutStation(2, 1, 50, 2, scOrdinary);
    PutStation(3, 96, 96, 2, scMajor);
    DrawMiniMap();
    EXPECT_EQ(Mini(10, 10), Rgb(colors::kAqua));
    EXPECT_EQ(Mini(9, 9), Rgb(colors::kYellow));
    EXPECT_EQ(Mini(11, 11), Rgb(colors::kYellow));
    EXPECT_EQ(Mini(2, 51), Rgb(colors::kSilver));
    EXPECT_EQ(Mini(96, 96), Rgb(colors::kRed));
    EXPECT_EQ(Mini(95, 95), Rgb(colors::kYellow));

    // A station in the last column of the largest map: its ring would reach field 101.
    SetMapSize(100, 100);
    SetUpMiniMap();
    PutStation(1, 100, 100, 1, scMajor);
    // Emptied so that the count below covers this redraw alone.
    screen.events.clear();
    DrawMiniMap();
    EXPECT_EQ(screen.Count("view frame"), 1) << "the redraw ran to its end";
    EXPECT_EQ(Mini(99, 99), Rgb(colors::kYellow));

    // At 4 pixels a field a station is a single outlined field.
    SetMapSize(36, 36);
    SetUpMiniMap();
    PutStation(1, 10, 10, 1, scMajor);
    DrawMiniMap();
    EXPECT_EQ(Mini(10, 10), Rgb(colors::kYellow));
    EXPECT_EQ(Mini(10, 10, 1), Rgb(colors::kAqua));
    // The diagonal neighbour stays black, so no ring is drawn around the field at this size.
    EXPECT_EQ(Mini(9, 9, 1), Rgb(colors::kBlack));
}

// Pictures to look at: both views and the minimap of delivered missions, a 24 x 24 map in the
// strategic view, the minimaps of a 24 map too.
class MapViewPictures : public MapViews {
  protected:
    // Sets up the first scenario that plays on map n, every computer unit shown.
    bool SetUpMissionOnMap(std::uint16_t map) {
        for (const TScenarioRec& r : ReadScenarioFile()) {
            if (r.MapNumber != map) continue;
            // The setup comes before the tiles are loaded, because GTerrainSet has to hold the set
            // of this mission.
            SetUpScenarioMission(static_cast<std::uint8_t>(r.Number));
            LoadTerrainTiles(GTerrainSet);
            // An X of 0 marks a record that is not on the map, and such records are left alone.
            for (std::uint16_t id = ComputerIdBase + 1; id <= kLastUnitId; ++id)
                if (OBJ[id].X != 0) OBJ[id].VID = 1;
            // Runs after every unit has been made visible, so the overlays are built for units
            // that are shown.
            for (std::uint16_t id = kFirstUnitId; id <= kLastUnitId; ++id) {
                // Only ids of first cells are passed on, up to 60100 for the player and 60300 for
                // the computer; the overlay update is then limited to two-cell types with an odd
                // heading.
                const bool first = id <= 60100 || (id > ComputerIdBase && id <= 60300);
                const TUnitRec& u = OBJ[id];
                if (first && u.X != 0 && IsTwoCellType(u.TIP) && u.Heading % 2 == 1)
                    UpdateTwoCellOverlays(id, false);
            }
            return true;
        }
        return false;
    }
    // The minimap in its square of the window, enlarged three times.
    QImage MiniMapPicture() {
        QImage square = screen.window.image().copy(591, 3, 206, 200);
        QPainter p(&square);
        // The bounds are window coordinates, so the corner of the copied square, (591, 3), is
        // subtracted to place the minimap within it.
        p.drawImage(screen.miniMapBounds.left - 591, screen.miniMapBounds.top - 3,
                    screen.miniMap.image());
        // The painter is ended before the image it paints on is read for scaling.
        p.end();
        return square.scaled(square.size() * 3);
    }
};

TEST_F(MapViewPictures, BothViewsOfDeliveredMissionsAndTheirMiniMaps) {
    GGameMode = gmMission;
    for (std::uint16_t map : {130, 120, 150}) {
        ASSERT_TRUE(SetUpMissionOnMap(map)) << "no scenario plays on map " << map;
        SetUpMiniMap();
        const TUnitRec& first = OBJ[kFirstUnitId];
        // Seven fields before the unit puts it near the middle of the 14 field view. On a map 36
        // wide, X 3 gives 0 and X 36 gives 22 instead of 29. The inner max keeps the upper limit
        // from falling below 0, as std::clamp requires an ordered range.
        GViewX = std::clamp(first.X - 7, 0, std::max(0, GMapWidth - 14));
        GViewY = std::clamp(first.Y - 7, 0, std::max(0, GMapHeight - 14));
        GMARKobj = kFirstUnitId;
        OBJ[kFirstUnitId].Selected = 1;
        GRadarShown = GUnitTypes[first.TIP].RadarRadius != 0.0f;
        GMapView = TMapView::Tactical;
        DrawTacticalView();
        const std::string name = "map" + std::to_string(map);
        Save(screen.mapView.image(), "battle_" + name + "_tactical.png");
        DrawMiniMap();
        Save(MiniMapPicture(), "battle_" + name + "_minimap.png");
        GMapView = TMapView::Strategic;
        // The strategic view is 14 fields wider, so starting 7 earlier keeps the same centre. The
        // origin may turn negative here; DrawStrategicView brings it back into range.
        GViewX -= 7;
        GViewY -= 7;
        DrawStrategicView();
        Save(screen.mapView.image(), "battle_" + name + "_strategic.png");
        DrawMiniMap();
        Save(MiniMapPicture(), "battle_" + name + "_minimap_strategic.png");
        EXPECT_EQ(screen.viewFramesShown.size(), 1u);
    }
}

TEST_F(MapViewPictures, A24FieldMapInTheStrategicViewAndItsMiniMap) {
    SetMapSize(24, 24);
    PutStation(1, 4, 4, 1, scMajor);
    PutStation(2, 20, 20, 2, scMajor);
    PutStation(3, 20, 5, 2, scOrdinary);
    GStationNameCount = 3;
    GM(4, 5) = MapWordOf(1);
    GM(20, 21) = MapWordOf(2);
    GM(20, 6) = MapWordOf(3);
    // The sum of the coordinates modulo 6 spreads the numbers 375 to 380 diagonally, so
    // neighbouring fields in the block differ.
    for (int x = 9; x <= 13; ++x)
        for (int y = 10; y <= 14; ++y) GM(x, y) = MapWordOf(375 + (x + y) % 6);
    // Shifts the words below 37000 in the top left corner by 10 and leaves higher ones as they
    // are. It runs before the units are placed, so the fields they cover already hold the changed
    // words.
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (GM(x, y) < 37000) GM(x, y) = static_cast<std::uint16_t>(GM(x, y) + 10);
    PlaceUnit(60001, 40, 5, 5);
    PlaceUnit(60002, 63, 7, 3, hdSouth);
    PlaceUnit(60003, 80, 8, 8, hdNorth);
    PlaceUnit(60201, 43, 18, 18, hdWest);
    PlaceUnit(60202, 50, 16, 7, hdSouthWest);
    PlaceUnit(60203, 13, 15, 15, hdWest, 0);
    UpdateTwoCellOverlays(60202, false);
    SetUpMiniMap();
    struct Shown {
        std::uint16_t word;  // what the field shows
        int x, y;
    };
    // The words are copied when the table is built, so it has to follow all placing of stations,
    // terrain and units.
    const Shown fields[] = {
        {60001, 5, 5},    {60002, 7, 3},
        {60003, 8, 8},    {60201, 18, 18},
        {60202, 16, 7},   {OBJ[60203].POZADINA, 15, 15},  // hidden: the field under it
        {GM(4, 4), 4, 4}, {GM(11, 12), 11, 12}};
    GMapView = TMapView::Strategic;
    DrawStrategicView();
    Save(screen.mapView.image(), "battle_24_strategic.png");
    // The whole map at half size, centred: every field where it lies.
    for (const Shown& f : fields) {
        QImage half(21, 21, QImage::Format_RGB32);
        Canvas c(&half);
        Bitmap cell;
        cell.Assign(Field(f.word, f.x, f.y));
        c.CopyRect({0, 0, 21, 21}, cell, {0, 0, 42, 42});
        // The margin of 42 is the centring of a 24 field map, and with the origin forced to 0 map
        // coordinates can be used as they are.
        EXPECT_EQ(ViewCell(f.x, f.y, 21, 42, 42), half) << f.x << "," << f.y;
    }
    DrawMiniMap();
    Save(MiniMapPicture(), "battle_24_minimap.png");
    EXPECT_EQ(Mini(5, 5), Rgb(colors::kAqua));
    EXPECT_EQ(Mini(18, 18), Rgb(colors::kRed));
    // Compared with the neighbouring field instead of a fixed colour, so the check asks only that
    // the unit leaves no mark of its own.
    EXPECT_EQ(Mini(15, 15), Mini(14, 15)) << "the hidden unit shows nothing";
    EXPECT_EQ(Mini(4, 4), Rgb(colors::kYellow)) << "a major station is outlined";
    EXPECT_EQ(Mini(4, 4, 1), Rgb(colors::kAqua));
    EXPECT_EQ(Mini(20, 20, 1), Rgb(colors::kRed));
    GMapView = TMapView::Tactical;
    DrawTacticalView();
    Save(screen.mapView.image(), "battle_24_tactical.png");
    // The tactical view from the corner the strategic view left: the player's fleet at full size.
    ASSERT_EQ(GViewX, 0);
    // Both origins must be 0 for the loop below, which uses map coordinates as view coordinates.
    ASSERT_EQ(GViewY, 0);
    for (const Shown& f : fields)
        if (f.x <= 14 && f.y <= 14) {
            // Only fields up to 14 on both axes fit the tactical view, which leaves five of the
            // eight, among them the three player units; unit 60201 at (18, 18) lies outside.
            EXPECT_EQ(ViewCell(f.x, f.y),
                      Field(f.word, f.x, f.y).convertToFormat(QImage::Format_RGB32))
                << f.x << "," << f.y;
        }
}

}  // namespace
