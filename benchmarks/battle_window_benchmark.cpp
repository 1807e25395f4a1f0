// The battle window itself: one edge-scroll step (a 30 ms timer, so it must stay far below a
// frame) and a whole repaint of the window on a 96 x 96 map.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/info_panel.h"
#include "battle/map_views.h"
#include "battle/view_state.h"
#include "battle/window/battle_window.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/unit_types.h"
#include "platform/window.h"
#include "quiet_screen.h"

namespace {

// The busy map with the first player unit selected.
void SetUpBattleMap() {
    SetUpBusyBattleMap();
    GNOBROD = 40;
    GComputerUnitCount = 40;
    GMARKobj = PlayerIdBase + 1;
    GViewX = 34;
    GViewY = 34;
    GMapView = TMapView::Tactical;
    GInputMode = imOrders;
}

struct Window {
    Window() {
        SetUpBattleMap();
        form = std::make_unique<TForm1>();
        SetUpMiniMap();
        form->Show();
        form->Repaint();
    }
    GameScreen screen;
    std::unique_ptr<TForm1> form;
};

void BM_ScrollStep(benchmark::State& state) {
    Window w;
    int step = 0;
    for (auto _ : state) {
        // Right and back left, so the view stays in the middle of the map.
        GScrollDir = (step++ % 2) ? 1 : 2;
        w.form->T1SKROLTimer();
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

void BM_FormPaint(benchmark::State& state) {
    Window w;
    for (auto _ : state) w.form->Repaint();
}
BENCHMARK(BM_FormPaint)->Unit(benchmark::kMillisecond);

}  // namespace
