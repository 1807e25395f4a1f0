/*
 * Checks the written picture sheets against the layouts the game cuts them by, and checks that
 * damaged sheets are reported by name. The first tests load the sheets and look at sizes, gaps,
 * white pixels and cloud pieces; the later ones remove, resize or truncate files and search the
 * failure texts of Check(). White is the transparent key on masked sheets, which is why many pixel
 * tests compare the colour with 0xFFFFFF after dropping the alpha byte.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/graphics.h"
#include "gamedata/registry.h"
#include "producer_folder.h"

namespace {

namespace fs = std::filesystem;

class PictureFolder : public ProducerFolder {
  protected:
    PictureFolder() : ProducerFolder("pictures") {}
    static bool Mentions(const std::vector<std::string>& failures, const std::string& word) {
        return std::any_of(failures.begin(), failures.end(),
                           [&](const std::string& f) { return f.find(word) != std::string::npos; });
    }
    // The name may carry a subfolder, as in MENI/maska.BMP.
    fs::path Bmp(const std::string& name) { return dir_ / "BMP" / name; }
};

TEST_F(PictureFolder, EverySheetIsWrittenWithTheSizeItsLayoutNeeds) {
    EXPECT_TRUE(Check().empty());
    for (const TSheetLayout& layout : GameSheetLayouts()) {
        ASSERT_TRUE(fs::exists(Bmp(layout.file))) << layout.file;  // written in the game's case
        QImage sheet(QString::fromStdString(Bmp(layout.file).string()));
        // The layout gives a minimum, so a larger sheet passes. An image that fails to load has
        // width and height 0 and falls short of any positive minimum.
        EXPECT_GE(sheet.width(), layout.MinWidth()) << layout.file;
        EXPECT_GE(sheet.height(), layout.MinHeight()) << layout.file;
    }
    for (const char* file :
         {"ssMR_ZEM1.BMP", "ssMR_ZEM2.BMP", "ssMR_ZEM3.BMP", "ssBRUSH1.BMP", "ssBRUSH2.BMP",
          "AntiStealth.BMP", "MENI/maska.BMP", "MENI/maska2.BMP", "MENI/MALIbrod.BMP"})
        EXPECT_TRUE(fs::exists(Bmp(file))) << file;
}

TEST_F(PictureFolder, MaskedSheetsKeepTheirGapsWhiteAndOpaqueFramesHaveNoHoles) {
    for (const TSheetLayout& layout : GameSheetLayouts()) {
        QImage sheet(QString::fromStdString(Bmp(layout.file).string()));
        // Stops before pixels are read, since a null image has none.
        ASSERT_FALSE(sheet.isNull()) << layout.file;
        // Frames stand one pixel apart, so frame k of a row starts at k times the frame size plus
        // one.
        int pitchX = layout.frameWidth + 1;
        int pitchY = layout.frameHeight + 1;
        if (layout.masked) {
            // the gap column right of the first frame and the gap row under it
            for (int y = 0; y < layout.frameHeight; ++y)
                EXPECT_EQ(sheet.pixel(layout.frameWidth, y) & 0xFFFFFF, 0xFFFFFFu) << layout.file;
            // With a single row there need not be a gap row, and reading one could fall outside
            // the image.
            if (layout.rows > 1) {
                for (int x = 0; x < layout.frameWidth; ++x)
                    EXPECT_EQ(sheet.pixel(x, layout.frameHeight) & 0xFFFFFF, 0xFFFFFFu)
                        << layout.file;
            }
            continue;
        }
        // An opaque list draws white as white: no frame of ours leaves a white hole.
        for (int r = 0; r < layout.rows; ++r)
            for (int k = 0; k < layout.columns; ++k)
                for (int y = 0; y < layout.frameHeight; ++y)
                    for (int x = 0; x < layout.frameWidth; ++x)
                        ASSERT_NE(sheet.pixel(k * pitchX + x, r * pitchY + y) & 0xFFFFFF, 0xFFFFFFu)
                            << layout.file << " frame " << r * layout.columns + k;
    }
}

// Cloud pieces (dark pictures 30..55 of every terrain set) fill their field out to its edges, so
// pieces side by side join; never turn pale where they thin out, which would show as a fringe
// against the white key; and stay visible over open space, however dark the cloud.
TEST_F(PictureFolder, CloudPiecesJoinAtTheirEdgesAndShowOnSpace) {
    // qGray weighs red, green and blue 11, 16 and 5 out of 32, so this colour gives 294 / 32, cut
    // to 9.
    const int space = qGray(qRgb(6, 8, 20));
    for (int set : {1, 2, 3}) {
        const std::string file = "ssMR_ZEM" + std::to_string(set) + ".BMP";
        QImage sheet(QString::fromStdString(Bmp(file).string()));
        ASSERT_FALSE(sheet.isNull()) << file;
        for (int picture = 30; picture <= 55; ++picture) {
            SCOPED_TRACE(file + " picture " + std::to_string(picture));
            // Ten pictures to a row at a pitch of 43: picture 37 is column 7 of row 3 and starts
            // at 301, 129. The copy is 42 wide and leaves the gap out.
            const QImage frame = sheet.copy(picture % 10 * 43, picture / 10 * 43, 42, 42);
            auto covered = [&](int x, int y) { return (frame.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
            int edges[4] = {};  // top, bottom, left, right
            double brightness = 0;
            int pale = 0;
            for (int y = 0; y < 42; ++y)
                for (int x = 0; x < 42; ++x) {
                    const QRgb p = frame.pixel(x, y);
                    // A white pixel lets space show through, so it counts with the brightness of
                    // space rather than as white.
                    if (!covered(x, y)) {
                        brightness += space;
                        continue;
                    }
                    brightness += qGray(p);
                    // Pale means that even the weakest channel reaches 200; a strong but saturated
                    // colour does not count.
                    if (std::min({qRed(p), qGreen(p), qBlue(p)}) >= 200) ++pale;
                    // Each comparison adds 0 or 1, and a covered corner counts for both edges it
                    // lies on.
                    edges[0] += y == 0;
                    edges[1] += y == 41;
                    edges[2] += x == 0;
                    edges[3] += x == 41;
                }
            // Up to 4 of the 42 pixels along an edge may stay open.
            for (int covers : edges) EXPECT_GE(covers, 38);
            EXPECT_EQ(pale, 0);
            // The mean runs over all 1764 pixels, open ones included, and must exceed 19.
            EXPECT_GT(brightness / (42 * 42), space + 10);
        }
    }
}

TEST_F(PictureFolder, CheckReportsMissingAndShortSheets) {
    fs::remove(Bmp("ZASTAVE.BMP"));
    // The copy holds its own pixels, so saving over the file it came from is fine.
    QImage cut = QImage(QString::fromStdString(Bmp("MR_SIM.BMP").string())).copy(0, 0, 400, 43);
    ASSERT_TRUE(cut.save(QString::fromStdString(Bmp("MR_SIM.BMP").string()), "BMP"));
    fs::remove(Bmp("ssMR_ZEM2.BMP"));
    fs::remove(Bmp("MENI/maska.BMP"));
    // One pixel too wide: the card picture must match exactly, where a sheet only has a minimum
    // size.
    QImage wide(206, 156, QImage::Format_RGB32);
    wide.fill(Qt::black);
    ASSERT_TRUE(wide.save(QString::fromStdString(Bmp("MENI/maska2.BMP").string()), "BMP"));
    std::vector<std::string> failures = Check();
    EXPECT_TRUE(Mentions(failures, "ZASTAVE.BMP"));
    EXPECT_TRUE(Mentions(failures, "MR_SIM.BMP is 400 x 43"));
    EXPECT_TRUE(Mentions(failures, "ssMR_ZEM2.BMP"));
    EXPECT_TRUE(Mentions(failures, "BMP/MENI/maska.BMP"));
    EXPECT_TRUE(Mentions(failures, "maska2.BMP is 206 x 156, the card needs 205 x 156"));
    // These two files were not touched, so neither may appear among the failures.
    EXPECT_FALSE(Mentions(failures, "MALIbrod.BMP"));
    EXPECT_FALSE(Mentions(failures, "ssMR_OBJ.BMP"));
}

TEST_F(PictureFolder, CheckNamesAMissingOrMisSizedPanelStrip) {
    // The width is right and the height one short of 39, so the message must come from the height
    // alone.
    QImage shorter(201, 38, QImage::Format_RGB32);
    shorter.fill(Qt::gray);
    ASSERT_TRUE(shorter.save(QString::fromStdString(Bmp("MENI/MALIbrod.BMP").string()), "BMP"));
    EXPECT_TRUE(Mentions(Check(), "MALIbrod.BMP is 201 x 38, the command panel needs 201 x 39"));
    // The same test goes on from wrong size to absence; the second Check() must name the strip as
    // missing from the folder as it now stands.
    fs::remove(Bmp("MENI/MALIbrod.BMP"));
    EXPECT_TRUE(Mentions(Check(), "panel strip BMP/MENI/MALIbrod.BMP"));
}

TEST_F(PictureFolder, CheckNamesASheetCutShort) {
    // Cut to its headers and a few pixels, the sheet still says it is full size.
    const fs::path sheet = Bmp("ssMR_OBJ2.BMP");
    // A BMP stores its width and height in the header, which survives the cut, so comparing the
    // stated size alone would not notice the lost pixels.
    fs::resize_file(sheet, 100);
    const std::vector<std::string> failures = Check();
    // Exactly one failure is expected, and the stop here also keeps failures[0] below from reading
    // an empty list.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(Mentions(failures, "ssMR_OBJ2.BMP")) << failures[0];
    EXPECT_TRUE(Mentions(failures, "Bitmap image is not valid")) << failures[0];
}

}  // namespace
