// The battle engine's one way to the battle window. The window implements this port and sets
// GScreenPort while it is open; tests set a recording double. The engine never reads a
// widget back: whatever it needs to know is game state of its own (see view_state.h).
#pragma once

#include <string>

class Canvas;

// Labels of the battle window that the engine writes.
enum class BattleLabel {
    LBpare,  // production points, "PP:" and the number
};

struct ScreenPort {
    virtual ~ScreenPort() = default;

    // The map view EKR (588 x 588) and the minimap SMPBox; drawing on them is immediate.
    virtual Canvas& MapCanvas() = 0;
    virtual Canvas& MiniMapCanvas() = 0;

    virtual void SetLabelCaption(BattleLabel label, const std::string& caption) = 0;

    // Shows every pending drawing now: a pause is about to block the thread.
    virtual void PresentPending() = 0;
};

// The port in use; null while no battle window or test double is attached, and then every
// call that would reach the screen does nothing.
extern ScreenPort* GScreenPort;

// Attaches a port for the life of a scope and restores the previous one afterwards.
class ScopedScreenPort {
  public:
    explicit ScopedScreenPort(ScreenPort* port) : previous_(GScreenPort) { GScreenPort = port; }
    ~ScopedScreenPort() { GScreenPort = previous_; }
    ScopedScreenPort(const ScopedScreenPort&) = delete;
    ScopedScreenPort& operator=(const ScopedScreenPort&) = delete;

  private:
    ScreenPort* previous_;
};
