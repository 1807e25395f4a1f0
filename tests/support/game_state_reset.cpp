/*
 * Puts the game's globals back to fixed starting values before a test and compares the delivered
 * game folder before and after it. OnTestStart resets, then keeps a snapshot in gameFolder_;
 * OnTestEnd takes a second one and turns each difference into a test failure. A snapshot maps a
 * relative path to a short text, so comparing folders comes down to comparing strings.
 */
#include "support/game_state_reset.h"

#include <chrono>
#include <system_error>

#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/scenario.h"
#include "data/tech.h"
#include "data/unit_creation.h"

namespace fs = std::filesystem;

void ResetGlobalGameState() {
    GGameMode = 0;
    ResetGameState();
    ResetCampaignState();
    ClearTechBonuses();
    GScenario = TScenarioRec{};
    GGameOver = 0;
    GEnemyPhase = 0;
    GMapView = TMapView::Tactical;
    GFontScale = 1.0;
    GBaseDir = CALDERYN_GAME_DIR;
}

FolderSnapshot SnapshotFolder(const fs::path& folder) {
    FolderSnapshot snapshot;
    std::error_code ec;
    // The error_code forms end the walk quietly when the folder is missing or a step fails, so a
    // missing folder gives an empty snapshot.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        std::error_code statEc;
        const fs::file_status status = e.symlink_status(statEc);
        std::string what = std::to_string(static_cast<int>(status.type()));
        // Folders and links carry their kind alone. A file added to a folder is therefore reported
        // once, under its own name, and not also as a change of the folder.
        if (fs::is_regular_file(status)) {
            what += " " + std::to_string(e.file_size(statEc));
            what += " " + std::to_string(e.last_write_time(statEc).time_since_epoch().count());
        }
        snapshot[fs::relative(e.path(), folder).string()] = what;
    }
    return snapshot;
}

std::vector<std::string> FolderChanges(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::vector<std::string> changes;
    for (const auto& [name, what] : after) {
        const auto was = before.find(name);
        if (was == before.end())
            changes.push_back("added " + name);
        else if (was->second != what)
            changes.push_back("changed " + name);
    }
    // Removed names come after the whole first pass, so the list is in name order only within each
    // pass.
    for (const auto& [name, what] : before)
        if (!after.count(name)) changes.push_back("removed " + name);
    return changes;
}

void PerTestGameState::OnTestStart(const ::testing::TestInfo&) {
    ResetGlobalGameState();
    gameFolder_ = SnapshotFolder(CALDERYN_GAME_DIR);
}

void PerTestGameState::OnTestEnd(const ::testing::TestInfo&) {
    for (const std::string& change : FolderChanges(gameFolder_, SnapshotFolder(CALDERYN_GAME_DIR)))
        ADD_FAILURE() << "the test wrote into the delivered game folder: " << change;
}
