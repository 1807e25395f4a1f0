/*
 * Gives the running test a folder of its own under the build folder, and can fill it with links to
 * a game folder. The folder is emptied when the object is made and removed when it goes. Link
 * walks the source and decides for each entry whether to skip it, link it whole, or make a real
 * folder and go down into it.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>

namespace fs = std::filesystem;

namespace {

// "Suite.Test-pid", with the slashes of parameterised names made harmless.
std::string TestFolderName(const std::string& tag) {
    // There is no current test outside a test body and its fixtures, hence the "no-test" name.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                       : std::string("no-test");
    name += "-" + std::to_string(::getpid());
    if (!tag.empty()) name += "-" + tag;
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    return name;
}

bool IsSaveFolder(const std::string& rel, const fs::path& name) {
    std::string n = name.string();
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return rel.empty() && n == "save";
}

// True for a folder that holds one of the paths at some depth: "BMP" for "BMP/MENI/SSmeni.bmp".
// The added slash keeps "BM" from matching.
bool IsUnder(const std::string& name, const std::set<std::string>& paths) {
    for (const std::string& p : paths)
        if (p.rfind(name + "/", 0) == 0) return true;
    return false;
}

void Link(const fs::path& from, const fs::path& to, const std::string& rel,
          const std::set<std::string>& leaveOut, const std::set<std::string>& ownFolders) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        const std::string name = rel + e.path().filename().string();
        if (leaveOut.count(name) || IsSaveFolder(rel, e.path().filename())) continue;
        const fs::path target = to / e.path().filename();
        // A linked folder shows everything its source has, so a folder with an exception below it
        // must be real. Leaving out "BMP/MENI/SSmeni.bmp" makes BMP and BMP/MENI real and links
        // their other entries.
        if (e.is_directory() &&
            (ownFolders.count(name) || IsUnder(name, leaveOut) || IsUnder(name, ownFolders)))
            Link(e.path(), target, name + "/", leaveOut, ownFolders);
        else if (e.is_directory())
            fs::create_directory_symlink(e.path(), target);
        else
            fs::create_symlink(e.path(), target);
    }
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& tag)
    : root_(fs::path(CALDERYN_BUILD_DIR) / "scratch" / TestFolderName(tag)) {
    // Clears what an earlier process with the same number may have left.
    fs::remove_all(root_);
    fs::create_directories(root_);
}

ScratchFolder::~ScratchFolder() {
    // A destructor must not throw, so a failed removal is passed over.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

ScratchGameFolder::ScratchGameFolder(const std::set<std::string>& leaveOut,
                                     const std::set<std::string>& ownFolders,
                                     const fs::path& from) {
    // The base class has already made Root() and emptied it, so no link meets an existing name.
    Link(from, Root(), "", leaveOut, ownFolders);
}
