// The grounds our pictures give the texts the screens write over them: the title block of the
// main menu and the loading screen, and the mission end's result. A ground too busy or too
// close in brightness to its text is named by the check.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/pictures.h"
#include "platform/picture.h"
#include "producer_folder.h"

namespace {

namespace fs = std::filesystem;
using gamedata::pictures::ContrastRatio;
using gamedata::pictures::ReadableShare;
using gamedata::pictures::SaveBmp;
using gamedata::pictures::SaveJpeg;

std::vector<std::string> Busy(const std::vector<std::string>& failures) {
    std::vector<std::string> busy;
    for (const std::string& f : failures)
        if (f.find("too busy") != std::string::npos) busy.push_back(f);
    return busy;
}

QImage Plain(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

TEST(TextGrounds, ContrastRatioByRelativeLuminance) {
    struct Case {
        QColor a, b;
        double ratio;
    };
    for (const Case& c :
         {Case{Qt::black, Qt::white, 21.0}, Case{Qt::white, Qt::white, 1.0},
          Case{QColor(255, 0, 0), Qt::black, 5.25}, Case{QColor(0, 0, 255), Qt::black, 2.44},
          Case{QColor(128, 0, 0), Qt::black, 1.92},
          Case{QColor(255, 255, 0), QColor(128, 128, 128), 3.68}}) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
        EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01);
    }
    // A ground half white and half black behind black text: half of it reads.
    QImage half = Plain(10, 4, Qt::white);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y) half.setPixelColor(x, y, Qt::black);
    EXPECT_DOUBLE_EQ(ReadableShare(half, half.rect(), Qt::black), 0.5);
}

class MissionEndGrounds : public ProducerFolder {
  protected:
    MissionEndGrounds() : ProducerFolder("after-mission") {}
    fs::path Meni(const char* f) { return dir_ / "BMP" / "MENI" / f; }
};

TEST_F(MissionEndGrounds, TheResultReadsOnEveryResultsPicture) {
    EXPECT_EQ(Busy(Check()), std::vector<std::string>{});
    // Dark space behind the blue title of a defeat and an abort, a mid grey behind a victory's
    // blue lines.
    SaveJpeg(Plain(800, 600, QColor(10, 10, 30)), Meni("GALAXY.JPG"));
    SaveJpeg(Plain(800, 600, QColor(10, 10, 30)), Meni("SKUP.JPG"));
    SaveJpeg(Plain(800, 600, QColor(128, 128, 128)), Meni("victory.jpg"));
    EXPECT_EQ(Busy(Check()), (std::vector<std::string>{
                                 "BMP/MENI/victory.jpg is too busy behind the result",
                                 "BMP/MENI/victory.jpg is too busy behind the rank and score",
                                 "BMP/MENI/GALAXY.JPG is too busy behind the result",
                                 "BMP/MENI/SKUP.JPG is too busy behind the result"}));
    // A pale picture after a defeat loses the yellow rank and score under the title.
    SaveJpeg(Plain(800, 600, QColor(230, 230, 240)), Meni("GALAXY.JPG"));
    const std::vector<std::string> pale = Busy(Check());
    EXPECT_NE(std::find(pale.begin(), pale.end(),
                        "BMP/MENI/GALAXY.JPG is too busy behind the rank and score"),
              pale.end());
    EXPECT_EQ(
        std::find(pale.begin(), pale.end(), "BMP/MENI/GALAXY.JPG is too busy behind the result"),
        pale.end());
}

// The road's check reads the whole folder; the built one is copied so only its two title
// pictures change.
class TitleGrounds : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "BMP");
        fs::copy(fs::path(CALDERYN_GAME_DIR) / "BMP", dir_ / "BMP", fs::copy_options::recursive);
        fs::copy(fs::path(CALDERYN_GAME_DIR) / "BAZE", dir_ / "BAZE", fs::copy_options::recursive);
    }
    std::vector<std::string> Check() {
        gamedata::CheckReport report;
        FindProducer("road").check(dir_, report);
        return Busy(report.Failures());
    }
    ScratchFolder scratch_;
    fs::path dir_ = scratch_.Root();
};

TEST_F(TitleGrounds, TheTitleBlockReadsOnTheMenuAndTheLoadingScreen) {
    EXPECT_EQ(Check(), std::vector<std::string>{});
    // A dark starless sky keeps the bright lines but loses the maroon series name; a mid grey
    // loses the subtitle and the yellow lines too.
    SaveBmp(Plain(785, 600, QColor(4, 4, 16)), dir_ / "BMP" / "MENI" / "SSmeni.bmp");
    SaveJpeg(Plain(800, 600, QColor(128, 128, 128)), dir_ / "BMP" / "MENI" / "SSintro.JPG");
    const std::string intro = "picture \\BMP\\MENI\\SSintro.JPG is too busy behind ";
    const std::string menu = "picture \\BMP\\MENI\\SSmeni.bmp is too busy behind ";
    EXPECT_EQ(Check(),
              (std::vector<std::string>{intro + "the product name", intro + "the subtitle",
                                        intro + "the line BATTLESHIPS IN SPACE",
                                        intro + "the series name", intro + "the word Series",
                                        menu + "the series name", menu + "the word Series"}));
}

}  // namespace
