/*
 * Holds the one window pointer; null is swapped for a do-nothing object, so callers need no check.
 */
#include "battle/window/battle_window_access.h"

namespace {
BattleWindowAccess gQuiet;
BattleWindowAccess* gWindow = &gQuiet;
}  // namespace

BattleWindowAccess& BattleWindow() {
    return *gWindow;
}

void SetBattleWindow(BattleWindowAccess* window) {
    gWindow = window != nullptr ? window : &gQuiet;
}
