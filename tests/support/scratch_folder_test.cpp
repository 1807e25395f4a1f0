/*
 * Tries the scratch folders and the folder snapshots on real files. The first test follows a
 * folder's life, the second links a made-up delivered folder and proves that writing beside the
 * links leaves it unchanged, and the third makes one change of each sort and reads the list back.
 * The second leans on the snapshots that the third one tests.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/game_state_reset.h"

namespace fs = std::filesystem;

namespace {

TEST(ScratchFolders, EachTestAndProcessHasItsOwnEmptyOneRemovedAfterwards) {
    // Outlives the inner block, so the path can still be looked up after both folders have been
    // destroyed.
    fs::path kept;
    {
        ScratchFolder a;
        // Without the tag both objects would get the same name, and the second constructor would
        // empty the first one's folder.
        ScratchFolder b("second");
        kept = a.Root();
        EXPECT_NE(a.Root(), b.Root());
        EXPECT_TRUE(fs::is_directory(a.Root()));
        EXPECT_TRUE(fs::is_empty(a.Root()));
        const std::string name = a.Root().filename().string();
        EXPECT_NE(name.find("ScratchFolders.EachTestAndProcessHasItsOwnEmptyOneRemovedAfterwards"),
                  std::string::npos);
        EXPECT_NE(name.find(std::to_string(::getpid())), std::string::npos);
        EXPECT_EQ(a.Root().parent_path().parent_path(), fs::path(CALDERYN_BUILD_DIR));
    }
    EXPECT_FALSE(fs::exists(kept));
}

// A delivered folder that a player has played in: it holds saves.
TEST(ScratchFolders, AGameFolderLinksTheDeliveredOneButNeverItsSaves) {
    // ScratchGameFolder passes no tag, so this tag is what keeps the source apart from the folder
    // linked to it.
    ScratchFolder delivered("delivered");
    for (const char* d : {"SAVE", "BAZE/ZEM", "BMP/MENI"}) fs::create_directories(delivered / d);
    std::ofstream(delivered / "SAVE" / "mine.sav") << "a save";
    std::ofstream(delivered / "BAZE" / "TAKT.TXT") << "forces";
    std::ofstream(delivered / "BAZE" / "ZEM" / "A1_OST.TXT") << "map";
    std::ofstream(delivered / "BMP" / "MENI" / "SSmeni.bmp") << "menu";
    std::ofstream(delivered / "BMP" / "MENI" / "SSintro.JPG") << "intro";
    const FolderSnapshot before = SnapshotFolder(delivered.Root());

    // BAZE, BMP and BMP/MENI become real folders too, since each holds a path named here. That is
    // why TAKT.TXT is a link of its own.
    ScratchGameFolder game({"BMP/MENI/SSmeni.bmp"}, {"BAZE/ZEM"}, delivered.Root());
    EXPECT_FALSE(fs::exists(game / "SAVE"));
    EXPECT_TRUE(fs::is_symlink(game / "BAZE" / "TAKT.TXT"));
    EXPECT_FALSE(fs::exists(game / "BMP" / "MENI" / "SSmeni.bmp"));
    EXPECT_TRUE(fs::is_symlink(game / "BMP" / "MENI" / "SSintro.JPG"));
    // An own folder is real, so a file written there stays in the scratch folder.
    EXPECT_FALSE(fs::is_symlink(game / "BAZE" / "ZEM"));
    EXPECT_TRUE(fs::is_symlink(game / "BAZE" / "ZEM" / "A1_OST.TXT"));
    std::ofstream(game / "BAZE" / "ZEM" / "A2_OST.TXT") << "another map";
    fs::create_directories(game / "SAVE");
    std::ofstream(game / "SAVE" / "other.sav") << "another save";
    EXPECT_TRUE(FolderChanges(before, SnapshotFolder(delivered.Root())).empty());
}

TEST(ScratchFolders, ChangesToAFolderAreFoundByItsSnapshots) {
    ScratchFolder folder;
    fs::create_directories(folder / "BAZE");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // snapshot reads the file's size.
    std::ofstream(folder / "BAZE" / "SK1.OBJ") << "table";
    std::ofstream(folder / "calderyn.ini") << "[Calderyn]\n";
    const FolderSnapshot before = SnapshotFolder(folder.Root());
    EXPECT_TRUE(FolderChanges(before, SnapshotFolder(folder.Root())).empty());

    // The text grows from 5 to 14 bytes, so the change shows even if both writes get the same
    // time.
    std::ofstream(folder / "BAZE" / "SK1.OBJ") << "a longer table";
    fs::remove(folder / "calderyn.ini");
    fs::create_directories(folder / "SAVE");
    // BAZE itself is not listed, as a folder's text holds only its kind. The removed file comes
    // last although its name sorts after SAVE anyway.
    EXPECT_EQ(
        FolderChanges(before, SnapshotFolder(folder.Root())),
        (std::vector<std::string>{"changed BAZE/SK1.OBJ", "added SAVE", "removed calderyn.ini"}));
}

}  // namespace
