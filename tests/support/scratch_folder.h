// Folders a test may write into: one for the running test and process under the build folder,
// so CTest's side-by-side tests and two runs sharing a build folder never meet.
#pragma once

#include <filesystem>
#include <set>
#include <string>

// An empty folder of the running test, removed when it goes. A tag tells apart two folders of
// one test.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& tag = "");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return root_ / rel; }

  private:
    std::filesystem::path root_;
};

// The delivered game folder linked into a scratch folder. `leaveOut` names entries to leave
// out (paths under the game folder, as "BMP/MENI/SSmeni.bmp"); `ownFolders` names folders made
// for real, their entries linked one by one, so a test may add files there. SAVE is never
// linked: the game makes the scratch folder's own when it first saves, so no test writes into
// the saves of the folder it copies.
class ScratchGameFolder : public ScratchFolder {
  public:
    explicit ScratchGameFolder(const std::set<std::string>& leaveOut = {},
                               const std::set<std::string>& ownFolders = {},
                               const std::filesystem::path& from = CALDERYN_GAME_DIR);
};
