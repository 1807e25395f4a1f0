// What every benchmark of the battle needs: a battle window that keeps what is drawn and shows
// nothing, and the delivered pictures loaded once.
#pragma once

#include "battle/info_panel.h"
#include "battle/screen_port.h"
#include "data/graphics.h"
#include "data/unit_types.h"
#include "platform/picture.h"

class QuietScreen : public ScreenPort {
  public:
    QuietScreen() : map_(588, 588), mini_(300, 300), panel_(205, 290), window_(800, 600) {}
    Canvas& MapCanvas() override { return map_.canvas(); }
    Canvas& MiniMapCanvas() override { return mini_.canvas(); }
    Canvas& InfoPanelCanvas() override { return panel_.canvas(); }
    Canvas& WindowCanvas() override { return window_.canvas(); }
    void SetInfoPanelSize(int, int) override {}
    void SetMiniMapBounds(const Rect& r) override { mini_.SetSize(r.Width(), r.Height()); }
    void MapViewRedrawn() override {}
    void MiniMapRedrawn() override {}
    void SetLabelCaption(BattleLabel, const std::string&) override {}
    void SetButtonEnabled(BattleButton, bool) override {}
    void ToggleRadarRange(const Rect&) override {}
    void ToggleMiniMapViewFrame(const Rect&) override {}
    void InsertLogLine(int, const std::string&) override {}
    void ClearLog() override {}
    void SetBanner(const std::string&, const QColor&, const QColor&, bool) override {}
    ShotWaitResult WaitForPlayerShot() override { return ShotWaitResult::Fired; }
    bool IsBattleActive() override { return true; }
    void CloseBattleWindow() override {}
    void PresentPending() override {}

  private:
    Bitmap map_;
    Bitmap mini_;
    Bitmap panel_;
    Bitmap window_;
};

// The unit types, radar patterns and every picture of a battle, loaded on the first call only.
inline void LoadBattlePicturesOnce() {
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
