// Two signals that tell an order running inside one window event to unwind.
//
// Mission ended: EndMission raises a counter that nothing resets. GGameOver cannot serve, since
// the next campaign mission, started inside the mission end, clears it again. A caller takes a
// MissionEndWatch before a call that may end the mission and does nothing more when it fired.
//
// Closing: set when the program is closing inside an order (the fire-mode wait, a close request
// of the desktop). The order then returns at its next step and no mission end follows.
#pragma once

#include <cstdint>

// Raised once on entry of every EndMission.
void RaiseMissionEnded();
std::uint32_t MissionEndCount();

class MissionEndWatch {
  public:
    MissionEndWatch() : start_(MissionEndCount()) {}
    // True once a mission ended since the watch was taken.
    bool Fired() const { return MissionEndCount() != start_; }

  private:
    std::uint32_t start_;
};

void SignalClosing();
bool IsClosing();
// For tests and a new program run only: the game itself never clears it.
void ClearClosingSignal();

// Raised by a radar sweep that revealed a new enemy contact; cleared at the start of every
// sweep. A group move stops after the member that raised it.
extern std::uint8_t GContactStop;
