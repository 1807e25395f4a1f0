/*
 * Holds the one port pointer that the engine's screen calls go through; it points at gQuiet until
 * a port is attached or when null is set.
 */
#include "battle/screen_port.h"

namespace {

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
