#include "battle/screen_port.h"

namespace {

// The port while no battle window or test double is attached: its surfaces are empty pictures,
// on which every drawing call does nothing, and it asks and waits for nothing.
class QuietScreenPort : public ScreenPort {
  public:
    Canvas& MapCanvas() override { return empty_.canvas(); }
    Canvas& MiniMapCanvas() override { return empty_.canvas(); }
    Canvas& InfoPanelCanvas() override { return empty_.canvas(); }
    Canvas& WindowCanvas() override { return empty_.canvas(); }
    void SetInfoPanelSize(int, int) override {}
    void SetMiniMapBounds(const Rect&) override {}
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
    bool IsBattleActive() override { return false; }
    void CloseBattleWindow() override {}
    void PresentPending() override {}

  private:
    Bitmap empty_;
};

QuietScreenPort gQuiet;
ScreenPort* gPort = &gQuiet;

}  // namespace

ScreenPort& Port() {
    return *gPort;
}

void SetScreenPort(ScreenPort* port) {
    gPort = port != nullptr ? port : &gQuiet;
}

void SetBattleButtonEnabled(BattleButton button, bool on) {
    Port().SetButtonEnabled(button, on);
}

void InsertBattleLogLine(int index, const std::string& text) {
    Port().InsertLogLine(index, text);
}

bool IsBattleActive() {
    return Port().IsBattleActive();
}
