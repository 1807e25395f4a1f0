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

// A 96 x 96 map with terrain, radar cover, stations and a unit on every fifth field of a
// diagonal band, both sides shown; the view in its middle.
void SetUpMap() {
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
    GStations.Count = 0;
    for (int k = 1; k <= 12; ++k) {
        TStationRec& s = GStations.Station[k];
        s.X = static_cast<std::uint8_t>(8 * k - 4);
        s.Y = static_cast<std::uint8_t>(100 - 8 * k);
        s.Owner = k % 2 ? 1 : 2;
        s.Class = k % 3 ? scOrdinary : scMajor;
        GM(s.X, s.Y) = MapWordOf(s.Owner == 1 ? moPlayerStation : moComputerStation);
        GStations.Count = static_cast<std::uint8_t>(k);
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
            u.PALJBA = GUnitTypes[u.TIP].Fire;
            u.SPEED = GUnitTypes[u.TIP].Speed;
            u.ENERGY = 40;
            u.Radar = GUnitTypes[u.TIP].Radar;
            u.POZADINA = GM(x, y);
            GM(x, y) = id;
        }
    GViewX = 34;
    GViewY = 34;
}

void BM_DrawTacticalView(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    SetUpMap();
    GMapView = TMapView::Tactical;
    for (auto _ : state) DrawTacticalView();
}
BENCHMARK(BM_DrawTacticalView)->Unit(benchmark::kMillisecond);

void BM_DrawStrategicView(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    SetUpMap();
    GMapView = TMapView::Strategic;
    for (auto _ : state) DrawStrategicView();
    GMapView = TMapView::Tactical;
}
BENCHMARK(BM_DrawStrategicView)->Unit(benchmark::kMillisecond);

void BM_DrawMiniMap(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    SetUpMap();
    SetUpMiniMap();
    for (auto _ : state) DrawMiniMap();
}
BENCHMARK(BM_DrawMiniMap)->Unit(benchmark::kMillisecond);

void BM_DrawUnitInfoPanel(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    SetUpMap();
    for (auto _ : state) DrawUnitInfoPanel(PlayerIdBase + 1, 1);
}
BENCHMARK(BM_DrawUnitInfoPanel)->Unit(benchmark::kMillisecond);

}  // namespace
