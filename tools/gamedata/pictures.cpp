// The picture producer: writes every sheet and single bitmap under BMP, and checks a folder by
// loading them with the game's own loader.
#include "gamedata/pictures.h"

#include <exception>

#include "data/game_state.h"
#include "data/graphics.h"
#include "gamedata/registry.h"
#include "gamedata/saved_globals.h"
#include "gamedata/terrain_catalogue.h"
#include "platform/io_error.h"
#include "platform/paths.h"

namespace gamedata {

namespace {

// Paints the picture folder and checks one. Writing creates the BMP folder and runs the painters
// one after another. Checking points GBaseDir at the folder, then loads the panel backgrounds, the
// single bitmaps and the sheets one by one, reporting each failure and carrying on. Only when that
// adds no failure do the game's bulk loaders run over the same folder.
void WritePictures(const std::filesystem::path& dir) {
    std::filesystem::path bmp = pictures::BmpFolder(dir);
    pictures::WriteSymbolSheets(bmp);
    pictures::WriteUnitSheets(bmp);
    pictures::WriteIconSheets(bmp);
    pictures::WriteFlagSheets(bmp);
    pictures::WriteTerrainSheets(bmp);
    pictures::WritePanelBackgrounds(bmp);
    pictures::WritePanelStrip(bmp);
}

void CheckSheet(const TSheetLayout& layout, CheckReport& report) {
    Bitmap sheet;
    try {
        // An unreadable sheet has no size to compare, hence the return after the report.
        sheet.LoadFromFile(GamePicturePath(layout.file));
    } catch (const IoError& e) {
        report.Fail(std::string("picture sheet BMP/") + layout.file + ": " + e.what());
        return;
    }
    // A larger sheet passes, since frames are cut from the top left; a smaller one would lack part
    // of its frames.
    if (sheet.Width() < layout.MinWidth() || sheet.Height() < layout.MinHeight())
        report.Fail(std::string("picture sheet BMP/") + layout.file + " is " +
                    std::to_string(sheet.Width()) + " x " + std::to_string(sheet.Height()) +
                    ", its layout needs at least " + std::to_string(layout.MinWidth()) + " x " +
                    std::to_string(layout.MinHeight()));
}

// The unit cards' backgrounds and the strip under the battle log, by the size the battle map
// draws them at.
void CheckPanelBackgrounds(CheckReport& report) {
    // Unlike sheets, these must match exactly: a maska.BMP of 206 x 285 fails although it is
    // bigger than needed.
    struct Background {
        const char* file;
        int width, height;
        const char* role;
        const char* user;
    };
    for (const Background& b :
         {Background{"maska.BMP", 205, 285, "card background", "the card"},
          Background{"maska2.BMP", 205, 156, "card background", "the card"},
          Background{"MALIbrod.BMP", 201, 39, "panel strip", "the command panel"}}) {
        Bitmap bitmap;
        try {
            bitmap.LoadFromFile(GBaseDir + "\\BMP\\MENI\\" + b.file);
        } catch (const IoError& e) {
            report.Fail(std::string(b.role) + " BMP/MENI/" + b.file + ": " + e.what());
            continue;
        }
        if (bitmap.Width() != b.width || bitmap.Height() != b.height)
            report.Fail(std::string(b.role) + " BMP/MENI/" + b.file + " is " +
                        std::to_string(bitmap.Width()) + " x " + std::to_string(bitmap.Height()) +
                        ", " + b.user + " needs " + std::to_string(b.width) + " x " +
                        std::to_string(b.height));
    }
}

void CheckPictureFiles(CheckReport& report) {
    // Has to be taken before the first check, or failures of the panel backgrounds would escape
    // the comparison further down.
    const std::size_t failuresBefore = report.Failures().size();
    CheckPanelBackgrounds(report);
    for (const TSingleBitmap& single : GameSingleBitmaps()) {
        Bitmap bitmap;
        try {
            bitmap.LoadFromFile(GamePicturePath(single.file));
            // Single bitmaps have no layout to measure against here, so having any pixels at all
            // is the whole test.
            if (bitmap.Empty()) report.Fail(std::string("bitmap BMP/") + single.file + " is empty");
        } catch (const IoError& e) {
            report.Fail(std::string("bitmap BMP/") + single.file + ": " + e.what());
        }
    }
    for (const TSheetLayout& layout : GameSheetLayouts()) CheckSheet(layout, report);
    for (const TerrainSet& set : TerrainSets())
        CheckSheet(TerrainSheetLayout(static_cast<std::uint8_t>(set.number)), report);
    // The game's own loader takes the whole folder without an error; a file already reported
    // is not reported again, while failures of other producers in the report do not count.
    if (report.Failures().size() == failuresBefore) {
        // Catches more than IoError, because the loaders may throw other types. The first
        // exception ends the attempt, so it adds one report at most.
        try {
            LoadGameBitmaps();
            for (const TerrainSet& set : TerrainSets())
                LoadTerrainTiles(static_cast<std::uint8_t>(set.number));
        } catch (const std::exception& e) {
            report.Fail(std::string("loading the pictures: ") + e.what());
        }
    }
}

void CheckPictures(const std::filesystem::path& dir, CheckReport& report) {
    // Built before GBaseDir is overwritten and alive until the check returns. Keep that order:
    // built later, it would meet the changed path.
    SavedGameGlobals saved;
    // CheckPanelBackgrounds takes its paths from this global, not from a parameter, so it must be
    // set before any file is checked.
    GBaseDir = dir.string();
    CheckPictureFiles(report);
}

// The unnamed namespace keeps this apart from the kRegistered in names.cpp.
const bool kRegistered = RegisterProducer({"pictures", 40, WritePictures, CheckPictures});

}  // namespace

}  // namespace gamedata
