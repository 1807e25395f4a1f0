/*
 * Tests how picture sheets are cut into frames, loaded into the global image lists and drawn. The
 * first part writes artificial sheets into a scratch folder, points GBaseDir at it and runs the
 * normal loading functions; since a pixel's colour encodes its place in the sheet, decoding a
 * frame's corner shows where it was cut. The last test loads the generated game folder instead,
 * checks that the frames the unit types use are painted, and saves contact sheets to the build
 * folder for viewing. In both parts GBaseDir and the unit type table must be set before loading.
 */
#include "data/graphics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

#include "data/game_state.h"
#include "data/unit_types.h"
#include "platform/io_error.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Synthetic sheets: every pixel carries its own position in the sheet and the sheet's number
// (modulo 8),
// so a frame read back tells exactly where it was cut from. Pixel (5, 5) of every frame is pure
// white, to tell masked drawing from opaque drawing.
QRgb PositionColour(int x, int y, int sheet) {
    // Red and green hold the low eight bits of x and y. Blue holds the rest: bits 0-1 for x, 2-4
    // for y, 5-7 for the sheet. Position (301, 645) of sheet 2 gives red 45, green 133 and blue 1
    // + 8 + 64 = 73. Sheets must stay below 1024 pixels wide and 2048 high, or the parts of blue
    // would overlap.
    return qRgb(x & 0xFF, y & 0xFF, (x >> 8) | ((y >> 8) << 2) | ((sheet % 8) << 5));
}

// A decoded pixel position. The sheet is known only modulo 8, so sheets 0 and 8 look alike; -1 in
// all three stands for a frame that does not exist.
struct Origin {
    int x, y, sheet;
    bool operator==(const Origin&) const = default;
};

// Reverses PositionColour. Blue 73 splits into 73 & 3 = 1, (73 >> 2) & 7 = 2 and 73 >> 5 = 2,
// which restores x = 256 + 45, y = 512 + 133 and sheet 2. It works only on unblended pixels, and
// not on the white marker.
Origin Decode(QRgb c) {
    int b = qBlue(c);
    return {qRed(c) | ((b & 3) << 8), qGreen(c) | (((b >> 2) & 7) << 8), b >> 5};
}

// Lets a failed comparison print a readable position instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Origin& o) {
    return out << "(" << o.x << ", " << o.y << ") of sheet " << o.sheet;
}

void WriteSheet(const fs::path& dir, const std::string& file, int frameWidth, int frameHeight,
                int columns, int rows, int sheet) {
    // Frames lie one pixel apart, and the gap also follows the last column and row: 10 x 25 frames
    // of 42 x 42 make a sheet of 430 x 1075.
    QImage image(columns * (frameWidth + 1), rows * (frameHeight + 1), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, PositionColour(x, y, sheet));
    // The markers go in after the position colours, which would otherwise overwrite them. Frames
    // have to be at least 6 x 6 to contain one.
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k)
            image.setPixel(k * (frameWidth + 1) + 5, r * (frameHeight + 1) + 5,
                           qRgb(255, 255, 255));
    ASSERT_TRUE(image.save(QString::fromStdString((dir / file).string()), "BMP")) << file;
}

// A game folder of synthetic sheets, the names in other cases than the game writes them.
class SyntheticPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "bmp");
        int sheet = 0;
        // The sheet number is the layout's place in GameSheetLayouts; SheetNumber counts the same
        // way, so the two must stay in step.
        for (const TSheetLayout& layout : GameSheetLayouts())
            WriteSheet(dir_ / "bmp", Lower(layout.file), layout.frameWidth, layout.frameHeight,
                       layout.columns, layout.rows, sheet++);
        // Terrain sheets carry their set number 1..3 instead of a place in the layout table, so a
        // decoded sheet tells which set was loaded.
        for (int n = 1; n <= 3; ++n)
            WriteSheet(dir_ / "bmp", "ssmr_zem" + std::to_string(n) + ".bmp", 42, 42, 10, 25, n);
        for (const TSingleBitmap& single : GameSingleBitmaps())
            WriteSheet(dir_ / "bmp", single.file, 7, 7, 1, 1, 0);
        GBaseDir = dir_.string();
        InitUnitTypeTable();
    }

    static std::string Lower(std::string s) {
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // detour through unsigned char.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    // Compares the spelling exactly. For an unknown name it gives -1, which no decoded pixel can
    // yield, so a mistyped name in a case fails.
    static int SheetNumber(const char* file) {
        int n = 0;
        for (const TSheetLayout& layout : GameSheetLayouts()) {
            if (std::string(layout.file) == file) return n % 8;
            ++n;
        }
        return -1;
    }
    // Where a frame's top-left pixel came from.
    static Origin FrameOrigin(const ImageList& list, int index) {
        // Pixel (0, 0) is used because it never carries the white marker. A missing frame becomes
        // an origin that matches no real one.
        QImage frame = list.Frame(index);
        if (frame.isNull()) return {-1, -1, -1};
        return Decode(frame.pixel(0, 0));
    }

    // Must be declared before dir_, whose initialiser calls it; members are initialised in
    // declaration order.
    ScratchFolder scratch_;
    fs::path dir_ = scratch_.Root();
};

// The expected origin is the frame's column and row in its own sheet times the pitch. Insignia are
// 14 x 8 in three columns, so index 62 is row 20, column 2, at (2 * 15, 20 * 9) = (30, 180). The
// unit lists join three sheets that start at rows 0, 16 and 33 of eight frames: index 403 is row
// 50, column 3, hence row 17 of the third sheet, at (129, 731).
TEST_F(SyntheticPictures, FramesAreCutOnThePitchRowByRow) {
    int advances = 0;
    LoadGameBitmaps([&] { ++advances; });
    EXPECT_EQ(advances, 16);

    struct Case {
        const ImageList* list;
        const char* file;
        int count;
        int index;
        Origin from;  // sheet position of the frame's top-left pixel (sheet filled in below)
        const char* why;
    };
    const Case cases[] = {
        {&GInsigniaImages,
         "ssMR_OZN.BMP",
         66,
         62,
         {30, 180, 0},
         "insignia 62 (type 109) is row 20, column 2"},
        {&GEnemyInsigniaImages, "ssMR_OZNpc.BMP", 66, 65, {30, 189, 0}, "last insignia"},
        {&GInsigniaMovedImages, "ssMR_OZN2.BMP", 66, 3, {0, 9, 0}, "three to a row"},
        {&GPlayerUnitImages,
         "ssMR_OBJ3.BMP",
         440,
         403,
         {129, 731, 0},
         "type 56 (row 50) south-west: row 17 of the third sheet, column 3"},
        {&GPlayerUnitImages, "ssMR_OBJ.BMP", 440, 127, {301, 645, 0}, "end of the first sheet"},
        {&GPlayerUnitImages, "ssMR_OBJ2.BMP", 440, 128, {0, 0, 0}, "second sheet starts row 16"},
        {&GComputerUnitImages, "ssMR_OBJ3pc.BMP", 440, 264, {0, 0, 0}, "third sheet: row 33"},
        {&GComputerUnitImages, "ssMR_OBJ2pc.BMP", 440, 263, {301, 688, 0}, "row 32"},
        {&GCornerImages, "MR_COSAK.BMP", 16, 9, {43, 86, 0}, "set 2, shape 2"},
        {&GMapSymbolImages, "MR_SIM.BMP", 21, 20, {860, 0, 0}, "the anti-stealth mark"},
        {&GExplosionImages, "MR_BUM.BMP", 15, 5, {0, 43, 0}, "destruction starts row 1"},
        {&GFlagImages, "ZASTAVE.BMP", 11, 10, {510, 0, 0}, "nation 11"},
        {&GSmallFlagImages, "MR_MZAS.BMP", 12, 11, {198, 0, 0}, "nation 12"},
        {&GAttackIcons, "MR_STETA.BMP", 4, 3, {54, 0, 0}, "artillery hits"},
        {&GTechIcons, "ssMR_TECH.BMP", 5, 4, {56, 0, 0}, "energy"},
        {&GTerrainOverlayImages, "MR_SARA.BMP", 3, 2, {86, 0, 0}, "strategic overlay"},
        {&GBackgroundSheet, "ssMR_POZ.BMP", 16, 15, {645, 0, 0}, "last background"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.list->Count(), c.count);
        Origin expected = c.from;
        // The table leaves the sheet at 0, as its number depends on the layout order and is looked
        // up at run time.
        expected.sheet = SheetNumber(c.file);
        EXPECT_EQ(FrameOrigin(*c.list, c.index), expected);
    }
    // Ties the indexes chosen above to the type table, so a changed sprite row or insignia shows
    // up here.
    EXPECT_EQ(GUnitTypes[56].SpriteRow * 8 + 3, 403);
    EXPECT_EQ(GUnitTypes[109].Insignia, 62);
    // A frame holds exactly its rectangle: its bottom-right pixel, not the gap.
    QImage insignia = GInsigniaImages.Frame(62);
    ASSERT_EQ(insignia.size(), QSize(14, 8));
    // 30 + 13 and 180 + 7; one pixel further would be the gap. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ(Decode(insignia.pixel(13, 7)), (Origin{43, 187, SheetNumber("ssMR_OZN.BMP")}));
    // Made empty, filled later.
    EXPECT_EQ(GBackgroundTiles.Count(), 0);
    EXPECT_EQ(GTerrainTiles.Count(), 0);
    EXPECT_FALSE(GRadarCellImage.Empty());
    EXPECT_FALSE(GAntiStealthBadge.Empty());
}

TEST_F(SyntheticPictures, TerrainSetLoadsItsOwnSheet) {
    LoadTerrainTiles(3);
    ASSERT_EQ(GTerrainTiles.Count(), 250);
    EXPECT_TRUE(GTerrainTiles.Masked());
    // picture 59 is row 5, column 9
    EXPECT_EQ(FrameOrigin(GTerrainTiles, 59), (Origin{387, 215, 3}));
    EXPECT_EQ(FrameOrigin(GTerrainTiles, 249), (Origin{387, 1032, 3}));
    LoadTerrainTiles(1);  // refilled, not appended
    // Appending would give 500 frames, and an unchanged list would still decode to set 3 below.
    ASSERT_EQ(GTerrainTiles.Count(), 250);
    EXPECT_EQ(FrameOrigin(GTerrainTiles, 59), (Origin{387, 215, 1}));

    // There is no sheet for set 7. The list is empty after the failure, so a caller cannot count
    // on the former terrain still being there.
    EXPECT_THROW(LoadTerrainTiles(7), IoError);
    EXPECT_EQ(GTerrainTiles.Count(), 0);
}

// Every frame has a white pixel at (5, 5). Over navy, a masked list leaves navy there while an
// opaque one paints white. The check at (0, 0) makes sure that the frame was drawn at all, since a
// draw that did nothing would look masked too.
TEST_F(SyntheticPictures, MaskedListsLeaveWhiteOutOpaqueOnesDrawIt) {
    LoadGameBitmaps();
    // The background sheet must already be loaded at this point, because the opaque list is made
    // from its frames.
    ResetBackgroundTileList();
    CreateMapBackBuffers();
    struct Case {
        const ImageList* list;
        int index;
        bool masked;
    };
    const Case cases[] = {
        {&GPlayerUnitImages, 403, true}, {&GMapSymbolImages, 0, true},
        {&GTerrainTiles, 0, true},       {&GFlagImages, 0, false},
        {&GInsigniaImages, 62, false},   {&GBackgroundTiles, 7, false},
    };
    // Has to come before the loop: LoadGameBitmaps leaves the terrain list empty, and an empty
    // list draws nothing.
    LoadTerrainTiles(2);
    for (const Case& c : cases) {
        Bitmap target(42, 42);
        target.canvas().brush = Brush{colors::kNavy, BrushStyle::Solid};
        target.canvas().FillRect(Rect{0, 0, 42, 42});
        c.list->Draw(target.canvas(), 0, 0, c.index);
        EXPECT_EQ(target.Pixel(5, 5), c.masked ? colors::kNavy : colors::kWhite) << c.index;
        EXPECT_NE(target.Pixel(0, 0), colors::kNavy) << c.index;
    }
    // The battle map's background list is an opaque copy of the masked sheet.
    EXPECT_TRUE(GBackgroundSheet.Masked());
    EXPECT_FALSE(GBackgroundTiles.Masked());
    ASSERT_EQ(GBackgroundTiles.Count(), 16);
    EXPECT_EQ(GBackgroundTiles.Frame(9), GBackgroundSheet.Frame(9));

    // 588 is 14 fields of 42 pixels.
    EXPECT_EQ(GMapBuffer.Width(), 588);
    EXPECT_EQ(GMapBuffer.Height(), 588);
    EXPECT_EQ(GCellBitmap.Width(), 42);
    EXPECT_EQ(GCellBitmap.canvas().brush.color, colors::kRed);
}

// The large flag list has 11 frames, so nation 12 has none there and its small flag is used. Drawn
// at (5, 3), the 50 x 35 box covers x 5..54 and y 3..37. Its corners must show the small flag's
// first pixel and its last, (198 + 16, 0 + 11) = (214, 11), while x 55 and y 38 stay navy.
TEST_F(SyntheticPictures, NationTwelveStretchesItsSmallFlagIntoTheLargeBox) {
    LoadGameBitmaps();
    Bitmap target(60, 40);
    target.canvas().brush = Brush{colors::kNavy, BrushStyle::Solid};
    target.canvas().FillRect(Rect{0, 0, 60, 40});
    DrawNationFlag(target.canvas(), 5, 3, 12);
    int small = SheetNumber("MR_MZAS.BMP");
    // the small flag of nation 12 is frame 11 at (198, 0), 17 x 12, stretched to 50 x 35
    EXPECT_EQ(Decode(target.Pixel(5, 3).rgb()), (Origin{198, 0, small}));
    EXPECT_EQ(Decode(target.Pixel(54, 37).rgb()), (Origin{214, 11, small}));
    EXPECT_EQ(target.Pixel(55, 3), colors::kNavy);
    EXPECT_EQ(target.Pixel(5, 38), colors::kNavy);

    DrawNationFlag(target.canvas(), 0, 0, 11);  // a large flag of its own
    EXPECT_EQ(Decode(target.Pixel(0, 0).rgb()), (Origin{510, 0, SheetNumber("ZASTAVE.BMP")}));
    Bitmap untouched(60, 40);
    QImage before = untouched.image();
    // Numbers just outside 1..12 must leave the canvas as it was.
    for (int nation : {0, 13}) DrawNationFlag(untouched.canvas(), 0, 0, nation);
    EXPECT_EQ(untouched.image(), before);
}

TEST_F(SyntheticPictures, MissingSheetStopsTheLoadAndKeepsWhatWasLoaded) {
    // The file is removed under the lower-case name it was written with, while the error is
    // expected to carry the game's own spelling.
    fs::remove(dir_ / "bmp" / "ssmr_obj2.bmp");
    int advances = 0;
    try {
        LoadGameBitmaps([&] { ++advances; });
        // Reached only if nothing was thrown; FAIL also leaves the test, so the counts below are
        // not checked after a complete load.
        FAIL() << "a missing sheet must raise the input/output error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("ssMR_OBJ2.BMP"), std::string::npos) << e.what();
    }
    // ssMR_POZ .. ssMR_OZNpc stepped the bar; ssMR_OBJ shares its step with ssMR_OBJ2
    EXPECT_EQ(advances, 7);
    // Lists filled before the failing sheet stay usable, and the player's units keep the 16 rows
    // of 8 from their first sheet. Later lists are empty, so after an IoError the pictures are
    // only partly there.
    EXPECT_EQ(GInsigniaImages.Count(), 66);
    EXPECT_EQ(GEnemyInsigniaImages.Count(), 66);
    EXPECT_EQ(GPlayerUnitImages.Count(), 128);  // the first sheet only
    EXPECT_EQ(GComputerUnitImages.Count(), 0);
    EXPECT_EQ(GTechIcons.Count(), 0);
    // Frames that never loaded draw nothing.
    Bitmap target(42, 42);
    QImage before = target.image();
    // Index 403 lies beyond the 128 loaded frames, and the other two lists have none; drawing must
    // tolerate both.
    GPlayerUnitImages.Draw(target.canvas(), 0, 0, 403);
    GComputerUnitImages.Draw(target.canvas(), 0, 0, 0);
    GTechIcons.Draw(target.canvas(), 0, 0, 4);
    EXPECT_EQ(target.image(), before);

    // A missing single bitmap stops the load before any list is touched.
    fs::remove(dir_ / "bmp" / "AntiStealth.BMP");
    EXPECT_THROW(LoadGameBitmaps(), IoError);
    EXPECT_EQ(GInsigniaImages.Count(), 66);
}

// ---------------------------------------------------------------------------------------------
// The generated game folder.

bool AllWhite(const QImage& frame) {
    // The mask drops the alpha byte. A frame without pixels counts as white, so the checks for
    // painted frames also fail when a frame is missing.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if ((frame.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    return true;
}

// Draws every frame of a list in rows of `columns`, through the list itself (so masked lists
// show over the background as on the map), with its caption above.
int DrawList(QPainter& out, QImage& page, int top, const std::string& caption,
             const ImageList& list, int columns, int scale, const QColor& background) {
    out.setPen(QColor(230, 230, 230));
    out.drawText(4, top + 12, QString::fromStdString(caption));
    top += 16;
    const int w = list.Width();
    const int h = list.Height();
    for (int i = 0; i < list.Count(); ++i) {
        // Each frame gets a bitmap of its own, filled with the background first, so that masked
        // pixels let it show through. Scaling happens afterwards, when the cell is copied to the
        // page.
        Bitmap cell(w, h);
        cell.canvas().brush = Brush{background, BrushStyle::Solid};
        cell.canvas().FillRect(Rect{0, 0, w, h});
        list.Draw(cell.canvas(), 0, 0, i);
        // Cells are two pixels apart after scaling. For 42 x 42 frames at scale 2 in 8 columns the
        // step is 86, so frame 9 lands in column 1, row 1, at x = 4 + 86 and y = top + 86.
        int x = 4 + (i % columns) * (w * scale + 2);
        int y = top + (i / columns) * (h * scale + 2);
        out.drawImage(QRect(x, y, w * scale, h * scale), cell.image());
    }
    (void)page;
    // Rounds up so that a partly filled last row counts: 21 frames in 11 columns take (21 + 10) /
    // 11 = 2 rows. The result is where the next list may start.
    int rows = (list.Count() + columns - 1) / columns;
    return top + rows * (h * scale + 2) + 6;
}

void SavePage(QImage& page, int usedHeight, const std::string& name) {
    // Cuts off the unused bottom of the shared page. The painter on the page must have ended
    // before this is called.
    QImage cut = page.copy(0, 0, page.width(), usedHeight);
    ASSERT_TRUE(cut.save(QString::fromStdString((fs::path(CALDERYN_BUILD_DIR) / name).string())));
}

TEST(GeneratedPictures, LoadWithoutErrorAndShowEveryFrameOnContactSheets) {
    GBaseDir = CALDERYN_GAME_DIR;
    InitUnitTypeTable();
    int advances = 0;
    ASSERT_NO_THROW(LoadGameBitmaps([&] { ++advances; }));
    EXPECT_EQ(advances, 16);
    // At least, not exactly: a list joined from several sheets holds more frames than one layout
    // describes.
    for (const TSheetLayout& layout : GameSheetLayouts())
        EXPECT_GE(layout.list->Count(), layout.Frames()) << layout.file;

    // Every picture a type uses is painted, on both sides, and the sides differ.
    for (int t = 0; t <= kLastTypeCode; ++t) {
        const TUnitTypeRec& rec = GUnitTypes[t];
        // Type codes without a name are unused gaps in the table and have no pictures to check.
        if (rec.Name.empty()) continue;
        int cells = IsTwoCellType(t) ? 2 : 1;
        // These types use one shared column for all headings, so the heading loop looks at the
        // same frame eight times.
        bool fixed = IsZazUzoreType(t) || IsRadarStationType(t);
        for (int cell = 0; cell < cells; ++cell)
            for (int h = 0; h < 8; ++h) {
                // The second cell's pictures are in the row after the first cell's: type 56 in row
                // 50, second cell, heading 3 gives 51 * 8 + 3 = 411.
                int index = (rec.SpriteRow + cell) * 8 + (fixed ? GetSharedSpriteColumn(t) : h);
                EXPECT_FALSE(AllWhite(GPlayerUnitImages.Frame(index))) << t << " " << index;
                EXPECT_NE(GPlayerUnitImages.Frame(index), GComputerUnitImages.Frame(index))
                    << t << " " << index;
            }
        EXPECT_FALSE(AllWhite(GInsigniaImages.Frame(rec.Insignia))) << t;
    }
    for (int i = 8; i < 16; ++i)  // cruisers' and battleships' corners
        EXPECT_FALSE(AllWhite(GCornerImages.Frame(i))) << i;

    const QColor space(6, 8, 20);
    // Reused for all contact sheets. The height has to hold the longest one: 440 unit frames in 55
    // rows of 86 pixels, plus caption and margin, take 4752.
    QImage page(1040, 5000, QImage::Format_RGB32);
    // Two-cell ships put together as on the map: first cell, second cell behind it and, standing
    // diagonally, the corner overlays in the two fields beside them (heading: corner fields
    // relative to the first cell and their shapes).
    {
        struct Corner {
            int dx, dy, shape;
        };
        // Only odd headings, the diagonal ones, have entries. Heading 1 points right and down, so
        // the second cell is at (-1, -1) and the corners fill (-1, 0) and (0, -1), the two fields
        // that touch both cells.
        const Corner corners[8][2] = {{}, {{-1, 0, 2}, {0, -1, 4}}, {}, {{0, -1, 3}, {1, 0, 1}},
                                      {}, {{0, 1, 2}, {1, 0, 4}},   {}, {{-1, 0, 3}, {0, 1, 1}}};
        // Step of each heading in fields, with y growing downwards. The second cell is drawn one
        // step the opposite way.
        const int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        const int dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        page.fill(QColor(40, 40, 48));
        QPainter out(&page);
        int y = 0;
        for (int side = 1; side <= 2; ++side)
            for (int t : {50, 53, 56, 58, 63, 64, 66, 70, 72, 73, 76}) {
                const TUnitTypeRec& rec = GUnitTypes[t];
                const ImageList& units = side == 1 ? GPlayerUnitImages : GComputerUnitImages;
                for (int h = 0; h < 8; ++h) {
                    // Three by three fields, because the second cell may fall on any neighbour of
                    // the middle one.
                    Bitmap block(3 * 42, 3 * 42);
                    block.canvas().brush = Brush{space, BrushStyle::Solid};
                    block.canvas().FillRect(Rect{0, 0, 126, 126});
                    const int x0 = 42, y0 = 42;  // the first cell in the middle
                    units.Draw(block.canvas(), x0, y0, rec.SpriteRow * 8 + h);
                    units.Draw(block.canvas(), x0 - 42 * dx[h], y0 - 42 * dy[h],
                               (rec.SpriteRow + 1) * 8 + h);
                    // The empty entries of straight headings have shape 0, which would select the
                    // last frame of the preceding corner set and draw it over the first cell.
                    if (h % 2 == 1)
                        for (const Corner& c : corners[h])
                            GCornerImages.Draw(block.canvas(), x0 + 42 * c.dx, y0 + 42 * c.dy,
                                               rec.CornerOverlay * 4 + c.shape - 1);
                    out.drawImage(4 + h * 128, y, block.image());
                }
                y += 128;
            }
        // Ends painting before the page is copied; the same order is kept for the other pages,
        // which refill this image.
        out.end();
        SavePage(page, y, "contact_two_cell.png");
    }
    for (int side = 1; side <= 2; ++side) {
        page.fill(QColor(40, 40, 48));
        QPainter out(&page);
        int y = DrawList(out, page, 0, side == 1 ? "GPlayerUnitImages" : "GComputerUnitImages",
                         side == 1 ? GPlayerUnitImages : GComputerUnitImages, 8, 2, space);
        out.end();
        SavePage(page, y, side == 1 ? "contact_units_player.png" : "contact_units_computer.png");
    }
    {
        page.fill(QColor(40, 40, 48));
        QPainter out(&page);
        int y = 0;
        // Magenta makes the masked white pixels of the backgrounds stand out; on the dark space
        // colour they could pass for part of the picture.
        y = DrawList(out, page, y, "GBackgroundSheet", GBackgroundSheet, 16, 1,
                     QColor(255, 0, 255));
        y = DrawList(out, page, y, "GMapSymbolImages", GMapSymbolImages, 11, 2, space);
        y = DrawList(out, page, y, "GCornerImages", GCornerImages, 8, 2, space);
        y = DrawList(out, page, y, "GTerrainOverlayImages", GTerrainOverlayImages, 3, 2, space);
        y = DrawList(out, page, y, "GExplosionImages", GExplosionImages, 5, 2, space);
        y = DrawList(out, page, y, "GFlagImages", GFlagImages, 11, 1, space);
        y = DrawList(out, page, y, "GSmallFlagImages", GSmallFlagImages, 12, 3, space);
        y = DrawList(out, page, y, "GInsigniaImages", GInsigniaImages, 22, 3, space);
        y = DrawList(out, page, y, "GInsigniaMovedImages", GInsigniaMovedImages, 22, 3, space);
        y = DrawList(out, page, y, "GEnemyInsigniaImages", GEnemyInsigniaImages, 22, 3, space);
        y = DrawList(out, page, y, "GAttackIcons", GAttackIcons, 4, 3, space);
        y = DrawList(out, page, y, "GTechIcons", GTechIcons, 5, 3, space);
        out.setPen(QColor(230, 230, 230));
        out.drawText(4, y + 12, "GRadarCellImage, GRadarCellImage2, GAntiStealthBadge");
        // These three are single bitmaps, not lists, so they are placed by hand below the last
        // list. The lowest ends at y + 42, which the page height of y + 48 includes.
        out.drawImage(QRect(4, y + 18, 21, 21), GRadarCellImage.image());
        out.drawImage(QRect(30, y + 18, 21, 21), GRadarCellImage2.image());
        out.drawImage(QRect(60, y + 18, 51 * 3, 24), GAntiStealthBadge.image());
        out.end();
        SavePage(page, y + 48, "contact_symbols.png");
    }
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NO_THROW(LoadTerrainTiles(static_cast<std::uint8_t>(n))) << n;
        EXPECT_EQ(GTerrainTiles.Count(), 250);
        page.fill(QColor(40, 40, 48));
        QPainter out(&page);
        // Ten columns, as in the sheet itself, so a picture's number can be read off its place:
        // picture 59 is in row 5, column 9, counting from 0.
        int y = DrawList(out, page, 0, "GTerrainTiles, set " + std::to_string(n), GTerrainTiles, 10,
                         2, space);
        out.end();
        SavePage(page, y, "contact_terrain_" + std::to_string(n) + ".png");
    }
}

}  // namespace
