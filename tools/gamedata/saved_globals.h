// Producers run the game's own readers on a folder, which borrows the game's globals. This
// gives them back however the producer ends, so one producer never leaks into the next.
#pragma once

#include <cstdint>
#include <string>

#include "data/game_state.h"
#include "data/scenario.h"
#include "platform/checked_array.h"

namespace gamedata {

class SavedGameGlobals {
  public:
    // `resetOnExit` also clears the rest of the game state (units, map) on the way out.
    explicit SavedGameGlobals(bool resetOnExit = false)
        : resetOnExit_(resetOnExit),
          baseDir_(GBaseDir),
          mode_(GGameMode),
          difficulty_(GDifficulty),
          player_(GPlayerNation),
          enemy_(GEnemyNation),
          scenario_(GScenario),
          objectives_(GObjectives) {}
    ~SavedGameGlobals() {
        GBaseDir = baseDir_;
        GGameMode = mode_;
        GDifficulty = difficulty_;
        GPlayerNation = player_;
        GEnemyNation = enemy_;
        GScenario = scenario_;
        GObjectives = objectives_;
        if (resetOnExit_) ResetGameState();
    }
    SavedGameGlobals(const SavedGameGlobals&) = delete;
    SavedGameGlobals& operator=(const SavedGameGlobals&) = delete;

  private:
    bool resetOnExit_;
    std::string baseDir_;
    std::uint8_t mode_;
    std::uint8_t difficulty_;
    std::uint8_t player_;
    std::uint8_t enemy_;
    TScenarioRec scenario_;
    CheckedArray<TObjectiveRec, 1, 2> objectives_;
};

}  // namespace gamedata
