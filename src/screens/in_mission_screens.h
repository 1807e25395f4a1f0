// The windows a player opens during a mission: the message window, the headquarters, the unit
// purchase and the technology centre, and what they need of the battle window.
#pragma once

#include <cstdint>
#include <functional>

class Form;
struct GameScreens;

// What these windows ask of the battle window. The battle window fills these in when it is
// created; while one is empty the call does nothing (false for Shown). Closing it, as at a
// mission end, goes through the engine's screen port.
struct TBattleWindowAccess {
    std::function<void()> Show;  // shown again as it was: no battle start, no turn start
    std::function<void()> Hide;
    std::function<bool()> Shown;
    std::function<void()> Repaint;         // the whole window, at once
    std::function<void()> RepaintMapView;  // EKR
    // Enables TMavion, the prompt for placing bought air and land units.
    std::function<void()> StartDeploymentPrompt;
    // What the desktop's close request does on the battle window; the headquarters and the
    // purchase do the same on theirs.
    std::function<void()> DesktopClose;
};
extern TBattleWindowAccess GBattleWindowAccess;

// The briefing that the headquarters' OBJECTIVE opens, set by the briefing's owner; empty, the
// button does nothing.
struct TOtherScreenAccess {
    // F08_UVOD, not modal, over the headquarters: in a battle it only shows, and closes back.
    std::function<void()> ShowBriefing;
};
extern TOtherScreenAccess GOtherScreens;

// Saves the running game as if at `turn` (its record and the offered name), through the save
// dialog; cancelled, it saves nothing. GVREME itself stays, so the windows behind the dialog
// still read the running turn. May raise the input/output error.
void SaveGameAtTurn(std::uint16_t turn);
// What SAVE GAME calls; SaveGameAtTurn unless a test puts its own here.
extern std::function<void(std::uint16_t turn)> GSaveGameAtTurn;

// The desktop's display mode of the start, put back by EXIT TO WINDOWS when it was changed.
extern std::function<void()> GRestoreDisplayMode;

// The page of the fleet report: 1 order of battle, 2 losses.
enum TFleetReportMode : std::uint8_t { frOrderOfBattle = 1, frLosses = 2 };
extern std::uint8_t GFleetReportMode;

// Creates the four windows once and attaches the message window to the battle engine's
// screens (the mission end and the campaign rules stay with whoever served them before).
void CreateInMissionScreens();
void DestroyInMissionScreens();
// The engine's screens these windows attached (null while not created): the mission end's own
// screens forward the message window here when they are attached after these.
GameScreens* GetInMissionScreens();
// The battle window's HQ button: F95_HQ, modal.
void ShowHeadquartersModal();

class TF70_PORUKA;
class TF95_HQ;
class TF6_KUPI;
class TF_TECH;
extern TF70_PORUKA* F70_PORUKA;
extern TF95_HQ* F95_HQ;
extern TF6_KUPI* F6_KUPI;
extern TF_TECH* F_TECH;
