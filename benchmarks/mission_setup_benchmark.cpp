// What the player waits for between the scenario choice and the briefing, and between the load
// dialog and the briefing: setting up the largest delivered mission (record, map, forces, names,
// artillery) and loading a saved game of it. Each must stay under 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/game_state.h"
#include "data/mission_setup.h"
#include "data/saved_game.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "opponent/groups.h"

namespace {

namespace fs = std::filesystem;

int UnitsOnMap() {
    int n = 0;
    for (std::uint16_t id = kFirstUnitId; id <= kLastUnitId; ++id)
        if (OBJ[id].X != 0) ++n;
    return n;
}

// The delivered mission with the largest map, and of those the one with the most units.
std::uint8_t LargestMission() {
    static std::uint8_t number = 0;
    if (number != 0) return number;
    InitUnitTypeTable();
    int best = -1;
    for (const TScenarioRec& r : ReadScenarioFile()) {
        if (r.Number == 0) continue;
        SetUpScenarioMission(static_cast<std::uint8_t>(r.Number));
        const int size = GMapWidth * GMapHeight * 1000 + UnitsOnMap();
        if (size > best) {
            best = size;
            number = static_cast<std::uint8_t>(r.Number);
        }
    }
    return number;
}

void Describe(benchmark::State& state, std::uint8_t number) {
    state.SetLabel("record " + std::to_string(number) + ", map " + std::to_string(GMapNo) + " (" +
                   std::to_string(GMapWidth) + " x " + std::to_string(GMapHeight) + ")");
    state.counters["units"] = UnitsOnMap();
}

void BM_SetUpLargestMission(benchmark::State& state) {
    const std::uint8_t number = LargestMission();
    for (auto _ : state) SetUpScenarioMission(number);
    Describe(state, number);
}
BENCHMARK(BM_SetUpLargestMission)->Unit(benchmark::kMillisecond);

// As the main menu's load does: the unit types, the save read whole and laid over its scenario
// and map, the computer's groups rebuilt.
void BM_LoadSavedLargestMission(benchmark::State& state) {
    const std::uint8_t number = LargestMission();
    SetUpScenarioMission(number);
    GVREME = 1;
    const fs::path save =
        fs::temp_directory_path() / ("calderyn-benchmark-" + std::to_string(getpid()) + ".sav");
    WriteSavedGame(save.string());
    for (auto _ : state) {
        InitUnitTypeTable();
        ReadSavedGame(save.string());
        BuildComputerGroups();
    }
    Describe(state, number);
    state.counters["bytes"] = static_cast<double>(fs::file_size(save));
    fs::remove(save);
}
BENCHMARK(BM_LoadSavedLargestMission)->Unit(benchmark::kMillisecond);

}  // namespace
