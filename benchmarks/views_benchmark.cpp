// Full redraws of the battle map: the strategic view of 28 x 28 fields, the tactical view, the
// minimap of a 96 x 96 map and the card of a unit. Each runs at every repaint of the battle
// window and must leave room in a frame.
#include <benchmark/benchmark.h>

#include "battle/info_panel.h"
#include "battle/map_views.h"
#include "battle/screen_port.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/unit_types.h"
#include "platform/picture.h"
#include "quiet_screen.h"

namespace {

void BM_DrawTacticalView(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    SetUpBusyBattleMap();
    GMapView = TMapView::Tactical;
    for (auto _ : state) DrawTacticalView();
}
BENCHMARK(BM_DrawTacticalView)->Unit(benchmark::kMillisecond);

void BM_DrawStrategicView(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    SetUpBusyBattleMap();
    GMapView = TMapView::Strategic;
    for (auto _ : state) DrawStrategicView();
    GMapView = TMapView::Tactical;
}
BENCHMARK(BM_DrawStrategicView)->Unit(benchmark::kMillisecond);

void BM_DrawMiniMap(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    SetUpBusyBattleMap();
    SetUpMiniMap();
    for (auto _ : state) DrawMiniMap();
}
BENCHMARK(BM_DrawMiniMap)->Unit(benchmark::kMillisecond);

void BM_DrawUnitInfoPanel(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    SetUpBusyBattleMap();
    for (auto _ : state) DrawUnitInfoPanel(PlayerIdBase + 1, 1);
}
BENCHMARK(BM_DrawUnitInfoPanel)->Unit(benchmark::kMillisecond);

}  // namespace
