#include "battle/cell_drawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "battle/view_state.h"
#include "cell_pictures.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "fake_screen.h"

namespace {

using namespace cell_pictures;

std::string Hex(QRgb rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFF);
    return text;
}

#define EXPECT_PIXEL(canvasOrBitmap, x, y, color)                                \
    EXPECT_EQ(Hex((canvasOrBitmap).Pixel(x, y).rgb()), Hex(QColor(color).rgb())) \
        << "at " << x << "," << y

#define EXPECT_CELL(x, y, color) EXPECT_PIXEL(GCellBitmap, x, y, color)

const QColor kDarkGrey{72, 72, 72};

class CellDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitUnitTypeTable();
        Install();
        GM.Fill(0);
        GpM.Fill(0);
        OBJ.Fill(TUnitRec{});
        GMapWidth = 20;
        GMapHeight = 20;
        GViewX = 0;
        GViewY = 0;
        GMapView = TMapView::Tactical;
        GPlayerNation = 3;
        GEnemyNation = 7;
        GMiniCell = 4;
        GScenario.Region = 1;
    }

    // A unit record on the map, its id written into GM.
    TUnitRec& PlaceUnit(std::uint16_t id, std::uint8_t type, std::uint8_t x, std::uint8_t y,
                        std::uint8_t heading, std::uint16_t under = 0) {
        TUnitRec& u = OBJ[id];
        u.TIP = type;
        u.X = x;
        u.Y = y;
        u.Heading = heading;
        u.BMP = GUnitTypes[type].SpriteRow;
        u.CornerOverlay = GUnitTypes[type].CornerOverlay;
        u.oklop = GUnitTypes[type].Shield;
        u.VID = 1;
        u.Alive = 1;
        u.POZADINA = under;
        GM(x, y) = id;
        return u;
    }

    FakeScreen screen;
    ScopedScreenPort attach{&screen};
};

TEST_F(CellDrawingTest, EmptySpaceTakesTheBackgroundPattern) {
    struct Case {
        std::uint8_t x, y;
        int frame;
    };
    for (Case c : {Case{1, 1, 7},
                   {2, 1, 8},
                   {3, 1, 9},
                   {1, 2, 10},
                   {1, 3, 13},
                   {3, 3, 15},
                   {4, 4, 7},
                   {5, 7, 8},
                   {6, 8, 12}}) {
        EXPECT_EQ(GetTerrainTileVariant(c.x, c.y), c.frame) << int{c.x} << "," << int{c.y};
        DrawMapCell(0, c.x, c.y);
        EXPECT_CELL(0, 0, FrameColor(kBackground, c.frame));
        EXPECT_CELL(41, 41, FrameColor(kBackground, c.frame));
    }
    GMapView = TMapView::Strategic;
    for (std::uint8_t x : {1, 2, 3}) {
        DrawMapCell(0, x, 2);
        EXPECT_CELL(20, 20, FrameColor(kBackground, 5));
    }
}

// Word 3971: an ordinary player station, reach mark, shade 2, one overlay.
TEST_F(CellDrawingTest, MarkedStationComposesEveryLayerInOrder) {
    GpM(5, 5) = 2600;  // slot 1: picture set 2, shape 2, visible
    GCellBitmap.canvas().pen.color = colors::kFuchsia;
    DrawMapCell(3971, 5, 5);
    EXPECT_CELL(20, 5, FrameColor(kBackground, 11));
    EXPECT_CELL(2, 38, FrameColor(kSymbols, 20));     // radar mark of shade 2
    EXPECT_CELL(38, 15, FrameColor(kSymbols, 2));     // station symbol 39 - 37
    EXPECT_CELL(13, 29, FrameColor(kSmallFlags, 2));  // the player's flag, nation 3
    EXPECT_CELL(29, 40, FrameColor(kSmallFlags, 2));
    EXPECT_CELL(39, 39, FrameColor(kCorners, 2 * 4 + 2 - 1));
    EXPECT_CELL(19, 19, colors::kAqua);  // the reach square, over everything
    EXPECT_CELL(21, 21, colors::kAqua);
    EXPECT_CELL(22, 22, FrameColor(kBackground, 11));
    EXPECT_CELL(18, 18, FrameColor(kBackground, 11));
    EXPECT_EQ(GCellBitmap.canvas().pen.color, colors::kFuchsia);
}

TEST_F(CellDrawingTest, StationsShowTheirSidesFlagAndNoneForNationZero) {
    DrawMapCell(3800, 2, 2);  // computer major station
    EXPECT_CELL(38, 15, FrameColor(kSymbols, 1));
    EXPECT_CELL(20, 35, FrameColor(kSmallFlags, 6));
    DrawMapCell(4300, 2, 2);  // grid crossing: symbol only
    EXPECT_CELL(38, 15, FrameColor(kSymbols, 6));
    EXPECT_CELL(20, 35, FrameColor(kBackground, 11));

    GPlayerNation = 0;
    DrawMapCell(3700, 2, 2);
    EXPECT_CELL(38, 15, FrameColor(kSymbols, 0));
    EXPECT_CELL(20, 35, FrameColor(kBackground, 11));
}

TEST_F(CellDrawingTest, OverlayDigitFiveToNineLeavesTheBitmapAlone) {
    for (std::uint16_t word : {3975, 3976, 3979, 5, 56039}) {
        GCellBitmap.canvas().brush.color = colors::kOlive;
        GCellBitmap.canvas().FillRect({0, 0, 42, 42});
        DrawMapCell(word, 3, 3);
        EXPECT_CELL(0, 0, colors::kOlive) << word;
        EXPECT_CELL(20, 20, colors::kOlive) << word;
    }
}

TEST_F(CellDrawingTest, TerrainOverlayOnlyUnderAirSpotterShades) {
    // Object 560 is terrain picture 10.
    DrawMapCell(56030, 4, 4);
    EXPECT_CELL(5, 5, FrameColor(kTerrain, 10));
    EXPECT_CELL(10, 31, FrameColor(kTerrainOverlay, 0));
    EXPECT_CELL(2, 38, FrameColor(kSymbols, 19));

    DrawMapCell(56010, 4, 4);
    EXPECT_CELL(5, 5, FrameColor(kTerrain, 10));
    EXPECT_CELL(10, 31, FrameColor(kBackground, 7));
    EXPECT_CELL(2, 38, FrameColor(kSymbols, 19));

    GMapView = TMapView::Strategic;
    DrawMapCell(56040, 4, 4);  // shade 4
    EXPECT_CELL(1, 1, FrameColor(kBackground, 3));
    EXPECT_CELL(10, 31, FrameColor(kTerrainOverlay, 2));
    GMapWidth = 24;
    DrawMapCell(56030, 4, 4);
    EXPECT_CELL(1, 1, FrameColor(kBackground, 4));
    EXPECT_CELL(10, 31, FrameColor(kTerrainOverlay, 1));
}

TEST_F(CellDrawingTest, TerrainPicturesByObjectRange) {
    struct Case {
        std::int32_t object;
        int picture;  // -1: nothing over the background
    };
    for (Case c : {Case{296, 185},
                   {369, 258},
                   {370, 0},
                   {374, 4},
                   {375, 50},
                   {509, 184},
                   {510, -1},
                   {554, -1},
                   {555, 5},
                   {599, 49},
                   {629, -1}}) {
        DrawMapCell(static_cast<std::uint16_t>(c.object * 100), 1, 1);
        // Pictures the list does not hold (above 249) draw nothing either.
        QColor expected = c.picture >= 0 && c.picture < 250 ? FrameColor(kTerrain, c.picture)
                                                            : FrameColor(kBackground, 7);
        EXPECT_CELL(5, 5, expected) << c.object;
    }
}

// Text is drawn unsmoothed; the rows of a cell that hold yellow text.
std::pair<int, int> YellowRows() {
    int first = -1, last = -1;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x)
            if (GCellBitmap.Pixel(x, y) == colors::kYellow) {
                if (first < 0) first = y;
                last = y;
            }
    return {first, last};
}

// The label field as it should look: background frame 7 of field (1, 1), the radar mark when
// one is given, then each line in yellow Arial of the given size with a clear brush.
QImage ReferenceLabel(int size, int radarMark,
                      const std::vector<std::pair<int, std::string>>& lines) {
    Bitmap reference(42, 42);
    GBackgroundTiles.Draw(reference.canvas(), 0, 0, 7);
    if (radarMark >= 0) GMapSymbolImages.Draw(reference.canvas(), 0, 0, radarMark);
    Canvas& c = reference.canvas();
    c.brush.style = BrushStyle::Clear;
    c.font = Font{};
    c.font.name = "ARIAL";
    c.font.size = size;
    c.font.color = colors::kYellow;
    for (const auto& [y, text] : lines) c.TextOut(0, y, text);
    return reference.image();
}

// Labels that fit are written just so: the name at (0, 2), the suffix (when there is one) at
// (0, 12), in Round(GFontScale x 8). A name too wide for the field with a free suffix line is
// split at its last blank, each part at full size when it fits.
TEST_F(CellDrawingTest, NameLabelsWriteNameAndSuffixInYellow) {
    struct Case {
        const char* why;
        std::uint8_t region;
        std::uint16_t word;
        double fontScale;
        int size;
        int radarMark;
        std::vector<std::pair<int, std::string>> lines;
    };
    const Case cases[] = {
        {"name and suffix", 1, 300, 1.0, 8, -1, {{2, "Charlie"}, {12, "Station"}}},
        {"120 pixels per inch: Round(6.4)", 1, 300, 0.8, 6, -1, {{2, "Charlie"}, {12, "Station"}}},
        {"under radar shade 2", 1, 320, 1.0, 8, 20, {{2, "Charlie"}, {12, "Station"}}},
        {"no suffix", 5, 1000, 1.0, 8, -1, {{2, "Nevada"}}},
        {"too wide, split at the blank", 5, 400, 1.0, 8, -1, {{2, "Space"}, {12, "Dakota"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GScenario.Region = c.region;
        GFontScale = c.fontScale;
        DrawMapCell(c.word, 1, 1);
        GFontScale = 1.0;
        EXPECT_EQ(GCellBitmap.image(), ReferenceLabel(c.size, c.radarMark, c.lines));
        auto [first, last] = YellowRows();
        EXPECT_GE(first, 2);
        EXPECT_EQ(last >= 12, c.lines.size() == 2);
    }

    DrawMapCell(1100, 1, 1);  // a label without a name pair writes nothing
    EXPECT_EQ(YellowRows().first, -1);
}

// Names wider than the field: split at a blank onto the free suffix line, or set smaller, so
// the right edge of the field cuts no letter off.
TEST_F(CellDrawingTest, LongStationNamesStayWhole) {
    struct Case {
        std::uint8_t region;
        int station;
        bool twoLines;
    };
    for (Case c : {Case{5, 4, true}, {5, 2, true}, {5, 6, false}, {6, 3, true}, {14, 3, false}}) {
        GScenario.Region = c.region;
        const TStationNameRec pair = GetStationNamePair(c.station);
        SCOPED_TRACE(pair.Name);
        DrawMapCell(static_cast<std::uint16_t>(c.station * 100), 1, 1);
        auto [first, last] = YellowRows();
        EXPECT_LT(first, 12);
        if (c.twoLines)
            EXPECT_GE(last, 14);
        else
            EXPECT_LT(last, 12);
        // Nothing reaches the last column: the text ended inside the field.
        int atEdge = 0;
        for (int y = 0; y < 42; ++y) atEdge += GCellBitmap.Pixel(41, y) == colors::kYellow;
        EXPECT_EQ(atEdge, 0);
    }
}

TEST_F(CellDrawingTest, LastSeenMarkerShowsSymbolAndEnemyInsignia) {
    // Light Destroyer: marker 25 (object 61), symbol 12, insignia 17.
    DrawMapCell(6100, 2, 2);
    EXPECT_CELL(38, 15, FrameColor(kSymbols, 11));
    EXPECT_CELL(15, 32, FrameColor(kEnemyInsignia, 17));
    EXPECT_CELL(28, 39, FrameColor(kEnemyInsignia, 17));

    // Only types 1..79 are searched (air units never leave a marker): object 86 finds no type
    // and shows the insignia of type 0 alone, without a symbol.
    DrawMapCell(8600, 2, 2);
    EXPECT_CELL(38, 15, FrameColor(kBackground, 11));
    EXPECT_CELL(15, 32, FrameColor(kEnemyInsignia, GUnitTypes[0].Insignia));

    TMarkerType none = FindUnitTypeByMapCode(100);
    EXPECT_EQ(none.Symbol, 0);
    EXPECT_EQ(none.Type, 0);
    TMarkerType destroyer = FindUnitTypeByMapCode(61);
    EXPECT_EQ(destroyer.Type, 40);
    EXPECT_EQ(destroyer.Symbol, 12);
}

TEST_F(CellDrawingTest, ShownPlayerDestroyerThatActed) {
    TUnitRec& u = PlaceUnit(60001, 40, 3, 3, hdEast);  // Light Destroyer, shield 5
    u.Moved = 1;
    ASSERT_EQ(u.oklop, 5);
    DrawUnitCell(60001);
    EXPECT_CELL(1, 5, FrameColor(kInsigniaMoved, 17));
    EXPECT_CELL(20, 20, FrameColor(kPlayerUnits, 12 * 8 + 0));
    for (int i = 0; i < 5; ++i) {
        int x = 16 + 3 * i;
        EXPECT_CELL(x, 0, colors::kSilver);
        EXPECT_CELL(x + 1, 1, colors::kSilver);
        EXPECT_CELL(x, 2, colors::kBlack);  // the backing below each dot
        EXPECT_CELL(x - 1, 0, colors::kBlack);
    }
    EXPECT_CELL(30, 0, colors::kBlack);
    EXPECT_CELL(31, 0, FrameColor(kBackground, 15));
    EXPECT_CELL(0, 0, FrameColor(kInsigniaMoved, 17));  // no selection mark

    u.Moved = 0;
    u.Selected = 1;
    DrawUnitCell(60001);
    EXPECT_CELL(8, 5, FrameColor(kInsignia, 17));
    EXPECT_CELL(0, 0, colors::kYellow);
    EXPECT_CELL(5, 5, colors::kYellow);
    EXPECT_CELL(2, 3, colors::kNavy);
    EXPECT_CELL(6, 6, FrameColor(kInsignia, 17));
}

TEST_F(CellDrawingTest, HiddenComputerUnitShowsOnlyWhatIsUnderIt) {
    TUnitRec& u = PlaceUnit(60201, 40, 6, 6, hdWest, 4000);
    u.VID = 0;
    DrawUnitCell(60201);
    EXPECT_CELL(38, 15, FrameColor(kSymbols, 3));
    EXPECT_CELL(20, 20, FrameColor(kBackground, 15));
    EXPECT_CELL(16, 0, FrameColor(kBackground, 15));

    u.VID = 1;
    DrawUnitCell(60201);
    EXPECT_CELL(20, 20, FrameColor(kComputerUnits, 12 * 8 + hdWest));
    EXPECT_CELL(1, 5, FrameColor(kEnemyInsignia, 17));
    EXPECT_CELL(16, 0, colors::kRed);
}

TEST_F(CellDrawingTest, WarStarTakesItsFixedColumnAndShowsItsNation) {
    PlaceUnit(60002, 35, 4, 4, hdSouth);
    DrawUnitCell(60002);
    EXPECT_CELL(8, 34, FrameColor(kPlayerUnits, 13 * 8 + GetSharedSpriteColumn(35)));
    EXPECT_CELL(20, 20, FrameColor(kSmallFlags, 2));  // nation 3
    EXPECT_CELL(11, 15, colors::kYellow);
    EXPECT_CELL(28, 28, colors::kYellow);
    EXPECT_CELL(29, 29, FrameColor(kPlayerUnits, 13 * 8 + GetSharedSpriteColumn(35)));
    EXPECT_CELL(31, 5, FrameColor(kInsignia, 54));
    EXPECT_CELL(0, 0, colors::kSilver);  // points from (0, 0), the first backing cut off
    EXPECT_CELL(2, 0, colors::kBlack);
}

// Artillery turns to shoot and shows its heading; a radar keeps its fixed column. Both carry
// the insignia at (0, 0) and the points from (16, 0) whatever the heading.
TEST_F(CellDrawingTest, ArtilleryShowsItsHeadingARadarItsFixedColumn) {
    PlaceUnit(60010, 100, 7, 7, hdSouthWest);  // Light Artillery: row 44, insignia 46, shield 5
    DrawUnitCell(60010);
    EXPECT_CELL(20, 20, FrameColor(kPlayerUnits, 44 * 8 + hdSouthWest));
    EXPECT_CELL(1, 5, FrameColor(kInsignia, 46));
    EXPECT_CELL(16, 0, colors::kSilver);
    EXPECT_CELL(28, 0, colors::kSilver);
    EXPECT_CELL(31, 0, FrameColor(kBackground, 7));

    PlaceUnit(60011, 107, 8, 8, hdSouthWest);  // Short-Range Radar: row 25, insignia 60
    DrawUnitCell(60011);
    EXPECT_CELL(20, 20, FrameColor(kPlayerUnits, 25 * 8 + GetSharedSpriteColumn(107)));
    EXPECT_CELL(1, 5, FrameColor(kInsignia, 60));
    EXPECT_CELL(25, 0, colors::kSilver);  // shield 4: the last dot at 16 + 9
    EXPECT_CELL(28, 0, FrameColor(kBackground, 11));
}

TEST_F(CellDrawingTest, InsigniaGoesUnderTheSpriteAndSecondCellsShowNoPoints) {
    PlaceUnit(60003, 50, 8, 8, hdSouth);  // Light Cruiser: insignia at (0, 29)
    PlaceUnit(60103, 50, 8, 7, hdSouth).BMP = GUnitTypes[50].SpriteRow + 1;
    DrawUnitCell(60003);
    EXPECT_CELL(1, 30, FrameColor(kInsignia, 22));
    EXPECT_CELL(8, 30, FrameColor(kPlayerUnits, 2 * 8 + hdSouth));
    EXPECT_CELL(0, 39, colors::kSilver);  // cruiser heading south: points from (0, 39)

    DrawUnitCell(60103);
    EXPECT_CELL(20, 20, FrameColor(kPlayerUnits, 3 * 8 + hdSouth));
    EXPECT_CELL(1, 30, FrameColor(kBackground, 8));
    EXPECT_CELL(0, 39, FrameColor(kBackground, 8));
}

TEST_F(CellDrawingTest, CruiserCornerOverlaysWrittenTwiceThenCleared) {
    PlaceUnit(60001, 50, 10, 10, hdSouthEast);
    PlaceUnit(60101, 50, 9, 9, hdSouthEast);
    GM(9, 10) = 0;
    PlaceUnit(60002, 40, 10, 9, hdEast, 3900);  // a destroyer on a station beside it

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        UpdateTwoCellOverlays(60001, false);
        EXPECT_EQ(GpM(9, 10), 2600);  // set 2, shape 2, visible
        EXPECT_EQ(GM(9, 10), 1);
        EXPECT_EQ(GpM(10, 9), 2800);  // set 2, shape 4, visible
        EXPECT_EQ(OBJ[60002].POZADINA, 3901);
        EXPECT_EQ(GM(10, 9), 60002);
    }
    // Both fields were redrawn onto the map view at once.
    EXPECT_PIXEL(screen.mapView, 8 * 42 + 39, 9 * 42 + 39, FrameColor(kCorners, 9));
    EXPECT_PIXEL(screen.mapView, 9 * 42 + 39, 8 * 42 + 39, FrameColor(kCorners, 11));
    EXPECT_PIXEL(screen.mapView, 9 * 42 + 20, 8 * 42 + 20, FrameColor(kPlayerUnits, 12 * 8));

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        UpdateTwoCellOverlays(60001, true);
        EXPECT_EQ(GpM(9, 10), 0);
        EXPECT_EQ(GM(9, 10), 0);  // never below 0
        EXPECT_EQ(GpM(10, 9), 0);
        EXPECT_EQ(OBJ[60002].POZADINA, 3900);  // still the station
    }
    EXPECT_PIXEL(screen.mapView, 8 * 42 + 39, 9 * 42 + 39, FrameColor(kBackground, 9));
}

TEST_F(CellDrawingTest, CornerOverlaysOfHiddenComputerUnitsAndSharedFields) {
    TUnitRec& u = PlaceUnit(60205, 63, 5, 5, hdNorthEast);  // battleship, set 3
    u.VID = 0;
    GM(4, 5) = 4100;
    GpM(4, 5) = 2800;  // a player cruiser's shape 4 already there
    GM(4, 5) = 4101;
    UpdateTwoCellOverlays(60205, false);
    // Heading 7: (X - 1, Y) shape 3 and (X, Y + 1) shape 1; set 3 + 5, hidden.
    EXPECT_EQ(GpM(4, 5), 2883);
    EXPECT_EQ(GM(4, 5), 4102);
    EXPECT_EQ(GpM(5, 6), 8100);
    EXPECT_EQ(GM(5, 6), 1);
    DrawMapCell(GM(4, 5), 4, 5);
    EXPECT_CELL(39, 39, FrameColor(kCorners, 2 * 4 + 4 - 1));  // the hidden one is not drawn

    // Shown: the same slots are rewritten as visible, no count grows.
    u.VID = 1;
    UpdateTwoCellOverlays(60205, false);
    EXPECT_EQ(GpM(4, 5), 2887);
    EXPECT_EQ(GM(4, 5), 4102);

    // Clearing with both slots in use empties only the slot of this corner's shape.
    UpdateTwoCellOverlays(60205, true);
    EXPECT_EQ(GpM(4, 5), 2800);
    EXPECT_EQ(GM(4, 5), 4101);
    EXPECT_EQ(GpM(5, 6), 0);
    EXPECT_EQ(GM(5, 6), 0);
}

// Field (4, 5) between two diagonal units: the battleship's corner (shape 3) in slot 1, the
// cruiser's (shape 1) in slot 2. Once the battleship's slot is freed, the cruiser rewriting its
// own corner finds it by its shape in slot 2 and must not take the empty slot 1 as well.
TEST_F(CellDrawingTest, ASlotFreedFirstLeavesTheOtherToBeRewrittenInPlace) {
    PlaceUnit(60205, 63, 5, 5, hdNorthEast);  // corners (4, 5) shape 3 and (5, 6) shape 1
    PlaceUnit(60001, 50, 4, 4, hdNorthEast);  // corners (3, 4) shape 3 and (4, 5) shape 1
    UpdateTwoCellOverlays(60205, false);
    UpdateTwoCellOverlays(60001, false);
    EXPECT_EQ(GpM(4, 5), 8725);  // computer set 3 + 5, shape 3 shown; set 2, shape 1 shown
    EXPECT_EQ(GM(4, 5), 2);

    UpdateTwoCellOverlays(60205, true);
    EXPECT_EQ(GpM(4, 5), 25);
    EXPECT_EQ(GM(4, 5), 1);

    UpdateTwoCellOverlays(60001, false);
    EXPECT_EQ(GpM(4, 5), 25);
    EXPECT_EQ(GM(4, 5), 1);
    DrawMapCell(GM(4, 5), 4, 5);
    EXPECT_CELL(39, 39, FrameColor(kCorners, 2 * 4 + 1 - 1));

    UpdateTwoCellOverlays(60001, true);
    EXPECT_EQ(GpM(4, 5), 0);
    EXPECT_EQ(GM(4, 5), 0);
    EXPECT_EQ(GpM(3, 4), 0);
    EXPECT_EQ(GM(3, 4), 0);
}

TEST_F(CellDrawingTest, CornersBeyondTheMapEdgeAreSkipped) {
    PlaceUnit(60001, 50, 1, 1, hdSouthEast);
    EXPECT_NO_THROW(UpdateTwoCellOverlays(60001, false));
    EXPECT_NO_THROW(UpdateTwoCellOverlays(60001, true));
    PlaceUnit(60002, 50, 5, 5, hdEast);  // not diagonal: nothing to do
    UpdateTwoCellOverlays(60002, false);
    EXPECT_EQ(GpM(4, 5), 0);
    EXPECT_EQ(GpM(5, 4), 0);
}

TEST_F(CellDrawingTest, MiniMapColoursAndTheStationRing) {
    struct Case {
        std::uint16_t word;
        QColor fill;
    };
    GMiniCell = 4;
    for (Case c : {Case{0, colors::kBlack},
                   {4100, colors::kBlack},
                   {37000, colors::kGray},
                   {58400, kDarkGrey},
                   {38500, colors::kGreen},
                   {3900, colors::kAqua},
                   {4000, colors::kRed}}) {
        GM(3, 3) = c.word;
        UpdateMiniMapCells(3, 3, 0, 0);
        EXPECT_PIXEL(screen.miniMap, 9, 9, c.fill) << c.word;
        EXPECT_PIXEL(screen.miniMap, 8, 8,
                     c.word == 3900 || c.word == 4000 ? colors::kSilver : c.fill)
            << c.word;
    }
    GM(3, 3) = 3700;
    UpdateMiniMapCells(3, 3, 0, 0);
    EXPECT_PIXEL(screen.miniMap, 8, 8, colors::kYellow);
    EXPECT_PIXEL(screen.miniMap, 9, 9, colors::kAqua);

    // At field size 2 the station's neighbours ring it.
    GMiniCell = 2;
    GM(10, 10) = 3800;
    GM(11, 10) = 4100;
    for (int x = 9; x <= 11; ++x)
        for (int y = 9; y <= 11; ++y) UpdateMiniMapCells(x, y, 0, 0);
    for (int x = 9; x <= 11; ++x) {
        for (int y = 9; y <= 11; ++y) {
            QColor expected = x == 10 && y == 10 ? colors::kRed : colors::kYellow;
            EXPECT_PIXEL(screen.miniMap, 2 * (x - 1), 2 * (y - 1), expected);
            EXPECT_PIXEL(screen.miniMap, 2 * x - 1, 2 * y - 1, expected);
        }
    }
    EXPECT_PIXEL(screen.miniMap, 2 * 11, 2 * 9, colors::kBlack);  // untouched field
    GM(14, 14) = 3900;
    UpdateMiniMapCells(13, 15, 0, 0);
    EXPECT_PIXEL(screen.miniMap, 24, 28, colors::kSilver);
}

TEST_F(CellDrawingTest, MiniMapUnitMarks) {
    GMiniCell = 3;
    PlaceUnit(60001, 40, 4, 5, hdEast);
    PlaceUnit(60201, 40, 6, 5, hdEast);
    UpdateMiniMapCells(0, 0, 4, 5);
    UpdateMiniMapCells(0, 0, 6, 5);
    EXPECT_PIXEL(screen.miniMap, 9, 12, colors::kAqua);
    EXPECT_PIXEL(screen.miniMap, 11, 14, colors::kAqua);
    EXPECT_PIXEL(screen.miniMap, 12, 12, colors::kBlack);  // the field between
    EXPECT_PIXEL(screen.miniMap, 15, 12, colors::kRed);

    // Moving on: the old field back in its terrain colour, the new one marked.
    GM(4, 5) = 0;
    GM(4, 6) = 60001;
    UpdateMiniMapCells(4, 5, 4, 6);
    EXPECT_PIXEL(screen.miniMap, 10, 13, colors::kBlack);
    EXPECT_PIXEL(screen.miniMap, 10, 16, colors::kAqua);

    // Half a field names none: nothing is repainted or marked, and no row or column 0 is read.
    const QImage before = screen.miniMap.image();
    EXPECT_NO_THROW(UpdateMiniMapCells(0, 5, 0, 6));
    EXPECT_NO_THROW(UpdateMiniMapCells(4, 0, 4, 0));
    EXPECT_EQ(screen.miniMap.image(), before);
    ScopedScreenPort detach(nullptr);
    EXPECT_NO_THROW(UpdateMiniMapCells(4, 5, 4, 6));
}

}  // namespace
