/*
 * Exercises a producer's output folder and its check in three states: as the fixture provides it,
 * after another write over existing score files, and after deliberate damage. The tests change
 * files under dir_ directly, then read them back or call Check(), whose list of failure texts is
 * empty when the folder passes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "producer_folder.h"

namespace {

namespace fs = std::filesystem;

class AfterMissionData : public ProducerFolder {
  protected:
    AfterMissionData() : ProducerFolder("after-mission") {}
};

// A file that cannot be opened gives an empty vector, which no 780-byte comparison accepts.
std::vector<char> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(AfterMissionData, TheFolderPassesItsCheck) {
    EXPECT_EQ(Check(), std::vector<std::string>{});
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(Bytes(dir_ / "BAZE" / ("SK" + std::to_string(n) + ".OBJ")),
                  std::vector<char>(780, 0));
}

TEST_F(AfterMissionData, ANewBuildKeepsTheScoresInWhateverCase) {
    // Sevens differ from the zeros of a fresh folder, so a rewrite of either file would show.
    std::vector<char> scores(780, 7);
    // The capital spelling goes first, so that where names are case-sensitive only sk2.obj is left
    // for the new build to find.
    fs::remove(dir_ / "BAZE" / "SK2.OBJ");
    std::ofstream(dir_ / "BAZE" / "sk2.obj", std::ios::binary).write(scores.data(), 780);
    std::ofstream(dir_ / "BAZE" / "SK3.OBJ", std::ios::binary).write(scores.data(), 780);
    producer_.write(dir_);
    EXPECT_FALSE(fs::exists(dir_ / "BAZE" / "SK2.OBJ"));
    EXPECT_EQ(Bytes(dir_ / "BAZE" / "sk2.obj"), scores);
    EXPECT_EQ(Bytes(dir_ / "BAZE" / "SK3.OBJ"), scores);
}

TEST_F(AfterMissionData, TheCheckFindsWhatIsBroken) {
    // A second spelling beside the first, a missing picture, a picture of the wrong size.
    std::ofstream(dir_ / "BMP" / "MENI" / "VICTORY.JPG") << "x";
    fs::remove(dir_ / "BMP" / "MENI" / "GUBICI.JPG");
    fs::copy_file(dir_ / "BMP" / "MENI" / "ssStation.JPG", dir_ / "BMP" / "MENI" / "ORDER.JPG",
                  fs::copy_options::overwrite_existing);
    const std::vector<std::string> failures = Check();
    const auto has = [&](const std::string& part) {
        for (const std::string& f : failures)
            if (f.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("names 2 files"));
    EXPECT_TRUE(has("GUBICI.JPG is missing"));
    EXPECT_TRUE(has("ORDER.JPG is not 800 x 600"));
}

}  // namespace
