#include "gamedata/forces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The delivered BAZE folder (maps and starting forces), copied so a test can break the forces.
class ForcesFile : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy(fs::path(CALDERYN_GAME_DIR) / "BAZE", dir_ / "BAZE", fs::copy_options::recursive);
        std::ifstream in(File(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(line);
        }
    }

    fs::path File() const { return dir_ / "BAZE" / "TAKT.TXT"; }

    // Index of the key line of `key`.
    std::size_t KeyLine(int key) const {
        const std::string prefix = std::to_string(key) + " ";
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].rfind(prefix, 0) == 0) return i;
        ADD_FAILURE() << "no key line " << key;
        return 0;
    }
    // Replaces the block of `key` by the unused 0 and these groups (type A, count A, type B,
    // count B each), the rest of the 81 numbers 0.
    void SetBlock(int key, const std::vector<int>& groups) {
        std::vector<int> v(81, 0);
        for (std::size_t i = 0; i < groups.size(); ++i) v[1 + i] = groups[i];
        std::ostringstream out;
        for (std::size_t i = 0; i < v.size(); ++i) out << (i ? " " : "") << v[i];
        lines_[KeyLine(key) + 1] = out.str();
    }
    std::vector<std::string> Check() {
        std::ofstream out(File(), std::ios::binary);
        for (const std::string& l : lines_) out << l << "\r\n";
        out.close();
        gamedata::CheckReport report;
        gamedata::CheckForcesFile(dir_, report);
        return report.Failures();
    }

    ScratchFolder scratch_;
    fs::path dir_ = scratch_.Root();
    std::vector<std::string> lines_;
};

bool Holds(const std::vector<std::string>& failures, const std::string& text) {
    for (const std::string& f : failures)
        if (f.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(ForcesFile, TheDeliveredFileKeepsEveryRule) {
    for (const std::string& f : Check()) ADD_FAILURE() << f;
}

TEST_F(ForcesFile, EachBrokenRuleIsNamed) {
    // Scenario 120: a computer group of four never finds a sector.
    SetBlock(121, {43, 4, 0, 0, 53, 1, 0, 0});
    // Scenario 112 (six stealth ships to destroy, selectors 110 and 150): group 1 empty.
    SetBlock(113, {0, 0, 0, 0, 53, 1, 0, 0});
    // Scenario 170: artillery in a computer group.
    SetBlock(171, {103, 1, 0, 0, 43, 2, 0, 0});
    // Scenario 120's player lacks the cruiser of its first placement.
    SetBlock(120, {43, 4, 0, 0, 13, 2, 0, 0, 33, 2, 73, 1});
    // Scenario 30: a player block broken over two lines.
    {
        std::string& data = lines_[KeyLine(30) + 1];
        data.replace(data.find(' ', 40), 1, "\r\n");
    }
    // Scenario 10: twenty groups of three cruisers outweigh anything the player brings.
    std::vector<int> heavy;
    for (int g = 1; g <= 20; ++g) heavy.insert(heavy.end(), {53, 3, 0, 0});
    SetBlock(11, heavy);
    // Scenario 200 loses its computer block.
    lines_[KeyLine(201)] = "0 no longer a key";

    const std::vector<std::string> failures = Check();
    const std::vector<std::string> expected = {
        "scenario 120 computer group 1 holds 4 units",
        "scenario 112 computer group 2 follows an empty group",
        "scenario 112: the computer needs 6 of type 13",
        "scenario 112: no computer group for scatter selector 110",
        "scenario 170 computer group 1 holds artillery or radars (type 103)",
        "scenario 120: the player needs 1 of type 53",
        "scenario 30: the player block's 81 numbers are not one line",
        "scenario 10: the computer's forces are worth",
        "scenario 200: no computer block",
    };
    for (const std::string& e : expected) EXPECT_TRUE(Holds(failures, e)) << e;
    // Nothing else is blamed on the blocks left whole.
    EXPECT_FALSE(Holds(failures, "scenario 62"));
}
