// The in-mission screens' pictures and settings: written whole, and the check
// names each broken one by its rule.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "producer_folder.h"

namespace {

namespace fs = std::filesystem;

class ScreenPictureFolder : public ProducerFolder {
  public:
    ScreenPictureFolder() : ProducerFolder("screen pictures") {}
    static bool Mentions(const std::vector<std::string>& failures, const std::string& words) {
        return std::any_of(failures.begin(), failures.end(), [&](const std::string& f) {
            return f.find(words) != std::string::npos;
        });
    }
    fs::path Meni(const std::string& name) { return dir_ / "BMP" / "MENI" / name; }
};

TEST_F(ScreenPictureFolder, WrittenWholeAndCheckedByEachRule) {
    EXPECT_EQ(Check(), std::vector<std::string>{});
    // A background of the wrong size, a light picture behind yellow lines and a dark one
    // behind red ones, a side picture too wide, a sign keyed on black, no web address.
    fs::copy_file(Meni("PORUKA.JPG"), Meni("LUKA.JPG"), fs::copy_options::overwrite_existing);
    fs::copy_file(Meni("ssTECH.JPG"), Meni("PORUKA.JPG"), fs::copy_options::overwrite_existing);
    fs::copy_file(Meni("LUKAPC.JPG"), Meni("AVIO.JPG"), fs::copy_options::overwrite_existing);
    QImage wide(326, 600, QImage::Format_RGB32);
    wide.fill(Qt::black);
    ASSERT_TRUE(wide.save(QString::fromStdString(Meni("HQ.BMP").string()), "BMP"));
    QImage sign(220, 130, QImage::Format_RGB32);
    sign.fill(Qt::black);
    ASSERT_TRUE(sign.save(QString::fromStdString(Meni("SSZNAK.BMP").string()), "BMP"));
    std::ofstream(dir_ / "calderyn.ini") << "WebAddress=\n";
    const std::vector<std::string> failures = Check();
    EXPECT_TRUE(Mentions(failures, "PORUKA.JPG is 790 x 270, the message window is 346 x 240"));
    EXPECT_TRUE(Mentions(failures, "AVIO.JPG is too light"));
    EXPECT_TRUE(Mentions(failures, "LUKA.JPG is too dark"));
    EXPECT_TRUE(Mentions(failures, "HQ.BMP is 326 x 600, its place holds at most 325 x 600"));
    EXPECT_TRUE(Mentions(failures, "SSZNAK.BMP has black as its key colour"));
    EXPECT_TRUE(Mentions(failures, "calderyn.ini gives no web address"));
    EXPECT_FALSE(Mentions(failures, "LUKAPC.JPG"));
    EXPECT_FALSE(Mentions(failures, "SSSATURN"));
}

}  // namespace
