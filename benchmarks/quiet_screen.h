// What every benchmark of the battle needs: a battle window that keeps what is drawn and shows
// nothing, the delivered pictures loaded once, and a busy map to draw.
#pragma once

#include "battle/info_panel.h"
#include "battle/screen_port.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/unit_types.h"
#include "platform/picture.h"

// The quiet port with real surfaces, so drawing costs what it costs on screen, and a battle
// that counts as active.
class QuietScreen : public QuietScreenPort {
  public:
    QuietScreen() : map_(588, 588), mini_(300, 300), panel_(205, 290), window_(800, 600) {}
    Canvas& MapCanvas() override { return map_.canvas(); }
    Canvas& MiniMapCanvas() override { return mini_.canvas(); }
    Canvas& InfoPanelCanvas() override { return panel_.canvas(); }
    Canvas& WindowCanvas() override { return window_.canvas(); }
    void SetMiniMapBounds(const Rect& r) override { mini_.SetSize(r.Width(), r.Height()); }
    bool IsBattleActive() override { return true; }

  private:
    Bitmap map_;
    Bitmap mini_;
    Bitmap panel_;
    Bitmap window_;
};

// The unit types, radar patterns and every picture of a battle, loaded on the first call only.
inline void LoadBattlePicturesOnce() {
    // An inline function has one static for the whole program, so all benchmarks share this flag.
    // It is set after the last loader, so a load that throws is tried again from the start.
    static bool loaded = false;
    if (loaded) return;
    InitUnitTypeTable();
    BuildRadarPatterns();
    LoadGameBitmaps();
    LoadTerrainTiles(1);
    ResetBackgroundTileList();
    CreateMapBackBuffers();
    LoadPanelBitmaps();
    loaded = true;
}

// A 96 x 96 map with terrain, radar cover, stations and a unit on every fifth field of a
// diagonal band, both sides shown; the view in its middle.
inline void SetUpBusyBattleMap() {
    // Must come first: the unit loop below copies sprite row, shield, fire, speed and radar from
    // GUnitTypes.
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
            // At (1, 2) the sum is 33, a multiple of 11, so the field gets object 375 + 3 = 378.
            if ((x * 7 + y * 13) % 11 == 0) GM(x, y) = MapWordOf(375 + (x + y) % 40);
            // Adding 10 raises the tens digit, which DrawMapCell reads as shade 1; an empty field
            // becomes the word 10.
            if ((x / 6 + y / 6) % 3 == 0) GM(x, y) = static_cast<std::uint16_t>(GM(x, y) + 10);
        }
    GStations.Count = 0;
    // The stations run down a diagonal from (4, 92) to (92, 4). They are written after the terrain
    // because they replace the whole word of their field.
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
    // Fourteen columns of six rows would make 84 units; the cap stops at 80, which is 40 for each
    // side.
    for (int x = 35; x <= 62 && slot < 80; x += 2)
        for (int y = 35; y <= 62 && slot < 80; y += 5) {
            ++slot;
            // Odd slots go to the player and even ones to the computer, numbered in pairs: slots 1
            // and 2 both give number 1, slots 79 and 80 number 40.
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
            // The field's word has to be saved before the id replaces it, since DrawUnitCell
            // paints the ground under a unit from this copy.
            u.POZADINA = GM(x, y);
            GM(x, y) = id;
        }
    GViewX = 34;
    GViewY = 34;
}
