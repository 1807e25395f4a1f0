// Small stand-ins for the screens around the battle window in its own tests: the message window,
// the mission end, the headquarters and the picture help, each a plain notice or a small modal
// form, so a test sees the battle window alone.
#pragma once

#include <functional>
#include <string>

#include "battle/game_screens.h"

class Form;

// The lines the message window shows for GMessageKind (five, empty when blank).
struct TMessageLines {
    std::string line[5];
};
TMessageLines MessageLinesForKind(std::uint8_t kind);

class StandInScreens : public GameScreens {
  public:
    StandInScreens();
    ~StandInScreens() override;
    void ShowMessageWindow() override;
    void CloseMessageWindow() override;
    void ShowMissionEnd() override;
    // HQ and HELP of the battle window: a plain notice each, unless a test puts its own here.
    void ShowHeadquarters() override;
    void ShowMapHelp() override;
    std::function<void()> onHeadquarters;
    std::function<void()> onMapHelp;

  private:
    Form* message_ = nullptr;
};

// Attaches the stand-ins as the game's screens.
void AttachStandInScreens(StandInScreens& screens);
