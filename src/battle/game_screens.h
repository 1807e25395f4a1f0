// What the battle engine and the battle window ask of the game's other screens: the message
// window, the mission-end screen and the campaign rules behind it, the headquarters, the map
// help and the next mission's briefing. The screens attach themselves when they are created;
// until then, and in headless tests, the windows return at once and the rules are the game's.
#pragma once

#include <cstdint>

struct GameScreens {
    virtual ~GameScreens() = default;

    // The message window F70_PORUKA, modal, for GMessageKind.
    virtual void ShowMessageWindow() {}
    virtual void CloseMessageWindow() {}
    // The mission-end screen F85_KRAJ, modal; a campaign's next mission may start inside it.
    virtual void ShowMissionEnd() {}
    // The battle window's HQ and HELP: F95_HQ, and Fhelp with Tag 1, both modal.
    virtual void ShowHeadquarters() {}
    virtual void ShowMapHelp() {}
    // The mission end's way on in a campaign: the briefing F08_UVOD, modal; its activation sets
    // up GScenarioCode's mission.
    virtual void ShowBriefing() {}
    // The code of the campaign's mission at `step`; 0 when the campaign has none there. The
    // defaults are the game's own campaign rules, so headless runs play campaigns on.
    virtual std::uint16_t GetNextCampaignMissionCode(std::uint16_t campaignCode, std::uint8_t step);
    // Books the running campaign mission's result; may raise the input/output error.
    virtual void RecordCampaignMissionResult();
};

// Never null: the headless defaults while no screen is attached.
GameScreens& Screens();
void SetGameScreens(GameScreens* screens);  // null restores the defaults
