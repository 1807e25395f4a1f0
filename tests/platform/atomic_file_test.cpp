#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class AtomicWrite : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(root / "Save"); }

    std::vector<std::string> Entries(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder scratch_;
    fs::path root = scratch_.Root();
};

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t fill) {
    return std::vector<std::uint8_t>(n, fill);
}

}  // namespace

TEST_F(AtomicWrite, ReplacesTheWholeFileAndLeavesNothingBeside) {
    const std::string path = root.string() + "\\SAVE\\game.sav";
    WriteFileAtomically(path, Bytes(300, 7));
    EXPECT_EQ(ReadFileBytes(path), Bytes(300, 7));
    // A shorter save replaces a longer one whole: no tail of the old one stays.
    WriteFileAtomically(path, Bytes(5, 9));
    EXPECT_EQ(ReadFileBytes(path), Bytes(5, 9));
    EXPECT_EQ(Entries(root / "Save"), std::vector<std::string>{"game.sav"});
    // A name as long as a file name may be still has room beside it for the temporary.
    const std::string longest(251, 'n');
    WriteFileAtomically((root / "Save" / (longest + ".sav")).string(), Bytes(4, 3));
    EXPECT_EQ(ReadFileBytes((root / "Save" / (longest + ".sav")).string()), Bytes(4, 3));
}

TEST_F(AtomicWrite, AFailedWriteKeepsTheEarlierFileAndRemovesTheTemporary) {
    const std::string path = (root / "Save" / "game.sav").string();
    WriteFileAtomically(path, Bytes(100, 1));
    {
        FileSizeLimit full(50);  // the new bytes do not fit
        EXPECT_THROW(WriteFileAtomically(path, Bytes(200, 2)), IoError);
    }
    EXPECT_EQ(ReadFileBytes(path), Bytes(100, 1));
    EXPECT_EQ(Entries(root / "Save"), std::vector<std::string>{"game.sav"});
}

TEST_F(AtomicWrite, ATargetThatCannotBeAFileRaisesTheIoErrorAndLeavesNothing) {
    // A missing folder, and a folder in place of the file.
    EXPECT_THROW(WriteFileAtomically((root / "Nope" / "a.sav").string(), Bytes(3, 1)), IoError);
    fs::create_directories(root / "Save" / "taken.sav");
    EXPECT_THROW(WriteFileAtomically((root / "Save" / "taken.sav").string(), Bytes(3, 1)), IoError);
    EXPECT_TRUE(fs::is_directory(root / "Save" / "taken.sav"));
    EXPECT_EQ(Entries(root / "Save"), std::vector<std::string>{"taken.sav"});
    EXPECT_FALSE(fs::exists(root / "Nope"));
}
