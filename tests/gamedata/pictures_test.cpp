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
    fs::path Bmp(const std::string& name) { return dir_ / "BMP" / name; }
};

TEST_F(PictureFolder, EverySheetIsWrittenWithTheSizeItsLayoutNeeds) {
    EXPECT_TRUE(Check().empty());
    for (const TSheetLayout& layout : GameSheetLayouts()) {
        ASSERT_TRUE(fs::exists(Bmp(layout.file))) << layout.file;  // written in the game's case
        QImage sheet(QString::fromStdString(Bmp(layout.file).string()));
        EXPECT_GE(sheet.width(), layout.MinWidth()) << layout.file;
        EXPECT_GE(sheet.height(), layout.MinHeight()) << layout.file;
    }
    for (const char* file : {"ssMR_ZEM1.BMP", "ssMR_ZEM2.BMP", "ssMR_ZEM3.BMP", "ssBRUSH1.BMP",
                             "ssBRUSH2.BMP", "AntiStealth.BMP"})
        EXPECT_TRUE(fs::exists(Bmp(file))) << file;
}

TEST_F(PictureFolder, MaskedSheetsKeepTheirGapsWhiteAndOpaqueFramesHaveNoHoles) {
    for (const TSheetLayout& layout : GameSheetLayouts()) {
        QImage sheet(QString::fromStdString(Bmp(layout.file).string()));
        ASSERT_FALSE(sheet.isNull()) << layout.file;
        int pitchX = layout.frameWidth + 1;
        int pitchY = layout.frameHeight + 1;
        if (layout.masked) {
            // the gap column right of the first frame and the gap row under it
            for (int y = 0; y < layout.frameHeight; ++y)
                EXPECT_EQ(sheet.pixel(layout.frameWidth, y) & 0xFFFFFF, 0xFFFFFFu) << layout.file;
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

TEST_F(PictureFolder, CheckReportsMissingAndShortSheets) {
    fs::remove(Bmp("ZASTAVE.BMP"));
    QImage cut = QImage(QString::fromStdString(Bmp("MR_SIM.BMP").string())).copy(0, 0, 400, 43);
    ASSERT_TRUE(cut.save(QString::fromStdString(Bmp("MR_SIM.BMP").string()), "BMP"));
    fs::remove(Bmp("ssMR_ZEM2.BMP"));
    std::vector<std::string> failures = Check();
    EXPECT_TRUE(Mentions(failures, "ZASTAVE.BMP"));
    EXPECT_TRUE(Mentions(failures, "MR_SIM.BMP is 400 x 43"));
    EXPECT_TRUE(Mentions(failures, "ssMR_ZEM2.BMP"));
    EXPECT_FALSE(Mentions(failures, "ssMR_OBJ.BMP"));
}

TEST_F(PictureFolder, CheckNamesASheetCutShort) {
    // Cut to its headers and a few pixels, the sheet still says it is full size.
    const fs::path sheet = Bmp("ssMR_OBJ2.BMP");
    fs::resize_file(sheet, 100);
    const std::vector<std::string> failures = Check();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(Mentions(failures, "ssMR_OBJ2.BMP")) << failures[0];
    EXPECT_TRUE(Mentions(failures, "Bitmap image is not valid")) << failures[0];
}

}  // namespace
