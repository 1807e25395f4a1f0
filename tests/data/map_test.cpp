// Map words, overlay words, the sector grid and the station labels.
#include "data/map.h"

#include <gtest/gtest.h>

#include <string>

#include "data/game_state.h"
#include "data/scenario.h"

namespace {

// The tests write straight into shared globals such as GM, GpM, OBJ, GStations and GScenario, so
// each one starts from ResetGameState. Nothing is restored afterwards: a value left by one test is
// gone only because the next SetUp clears it.
class MapTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetGameState(); }
};

// One word and the record it must decode to. The rows show how the digits divide: 4395 is object
// 43, the units digit 5 is the overlays, and the tens digit 9 is the reach mark (5) plus shade 4.
// Likewise 312 is object 3, shade 1, overlays 2.
struct DecodeCase {
    const char* why;
    std::uint16_t word;       // map word at the field, or a unit id
    std::uint16_t underUnit;  // POZADINA of that unit when word is a unit id
    TCellInfoRec want;
};

// Fields of TCellInfoRec in order: ObjCode, Shade, TerrainPicture, MarkCode, StationKind, Reach,
// Overlays, Blocked, DarkTerrain, GreyTerrain.
const DecodeCase kDecodeCases[] = {
    {"empty space", 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"unit on a reach-marked player station, shade 2, one overlay",
     60001,
     3971,
     {39, 2, 0, 39, 3, 1, 1, 0, 0, 0}},
    {"second cell of a computer unit decodes its own saved word",
     60301,
     3800,
     {38, 0, 0, 38, 2, 0, 0, 0, 0, 0}},
    {"object 370 is an obstacle although its picture is 0",
     37000,
     0,
     {370, 0, 0, 0, 0, 0, 0, 1, 0, 1}},
    {"object 584, picture 34: dark terrain", 58400, 0, {584, 0, 34, 0, 0, 0, 0, 1, 1, 0}},
    {"object 520 has no picture and is open", 52000, 0, {520, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"object 559, picture 9: dark", 55900, 0, {559, 0, 9, 0, 0, 0, 0, 1, 1, 0}},
    {"object 555, picture 5: grey", 55500, 0, {555, 0, 5, 0, 0, 0, 0, 1, 0, 1}},
    {"stamped piece 305, picture 194: neither dark nor grey",
     30500,
     0,
     {305, 0, 194, 0, 0, 0, 0, 1, 0, 0}},
    {"stamped piece 375, picture 50: dark", 37500, 0, {375, 0, 50, 0, 0, 0, 0, 1, 1, 0}},
    {"object 384, picture 59 (artillery site): grey", 38400, 0, {384, 0, 59, 0, 0, 0, 0, 1, 0, 1}},
    {"sector crossing with shade 4, reach mark and 5 in the units digit",
     4395,
     0,
     {43, 4, 0, 43, 0, 1, 5, 0, 0, 0}},
    {"major computer station", 3800, 0, {38, 0, 0, 38, 2, 0, 0, 0, 0, 0}},
    {"label 3 keeps only its object and digits", 312, 0, {3, 1, 0, 0, 0, 0, 2, 0, 0, 0}},
    {"last-seen marker 60 is a mark, no station", 6000, 0, {60, 0, 0, 60, 0, 0, 0, 0, 0, 0}},
    {"word 60000 is no unit id: empty", 60000, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"word above 60400 is no unit id: empty", 65535, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"a unit whose saved word is a unit id: empty", 60002, 60003, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

// Uses EXPECT rather than ASSERT, so one run shows every field that differs. The trace adds the
// row's text to each failure, which would otherwise name only the field.
void ExpectCell(const TCellInfoRec& got, const TCellInfoRec& want, const char* why) {
    SCOPED_TRACE(why);
    EXPECT_EQ(got.ObjCode, want.ObjCode);
    EXPECT_EQ(got.Shade, want.Shade);
    EXPECT_EQ(got.TerrainPicture, want.TerrainPicture);
    EXPECT_EQ(got.MarkCode, want.MarkCode);
    EXPECT_EQ(got.StationKind, want.StationKind);
    EXPECT_EQ(got.Reach, want.Reach);
    EXPECT_EQ(got.Overlays, want.Overlays);
    EXPECT_EQ(got.Blocked, want.Blocked);
    EXPECT_EQ(got.DarkTerrain, want.DarkTerrain);
    EXPECT_EQ(got.GreyTerrain, want.GreyTerrain);
}

TEST_F(MapTest, DecodesMapWordsAndLooksThroughUnits) {
    for (const DecodeCase& c : kDecodeCases) {
        GM(7, 9) = c.word;
        // The saved word goes in only when the word is an id in 60001..60400, because it is also
        // the index into OBJ. A second cell such as 60301 gets the word in its own record, not in
        // that of 60201. Rows with 60000 or 65535 leave OBJ alone and must decode as empty.
        if (c.word >= 60001 && c.word <= 60400) OBJ[c.word].POZADINA = c.underUnit;
        GCellInfo.ObjCode = 999;  // a stale decoding must not survive
        DecodeMapCell(7, 9);
        ExpectCell(GCellInfo, c.want, c.why);
    }
}

TEST_F(MapTest, DecodesOverlaySlots) {
    // The word holds two slots of two digits: 1857 is 18 for slot 1 and 57 for slot 2. In 18 the
    // tens digit 1 is the picture set and the 8 is shape 4, not hidden. In 57 the tens digit 5
    // marks the computer with picture set 0, and the 7 is shape 3, not hidden.
    GpM(3, 4) = 1857;
    DecodeOverlayCell(3, 4);
    EXPECT_EQ(GOverlayInfo[1].Code, 18);
    EXPECT_EQ(GOverlayInfo[1].PicSet, 1);
    EXPECT_EQ(GOverlayInfo[1].Shape, 4);
    EXPECT_EQ(GOverlayInfo[1].Hidden, 0);
    EXPECT_EQ(GOverlayInfo[1].Computer, 0);
    EXPECT_EQ(GOverlayInfo[2].Code, 57);
    EXPECT_EQ(GOverlayInfo[2].PicSet, 0);
    EXPECT_EQ(GOverlayInfo[2].Shape, 3);
    EXPECT_EQ(GOverlayInfo[2].Hidden, 0);
    EXPECT_EQ(GOverlayInfo[2].Computer, 1);

    // One slot in use: the empty one decodes as a hidden nothing, the other as written.
    GpM(3, 4) = 34;
    DecodeOverlayCell(3, 4);
    EXPECT_EQ(GOverlayInfo[1].Code, 0);
    EXPECT_EQ(GOverlayInfo[1].Hidden, 1);
    EXPECT_EQ(GOverlayInfo[1].Shape, 0);
    // Slot 2 is 34: picture set 3 from the tens digit, and a units digit of 4, which stands for
    // shape 4 with the hidden flag set, whereas the 8 above gave the same shape shown.
    EXPECT_EQ(GOverlayInfo[2].PicSet, 3);
    EXPECT_EQ(GOverlayInfo[2].Shape, 4);
    EXPECT_EQ(GOverlayInfo[2].Hidden, 1);
    EXPECT_EQ(GOverlayInfo[2].Computer, 0);

    // An empty word clears both slots entirely, the hidden flag included.
    GpM(3, 4) = 0;
    DecodeOverlayCell(3, 4);
    // Code 0 alone does not settle the hidden flag: it is 1 for an empty slot beside a used one,
    // but 0 here where the whole word is 0.
    for (int slot = 1; slot <= 2; ++slot) {
        EXPECT_EQ(GOverlayInfo[slot].Code, 0);
        EXPECT_EQ(GOverlayInfo[slot].PicSet, 0);
        EXPECT_EQ(GOverlayInfo[slot].Shape, 0);
        EXPECT_EQ(GOverlayInfo[slot].Computer, 0);
        EXPECT_EQ(GOverlayInfo[slot].Hidden, 0);
    }
}

struct GridCount {
    int lineV = 0;
    int lineH = 0;
    int cross = 0;
    int other = 0;  // any other non-zero word anywhere in the layers
};

// Scans all 100 x 100 fields rather than only the current map, so leftovers beyond its edges are
// counted in other. The words must match exactly: a grid word with any extra shade or overlay
// digit also lands in other.
GridCount CountGrid() {
    GridCount n;
    for (int x = 1; x <= 100; ++x) {
        for (int y = 1; y <= 100; ++y) {
            if (GpM(x, y) != 0) ++n.other;
            switch (GM(x, y)) {
                case 0:
                    break;
                case 4100:
                    ++n.lineV;
                    break;
                case 4200:
                    ++n.lineH;
                    break;
                case 4300:
                    ++n.cross;
                    break;
                default:
                    ++n.other;
            }
        }
    }
    return n;
}

TEST_F(MapTest, SectorGridOnLargeAndSmallMaps) {
    struct Case {
        int width;
        int height;
        int linesV;  // grid columns
        int linesH;  // grid rows
    };
    // The expected line counts are the map's size divided by 8, rounded down: 30 x 17 gives 3
    // columns and 2 rows. That makes 6 crossings, 3 * (17 - 2) = 45 vertical fields and 2 * (30 -
    // 3) = 54 horizontal ones.
    for (Case c : {Case{96, 96, 12, 12}, Case{20, 20, 2, 2}, Case{30, 17, 3, 2}}) {
        // Leftovers everywhere, on and off the new map, in both layers.
        GM.Fill(55500);
        GpM.Fill(1857);
        // The view starts away from 0, so the zeros expected below can only come from
        // InitMapSectorGrid.
        GViewX = 5;
        GViewY = 7;
        GMapWidth = c.width;
        GMapHeight = c.height;
        InitMapSectorGrid();
        GridCount n = CountGrid();
        int linesV = c.linesV;
        int linesH = c.linesH;
        SCOPED_TRACE(c.width);
        EXPECT_EQ(n.cross, linesV * linesH);
        // A crossing has its own word in place of either line's, so each column loses one field
        // for every row that cuts it.
        EXPECT_EQ(n.lineV, linesV * (c.height - linesH));
        EXPECT_EQ(n.lineH, linesH * (c.width - linesV));
        EXPECT_EQ(n.other, 0);
        EXPECT_EQ(GViewX, 0);
        EXPECT_EQ(GViewY, 0);
    }
    // The grid's first lines are column 8 and row 8.
    EXPECT_EQ(GM(8, 1), 4100);
    // These checks read the 30 x 17 map left by the last case.
    EXPECT_EQ(GM(1, 8), 4200);
    EXPECT_EQ(GM(8, 8), 4300);
    EXPECT_EQ(GM(7, 7), 0);
}

TEST_F(MapTest, StationLabels) {
    struct Case {
        const char* why;
        int region;
        int station;
        std::uint8_t cls;
        int labels;  // name labels on the map
        int x;
        int y;
        std::string want;
    };
    // The rows cover both ways to a label: the region's name for that station number, or the
    // coordinates "X-Y" when there is no name to use. With 3 labels on the map, station 4 at (12,
    // 40) becomes "Station 12-40" although region 1 has names. The class adds "Major" in front
    // either way.
    const Case cases[] = {
        {"named region, ordinary", 1, 3, scOrdinary, 10, 5, 5, "Station Charlie"},
        {"name and suffix pair", 8, 2, scOrdinary, 10, 5, 5, "Station New Miami"},
        {"empty suffix leaves a blank", 5, 1, scMajor, 10, 5, 5, "Major Station Alabama "},
        {"beyond the labels on the map", 1, 4, scOrdinary, 3, 12, 40, "Station 12-40"},
        {"empty pair", 9, 5, scMajor, 10, 7, 93, "Major Station 7-93"},
        {"split name", 14, 10, scOrdinary, 10, 1, 1, "Station Tarvek- grad"},
        {"no names past ten", 1, 11, scOrdinary, 20, 30, 2, "Station 30-2"},
        {"empty region", 16, 1, scOrdinary, 10, 4, 4, "Station 4-4"},
        {"region outside the table", 18, 1, scOrdinary, 10, 4, 4, "Station 4-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GScenario.Region = static_cast<std::uint8_t>(c.region);
        GStationNameCount = static_cast<std::uint8_t>(c.labels);
        // The count covers every station number in the rows, so a row falls back to coordinates
        // because of its region, number or label count and not because the station is absent.
        GStations.Count = 25;
        GStations.Station[c.station].X = static_cast<std::uint8_t>(c.x);
        GStations.Station[c.station].Y = static_cast<std::uint8_t>(c.y);
        GStations.Station[c.station].Class = c.cls;
        EXPECT_EQ(GetStationLabel(c.station), c.want);
    }
    // Outside 1..25 the label reads no station record.
    EXPECT_EQ(GetStationLabel(0), "Station 0-0");
    EXPECT_EQ(GetStationLabel(26), "Station 0-0");
}

// Only the region is set here; no station record is filled in. Numbers run from 1 to 10: 10 still
// has a pair in region 13, while 0 and 11 give empty strings, and so does region 0.
TEST_F(MapTest, StationNamePairs) {
    GScenario.Region = 8;
    TStationNameRec pair = GetStationNamePair(4);
    EXPECT_EQ(pair.Name, "Blue");
    EXPECT_EQ(pair.Suffix, "Texax");
    GScenario.Region = 13;
    EXPECT_EQ(GetStationNamePair(10).Name, "Parma");
    EXPECT_EQ(GetStationNamePair(10).Suffix, "Station");
    EXPECT_EQ(GetStationNamePair(11).Name, "");
    EXPECT_EQ(GetStationNamePair(0).Name, "");
    GScenario.Region = 0;
    EXPECT_EQ(GetStationNamePair(1).Name, "");
}

}  // namespace
