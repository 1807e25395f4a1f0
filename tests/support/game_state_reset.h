// What the test main does around every test, so no test sees what an earlier one left.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The game's shared state as a fresh program has it, with the delivered game folder as the
// game folder: no mission, no campaign, no technologies, the tactical view.
void ResetGlobalGameState();

// Every entry under a folder (links not followed) with its kind, size and time of writing.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot SnapshotFolder(const std::filesystem::path& folder);
// The entries added, removed or changed between two snapshots.
std::vector<std::string> FolderChanges(const FolderSnapshot& before, const FolderSnapshot& after);

// Resets the game state before each test, and fails a test that wrote into the delivered game
// folder: that folder is the player's too, and a save left there changes later runs.
class PerTestGameState : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

  private:
    FolderSnapshot gameFolder_;
};
