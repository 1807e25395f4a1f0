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

// A 96 x 96 map with terrain, cover and a band of shown units of both sides.
void SetUpBattleMap() {
    LoadBattlePicturesOnce();
    ResetGameState();
    GMapWidth = 96;
    GMapHeight = 96;
    GPlayerNation = 1;
    GEnemyNation = 2;
    GM.Fill(0);
    GpM.Fill(0);
    for (int x = 1; x <= 96; ++x)
        for (int y = 1; y <= 96; ++y) {
            if ((x * 7 + y * 13) % 11 == 0) GM(x, y) = MapWordOf(375 + (x + y) % 40);
            if ((x / 6 + y / 6) % 3 == 0) GM(x, y) = static_cast<std::uint16_t>(GM(x, y) + 10);
        }
    int slot = 0;
    for (int x = 35; x <= 62 && slot < 80; x += 2)
        for (int y = 35; y <= 62 && slot < 80; y += 5) {
            ++slot;
            const auto id = static_cast<std::uint16_t>((slot % 2 ? PlayerIdBase : ComputerIdBase) +
                                                       (slot + 1) / 2);
            TUnitRec& u = OBJ[id];
            u = TUnitRec{};
            u.TIP = static_cast<std::uint8_t>(slot % 3 ? 43 : 22);
            u.X = static_cast<std::uint8_t>(x);
            u.Y = static_cast<std::uint8_t>(y);
            u.VID = 1;
            u.Alive = 1;
            u.BMP = GUnitTypes[u.TIP].SpriteRow;
            u.oklop = GUnitTypes[u.TIP].Shield;
            u.POZADINA = GM(x, y);
            GM(x, y) = id;
        }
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
