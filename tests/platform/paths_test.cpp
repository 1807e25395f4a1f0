#include "platform/paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/io_error.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

class GamePaths : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root / "baze" / "Scen");
        std::ofstream(root / "baze" / "takt.txt") << "1 2 3\n";
    }
    ScratchFolder scratch_;
    fs::path root = scratch_.Root();
};

TEST_F(GamePaths, MatchesEveryComponentWithoutRegardToCase) {
    EXPECT_EQ(ResolveGamePath(root.string() + "\\BAZE\\TAKT.TXT"), root / "baze" / "takt.txt");
    EXPECT_EQ(ResolveGamePath(root.string() + "/Baze/SCEN"), root / "baze" / "Scen");
    EXPECT_TRUE(GameFileExists(root.string() + "\\BAZE\\TAKT.TXT"));
}

TEST_F(GamePaths, ABackslashInTheGameFolderNameIsPartOfTheName) {
    // On Linux "\\" may be a character of a folder name: the game folder is taken as it stands
    // and only the game's own part of the path is split at it.
    const fs::path odd = root / "my\\game";
    fs::create_directories(odd / "BAZE");
    std::ofstream(odd / "BAZE" / "takt.txt") << "1\n";
    EXPECT_EQ(ResolveGamePath(odd.string() + "\\baze\\TAKT.TXT"), odd / "BAZE" / "takt.txt");
    EXPECT_EQ(ResolveGamePath(odd.string()), odd);
    EXPECT_EQ(ResolveGamePath(odd.string() + "\\BAZE\\NEW.SAV"), odd / "BAZE" / "NEW.SAV");
    // Without such a folder the backslashes still separate.
    EXPECT_EQ(ResolveGamePath(root.string() + "\\BAZE\\TAKT.TXT"), root / "baze" / "takt.txt");
}

TEST_F(GamePaths, MissingTailStaysAsWrittenSoFilesCanBeCreated) {
    fs::path p = ResolveGamePath(root.string() + "\\BAZE\\SCEN\\NEW.SAV");
    EXPECT_EQ(p, root / "baze" / "Scen" / "NEW.SAV");
    WriteFileBytes(root.string() + "\\BAZE\\SCEN\\NEW.SAV", {1, 2, 3});
    EXPECT_EQ(ReadFileBytes(root.string() + "/baze/scen/new.sav"),
              (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(GamePaths, MissingFileOrAFolderInPlaceOfAFileRaisesTheIoError) {
    EXPECT_THROW(ReadFileBytes(root.string() + "/BAZE/NOPE.TXT"), IoError);
    // A folder opens like a file on Linux; reading or writing it is still the game's error.
    EXPECT_THROW(ReadFileBytes(root.string() + "\\BAZE\\SCEN"), IoError);
    EXPECT_THROW(WriteFileBytes(root.string() + "\\BAZE\\SCEN", {1}), IoError);
    EXPECT_THROW(WriteFileBytes(root.string() + "/NOFOLDER/NEW.SAV", {1}), IoError);
}

TEST_F(GamePaths, TheGameFolderIsTheWholeCurrentDirectory) {
    // Far longer than 40 characters: a folder name cut short would name another folder.
    const fs::path deep = root / "a-folder-name-well-past-forty-characters" / "Game Folder";
    fs::create_directories(deep / "BAZE");
    std::ofstream(deep / "BAZE" / "takt.txt") << "7\n";
    const fs::path before = fs::current_path();
    fs::current_path(deep);
    const std::string here = CurrentDirectory();
    const bool found = GameFileExists(here + "\\baze\\TAKT.TXT");
    fs::current_path(before);
    EXPECT_EQ(here, fs::canonical(deep).string());
    EXPECT_GT(here.size(), 40u);
    EXPECT_TRUE(found);
}
