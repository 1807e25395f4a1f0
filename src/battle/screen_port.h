// The battle engine's one way to the battle window. The window implements this port and
// attaches itself for its whole life; tests attach a recording double. The engine never reads a
// widget back: whatever it needs to know is game state of its own (see view_state.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/picture.h"

// Labels of the battle window that the engine writes.
enum class BattleLabel {
    LBpare,  // production points, "PP:" and the number
};

// Buttons of the battle window that the engine enables and disables.
enum class BattleButton {
    BtREPAIR,
    btHQ,
};

// What the fire-mode wait ended with.
enum class ShotWaitResult {
    Fired,    // GInputMode left imFire: the player fired or no listed contact is left
    Closing,  // the program is closing; the order that waited must unwind
};

struct ScreenPort {
    virtual ~ScreenPort() = default;

    // The map view EKR (588 x 588), the minimap SMPBox and the unit info panel ISPIS
    // (205 x 290 while drawn); drawing on them is immediate.
    virtual Canvas& MapCanvas() = 0;
    virtual Canvas& MiniMapCanvas() = 0;
    virtual Canvas& InfoPanelCanvas() = 0;
    // The battle window's own canvas (800 x 600): the minimap square's background and the
    // status strip under the map are drawn on it.
    virtual Canvas& WindowCanvas() = 0;
    // Sizes ISPIS (205 x 290 while a card is drawn); its picture keeps what fits.
    virtual void SetInfoPanelSize(int width, int height) = 0;
    // Places SMPBox at these window pixels; its canvas then has their size.
    virtual void SetMiniMapBounds(const Rect& bounds) = 0;
    // A full redraw of the map view or the minimap begins: the window drops that surface's
    // inverting figures, since the redraw wipes what they inverted, and the redraw shows the
    // radar range or the view frame anew.
    virtual void MapViewRedrawn() = 0;
    virtual void MiniMapRedrawn() = 0;

    virtual void SetLabelCaption(BattleLabel label, const std::string& caption) = 0;
    virtual void SetButtonEnabled(BattleButton button, bool on) = 0;

    // Inverting figures: a call shows the figure, a second call with the same rectangle removes
    // it. The window keeps them apart from the picture, so a cell drawn under one leaves no
    // debris. The radar range is an ellipse on the map view, the view frame a rectangle outline
    // on the minimap, both in game pixels of their surface.
    virtual void ToggleRadarRange(const Rect& ellipse) = 0;
    virtual void ToggleMiniMapViewFrame(const Rect& frame) = 0;

    // The battle log LBinfo: a line inserted at index 0 (the top) or 1, shown at once; and the
    // whole log cleared.
    virtual void InsertLogLine(int index, const std::string& text) = 0;
    virtual void ClearLog() = 0;

    // The banner lbENDTURNPORUKA (200 x 16, centred bold Arial): text, colours, shown or hidden;
    // each call repaints it at once.
    virtual void SetBanner(const std::string& text, const QColor& textColor,
                           const QColor& background, bool visible) = 0;

    // The fire-mode wait: runs the window's nested event loop until GInputMode leaves imFire.
    virtual ShotWaitResult WaitForPlayerShot() = 0;

    // True while the battle window is shown and no modal window of ours is open above it.
    virtual bool IsBattleActive() = 0;
    // Hides and closes the battle window at the end of a mission or of the game: the one way to
    // close it, for the screens too.
    virtual void CloseBattleWindow() = 0;

    // Shows every pending drawing now: a pause is about to block the thread.
    virtual void PresentPending() = 0;
};

// A port that shows nothing: its surfaces are empty pictures, on which every drawing call does
// nothing, and it asks and waits for nothing. It stands in while no battle window is attached;
// a double that only needs real surfaces or an active battle overrides those.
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

// The port in use, never null: the quiet port (nothing drawn, nothing waited for, the battle
// never active) while no battle window or test double is attached.
ScreenPort& Port();
void SetScreenPort(ScreenPort* port);  // null restores the quiet port

// Attaches a port for the life of a scope and restores the previous one afterwards.
class ScopedScreenPort {
  public:
    explicit ScopedScreenPort(ScreenPort* port) : previous_(&Port()) { SetScreenPort(port); }
    ~ScopedScreenPort() { SetScreenPort(previous_); }
    ScopedScreenPort(const ScopedScreenPort&) = delete;
    ScopedScreenPort& operator=(const ScopedScreenPort&) = delete;

  private:
    ScreenPort* previous_;
};

// Small conveniences for engine code.
void SetBattleButtonEnabled(BattleButton button, bool on);
void InsertBattleLogLine(int index, const std::string& text);
bool IsBattleActive();  // false while the quiet port stands in
