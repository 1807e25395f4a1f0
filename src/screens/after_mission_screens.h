// The windows after a mission and around it: the mission end, the hall of fame, the score
// submission, the fleet report, the tutorial and the help pictures, and the battle engine's
// mission-end and campaign calls that they serve.
#pragma once

#include <cstdint>

#include "battle/game_screens.h"

// The engine's screens with the mission end, the map help and the next mission's briefing
// filled in (the campaign rules are the defaults'); the message window and the headquarters go
// on to `messages` (the in-mission screens), when given.
class AfterMissionScreens : public GameScreens {
  public:
    explicit AfterMissionScreens(GameScreens* messages = nullptr) : messages_(messages) {}
    void ShowMessageWindow() override;
    void CloseMessageWindow() override;
    void ShowMissionEnd() override;
    void ShowHeadquarters() override;
    void ShowMapHelp() override;
    void ShowBriefing() override;

  private:
    GameScreens* messages_;
};

// Creates the windows once and attaches AfterMissionScreens (forwarding the message window to
// `messages`) to the battle engine. Destroy detaches them again.
void CreateAfterMissionScreens(GameScreens* messages = nullptr);
void DestroyAfterMissionScreens();
AfterMissionScreens* GetAfterMissionScreens();

// What the menu, the headquarters and the purchase open:
void ShowHallOfFameFromMenu();            // GScoreTable := 1, F88_SKOR modal
void ShowTutorial();                      // FTUTOR modal at its first page
void ShowPictureHelp(int tag);            // Fhelp modal: 1 the battle map, 2 the purchase
void ShowFleetReport(std::uint8_t mode);  // F90_FLOTA modal: 1 order of battle, 2 losses
