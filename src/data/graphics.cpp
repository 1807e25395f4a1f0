/*
 * Loads the game's pictures from the BMP folder under GBaseDir, cuts sheets into image lists, and
 * draws nation flags. Two tables pair file names with the globals they fill, and LoadGameBitmaps
 * walks both, so GBaseDir must be set before it runs. The terrain and background tile lists stand
 * outside the tables: LoadTerrainTiles fills the first from a numbered sheet, and
 * ResetBackgroundTileList copies the second from GBackgroundSheet, which therefore has to be
 * loaded earlier.
 */
#include "data/graphics.h"

#include "data/game_state.h"

ImageList GBackgroundSheet;
ImageList GMapSymbolImages;
ImageList GCornerImages;
ImageList GFlagImages;
ImageList GInsigniaImages;
ImageList GInsigniaMovedImages;
ImageList GEnemyInsigniaImages;
ImageList GPlayerUnitImages;
ImageList GComputerUnitImages;
ImageList GTerrainOverlayImages;
ImageList GExplosionImages;
ImageList GSmallFlagImages;
ImageList GAttackIcons;
ImageList GTechIcons;
ImageList GBackgroundTiles;
ImageList GTerrainTiles;

Bitmap GRadarCellImage2;
Bitmap GRadarCellImage;
Bitmap GAntiStealthBadge;

Bitmap GMapBuffer;
Bitmap GCellBitmap;

namespace {

constexpr int kViewCells = 14;  // the tactical view's width and height in cells

// The frames of a sheet, added to its list row by row, left to right. Each frame goes through
// a scratch bitmap of the frame size, as the sheet is cut.
void CutSheet(const TSheetLayout& layout) {
    Bitmap sheet;
    sheet.LoadFromFile(GamePicturePath(layout.file));
    Bitmap frame(layout.frameWidth, layout.frameHeight);
    const Rect whole{0, 0, layout.frameWidth, layout.frameHeight};
    frame.canvas().brush = Brush{colors::kWhite, BrushStyle::Solid};
    // Frames on a sheet lie one pixel apart, hence the extra 1. With frames 42 wide, column 2
    // starts at 86 and ends before 128.
    const int pitchX = layout.frameWidth + 1;
    const int pitchY = layout.frameHeight + 1;
    for (int r = 0; r < layout.rows; ++r)
        for (int k = 0; k < layout.columns; ++k) {
            const Rect source{k * pitchX, r * pitchY, k * pitchX + layout.frameWidth,
                              r * pitchY + layout.frameHeight};
            // A sheet cut short leaves white (transparent in a masked list), never the
            // frame before.
            frame.canvas().FillRect(whole);
            frame.canvas().CopyRect(whole, sheet, source);
            // Frames are appended, so a list may grow from several sheets; emptying it first is
            // the caller's task.
            layout.list->Add(frame);
        }
}

void MakeList(ImageList& list, int width, int height, bool masked) {
    list.SetSize(width, height);  // drops every picture
    list.SetMasked(masked);
    list.Clear();
}

}  // namespace

const std::vector<TSheetLayout>& GameSheetLayouts() {
    // Row order matters where a list occurs more than once. The player's unit list takes 128
    // frames from its first sheet, so the second starts at index 128 and the third at 264, for 440
    // in all; the computer's list has the same layout, so both sides can share sprite indices.
    static const std::vector<TSheetLayout> layouts = {
        {"ssMR_POZ.BMP", 42, 42, 16, 1, true, &GBackgroundSheet},
        {"MR_SIM.BMP", 42, 42, 21, 1, true, &GMapSymbolImages},
        {"MR_COSAK.BMP", 42, 42, 4, 4, true, &GCornerImages},
        {"ZASTAVE.BMP", 50, 35, 11, 1, false, &GFlagImages},
        {"ssMR_OZN.BMP", 14, 8, 3, 22, false, &GInsigniaImages},
        {"ssMR_OZN2.BMP", 14, 8, 3, 22, false, &GInsigniaMovedImages},
        {"ssMR_OZNpc.BMP", 14, 8, 3, 22, false, &GEnemyInsigniaImages},
        {"ssMR_OBJ.BMP", 42, 42, 8, 16, true, &GPlayerUnitImages},
        {"ssMR_OBJ2.BMP", 42, 42, 8, 17, true, &GPlayerUnitImages},
        {"ssMR_OBJ3.BMP", 42, 42, 8, 22, true, &GPlayerUnitImages},
        {"ssMR_OBJpc.BMP", 42, 42, 8, 16, true, &GComputerUnitImages},
        {"ssMR_OBJ2pc.BMP", 42, 42, 8, 17, true, &GComputerUnitImages},
        {"ssMR_OBJ3pc.BMP", 42, 42, 8, 22, true, &GComputerUnitImages},
        {"MR_SARA.BMP", 42, 42, 3, 1, true, &GTerrainOverlayImages},
        {"MR_BUM.BMP", 42, 42, 5, 3, true, &GExplosionImages},
        {"MR_MZAS.BMP", 17, 12, 12, 1, false, &GSmallFlagImages},
        {"MR_STETA.BMP", 17, 17, 4, 1, false, &GAttackIcons},
        {"ssMR_TECH.BMP", 13, 15, 5, 1, false, &GTechIcons},
    };
    return layouts;
}

const std::vector<TSingleBitmap>& GameSingleBitmaps() {
    static const std::vector<TSingleBitmap> bitmaps = {
        {"ssBRUSH2.BMP", &GRadarCellImage2},
        {"ssBRUSH1.BMP", &GRadarCellImage},
        {"AntiStealth.BMP", &GAntiStealthBadge},
    };
    return bitmaps;
}

TSheetLayout TerrainSheetLayout(std::uint8_t n) {
    // The name must outlive the layout: one string per terrain set number.
    static std::string names[256];
    std::string& name = names[n];
    // Built on first use and left unchanged afterwards, so pointers in earlier layouts stay valid.
    // Number 3 gives ssMR_ZEM3.BMP; the 256 entries cover the whole range of n.
    if (name.empty()) name = "ssMR_ZEM" + std::to_string(n) + ".BMP";
    return {name.c_str(), CellSize, CellSize, 10, 25, true, &GTerrainTiles};
}

std::string GamePicturePath(const std::string& file) {
    return GBaseDir + "\\BMP\\" + file;
}

void LoadGameBitmaps(const std::function<void()>& advance) {
    for (const TSingleBitmap& single : GameSingleBitmaps())
        single.bitmap->LoadFromFile(GamePicturePath(single.file));

    // All lists are emptied before the first sheet is cut. Doing both in one loop would drop the
    // first two unit sheets of each side when the third row prepares the same list again.
    for (const TSheetLayout& layout : GameSheetLayouts())
        MakeList(*layout.list, layout.frameWidth, layout.frameHeight, layout.masked);
    // These two lists only get their size and masking here and stay empty until their own
    // functions fill them.
    MakeList(GBackgroundTiles, CellSize, CellSize, false);
    MakeList(GTerrainTiles, CellSize, CellSize, true);

    // 18 sheets and 16 steps of the progress bar: the first two unit sheets of each side
    // share one step.
    for (const TSheetLayout& layout : GameSheetLayouts()) {
        CutSheet(layout);
        // The copy into a string makes the comparisons below work on the text and not on pointers.
        const std::string file = layout.file;
        if (file == "ssMR_OBJ.BMP" || file == "ssMR_OBJpc.BMP") continue;
        // The callback may be left empty; calling an empty std::function would throw.
        if (advance) advance();
    }
}

void LoadTerrainTiles(std::uint8_t n) {
    // CutSheet appends, so without this a second terrain set would start at frame 250, behind the
    // 10 x 25 tiles of the first.
    MakeList(GTerrainTiles, CellSize, CellSize, true);
    CutSheet(TerrainSheetLayout(n));
}

// GBackgroundSheet is only read, so this can be called again to bring the tile list back to the
// plain 16 frames, whatever was added or changed since.
void ResetBackgroundTileList() {
    MakeList(GBackgroundTiles, CellSize, CellSize, false);
    // Before the sheet is loaded there is nothing to copy, and every draw draws nothing.
    for (int i = 0; i < 16 && i < GBackgroundSheet.Count(); ++i)
        GBackgroundTiles.Add(GBackgroundSheet.Frame(i));
}

void CreateMapBackBuffers() {
    // The buffer is replaced by a new bitmap, so the earlier view is lost and has to be drawn
    // again.
    GMapBuffer = Bitmap(CellSize * kViewCells, CellSize * kViewCells);
    GCellBitmap = Bitmap(CellSize, CellSize);
    // The colour is set after the assignment because the new bitmap brings its own canvas and
    // brush.
    GCellBitmap.canvas().brush.color = colors::kRed;
}

// The large flag sheet has 11 frames, for nations 1..11. Nation 12 uses frame 11 of the small
// flags, stretched from 17 x 12 to 50 x 35, and other numbers draw nothing.
void DrawNationFlag(Canvas& canvas, int x, int y, int nation) {
    if (nation >= 1 && nation <= 11) {
        GFlagImages.Draw(canvas, x, y, nation - 1);
        return;
    }
    if (nation != 12) return;
    QImage small = GSmallFlagImages.Frame(nation - 1);
    // Without a small flag picture the canvas stays as it was.
    if (small.isNull()) return;
    Bitmap flag;
    flag.Assign(small);
    // The target size comes from the large flag list, so this flag fills the same area as the
    // others; the list must have been sized by LoadGameBitmaps.
    canvas.StretchDraw(Rect{x, y, x + GFlagImages.Width(), y + GFlagImages.Height()}, flag);
}
