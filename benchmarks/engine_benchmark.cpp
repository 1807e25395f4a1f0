// The reach and the path of a move run inside the click that gives the order: each must stay
// well under a millisecond for the largest reach (SPEED 10) on the largest map (100 x 100).
#include <benchmark/benchmark.h>

#include "battle/movement.h"
#include "battle/paths.h"
#include "battle/screen_port.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/unit_types.h"
#include "platform/picture.h"
#include "quiet_screen.h"

namespace {

constexpr std::uint16_t kUnit = 60001;
constexpr int kX = 50;
constexpr int kY = 50;

// A 100 x 100 map with a destroyer of SPEED 10 in its middle, the view on it. With obstacles,
// every seventh field in a scattered pattern is one (but never the unit's own).
void SetUpBattle(bool obstacles) {
    LoadBattlePicturesOnce();
    ResetGameState();
    GMapWidth = 100;
    GMapHeight = 100;
    GMapView = TMapView::Tactical;
    GM.Fill(0);
    GpM.Fill(0);
    if (obstacles) {
        for (int x = 1; x <= 100; ++x)
            for (int y = 1; y <= 100; ++y)
                if ((x * 31 + y * 17) % 7 == 0) GM(x, y) = MapWordOf(372);
    }
    GViewX = kX - 8;
    GViewY = kY - 8;
    TUnitRec& u = OBJ[kUnit];
    u = TUnitRec{};
    u.TIP = 43;
    u.SPEED = 10;
    u.ENERGY = 30;
    u.X = kX;
    u.Y = kY;
    u.VID = 1;
    u.Alive = 1;
    u.BMP = GUnitTypes[43].SpriteRow;
    u.oklop = GUnitTypes[43].Shield;
    u.POZADINA = 0;
    GM(kX, kY) = kUnit;
}

void BM_MarkReachAreaCompute(benchmark::State& state) {
    SetUpBattle(state.range(0) != 0);
    for (auto _ : state) {
        GReachGrid.Clear();
        MarkReachArea(kUnit, rmCompute);
        benchmark::DoNotOptimize(GReachGrid.At(10, 10));
    }
}
BENCHMARK(BM_MarkReachAreaCompute)
    ->ArgName("obstacles")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// Marking draws every reached field onto the map view; the clearing is not counted.
void BM_MarkReachAreaShow(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    SetUpBattle(state.range(0) != 0);
    for (auto _ : state) {
        MarkReachArea(kUnit, rmShow);
        state.PauseTiming();
        ClearReachMarks(kUnit);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MarkReachAreaShow)
    ->ArgName("obstacles")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// To the far corner of the window, ten steps away.
void BM_FindMovePath(benchmark::State& state) {
    SetUpBattle(state.range(0) != 0);
    GReachGrid.Clear();
    MarkReachArea(kUnit, rmCompute);
    int tx = kX + 10;
    int ty = kY + 10;
    while (GReachGrid.At(tx - kX, ty - kY) == 0) --ty;  // the farthest reachable there
    TPath path;
    for (auto _ : state) {
        FindMovePath(kX, kY, tx, ty, 10, path);
        benchmark::DoNotOptimize(path[1].X);
    }
}
BENCHMARK(BM_FindMovePath)->ArgName("obstacles")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A destination far beyond the reach: the computed area, the cut to the box and the scan.
void BM_ClampMoveTargetToRange(benchmark::State& state) {
    SetUpBattle(state.range(0) != 0);
    TUnitRec& u = OBJ[kUnit];
    for (auto _ : state) {
        u.X2 = 95;
        u.Y2 = 72;
        ClampMoveTargetToRange(kUnit);
        benchmark::DoNotOptimize(u.X2);
    }
}
BENCHMARK(BM_ClampMoveTargetToRange)
    ->ArgName("obstacles")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
