// The pictures of the battle map, the panels and the reports: image lists cut from the bitmap
// sheets in the folder BMP of the game folder, three single bitmaps and the map's back buffers.
// Everything is created once and lives until the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/picture.h"

inline constexpr int CellSize = 42;

// How one sheet is cut: frames of `frameWidth` x `frameHeight` on a pitch of the frame size plus
// 1 pixel, `rows` rows of `columns` frames, added row by row, left to right.
struct TSheetLayout {
    const char* file;  // name in BMP, as the game writes it
    int frameWidth;
    int frameHeight;
    int columns;
    int rows;
    bool masked;
    ImageList* list;  // the list the sheet fills (several sheets may fill one list)

    int Frames() const { return columns * rows; }
    // The least sheet size that holds every frame (the gap after the last column and row may
    // be missing).
    int MinWidth() const { return columns * (frameWidth + 1) - 1; }
    int MinHeight() const { return rows * (frameHeight + 1) - 1; }
};

// The single bitmaps, by file.
struct TSingleBitmap {
    const char* file;
    Bitmap* bitmap;
};

// Image lists filled by LoadGameBitmaps.
extern ImageList GBackgroundSheet;       // 42 x 42, masked: source of GBackgroundTiles
extern ImageList GMapSymbolImages;       // 42 x 42, masked: stations, grid, last-seen, radar marks
extern ImageList GCornerImages;          // 42 x 42, masked: picture set x 4 + shape - 1
extern ImageList GFlagImages;            // 50 x 35: nations 1..11, index nation - 1
extern ImageList GInsigniaImages;        // 14 x 8: player ships not yet moved this turn
extern ImageList GInsigniaMovedImages;   // 14 x 8: player ships that moved this turn
extern ImageList GEnemyInsigniaImages;   // 14 x 8: computer ships and map objects
extern ImageList GPlayerUnitImages;      // 42 x 42, masked: SpriteRow x 8 + column, side 1
extern ImageList GComputerUnitImages;    // 42 x 42, masked: the same for side 2
extern ImageList GTerrainOverlayImages;  // 42 x 42, masked: 0 tactical, 1 and 2 strategic
extern ImageList GExplosionImages;       // 42 x 42, masked: 0..4 a hit, 5..9 a destruction
extern ImageList GSmallFlagImages;       // 17 x 12: nations 1..12, index nation - 1
extern ImageList GAttackIcons;           // 17 x 17: attack kinds a unit suffered
extern ImageList GTechIcons;             // 13 x 15: technology kinds 1..5, index kind - 1
// Made empty by LoadGameBitmaps and filled later.
extern ImageList GBackgroundTiles;  // 42 x 42, opaque: copy of GBackgroundSheet (battle map)
extern ImageList GTerrainTiles;     // 42 x 42, masked: terrain pictures of the running mission

// Single bitmaps.
extern Bitmap GRadarCellImage2;   // ssBRUSH2.BMP: radar pattern square of anti-stealth types
extern Bitmap GRadarCellImage;    // ssBRUSH1.BMP: radar pattern square of other types
extern Bitmap GAntiStealthBadge;  // AntiStealth.BMP

// Back buffers of the battle map.
extern Bitmap GMapBuffer;   // 588 x 588, the off-screen copy of the map view
extern Bitmap GCellBitmap;  // 42 x 42, brush red: one cell's picture is composed here

// The sheets in the order LoadGameBitmaps cuts them.
const std::vector<TSheetLayout>& GameSheetLayouts();
// The single bitmaps in the order LoadGameBitmaps loads them.
const std::vector<TSingleBitmap>& GameSingleBitmaps();
// The terrain sheet of terrain set n: "ssMR_ZEM<n>.BMP", 25 rows of 10 masked frames.
TSheetLayout TerrainSheetLayout(std::uint8_t n);
// GBaseDir + "\BMP\" + file.
std::string GamePicturePath(const std::string& file);

// Loads the single bitmaps, creates the lists and cuts the sheets. `advance` is called 16
// times in all, about once per sheet, for the loading screen's progress bar. A missing or
// unreadable file raises IoError there; what was loaded so far stays.
void LoadGameBitmaps(const std::function<void()>& advance = {});
// Refills GTerrainTiles from ssMR_ZEM<n>.BMP (n in decimal); tile index = 10 row + column.
void LoadTerrainTiles(std::uint8_t n);
// Clears GBackgroundTiles, makes it 42 x 42 and opaque and copies the 16 background pictures.
void ResetBackgroundTileList();
// Creates GMapBuffer and GCellBitmap.
void CreateMapBackBuffers();

// The large flag of a nation (50 x 35) at (x, y). Nation 12 has no large flag: its small flag
// is stretched into the large flag's box. Other nations draw nothing.
void DrawNationFlag(Canvas& canvas, int x, int y, int nation);
