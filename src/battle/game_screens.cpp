#include "battle/game_screens.h"

namespace {
GameScreens gHeadless;
GameScreens* gScreens = &gHeadless;
}  // namespace

GameScreens& Screens() {
    return *gScreens;
}

void SetGameScreens(GameScreens* screens) {
    gScreens = screens != nullptr ? screens : &gHeadless;
}
