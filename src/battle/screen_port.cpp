/*
 * Wraps three port calls in a null test of GScreenPort, so engine code can make them without
 * knowing whether a window is attached.
 */
#include "battle/screen_port.h"

ScreenPort* GScreenPort = nullptr;

void SetBattleButtonEnabled(BattleButton button, bool on) {
    if (GScreenPort != nullptr) GScreenPort->SetButtonEnabled(button, on);
}

void InsertBattleLogLine(int index, const std::string& text) {
    if (GScreenPort != nullptr) GScreenPort->InsertLogLine(index, text);
}

bool IsBattleActive() {
    return GScreenPort != nullptr && GScreenPort->IsBattleActive();
}
