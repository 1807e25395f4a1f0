// The windows a player opens during a mission: the message window, the headquarters, the unit
// purchase and the technology centre. They reach the battle window through BattleWindow().
#pragma once

#include <cstdint>
#include <functional>

struct GameScreens;

// Saves the running game as if at `turn` (its record and the offered name), through the save
// dialog; cancelled, it saves nothing. GVREME itself stays, so the windows behind the dialog
// still read the running turn. May raise the input/output error.
void SaveGameAtTurn(std::uint16_t turn);
// What SAVE GAME calls; SaveGameAtTurn unless a test puts its own here.
extern std::function<void(std::uint16_t turn)> GSaveGameAtTurn;

// The page of the fleet report: 1 order of battle, 2 losses.
enum TFleetReportMode : std::uint8_t { frOrderOfBattle = 1, frLosses = 2 };
extern std::uint8_t GFleetReportMode;

// Creates the four windows once and attaches the message window and the headquarters (F95_HQ,
// modal) to the battle engine's screens (the mission end, the map help, the briefing and the
// campaign rules stay with whoever served them before).
void CreateInMissionScreens();
void DestroyInMissionScreens();
// The engine's screens these windows attached (null while not created): the mission end's own
// screens forward the message window here when they are attached after these.
GameScreens* GetInMissionScreens();

class TF70_PORUKA;
class TF95_HQ;
class TF6_KUPI;
class TF_TECH;
extern TF70_PORUKA* F70_PORUKA;
extern TF95_HQ* F95_HQ;
extern TF6_KUPI* F6_KUPI;
extern TF_TECH* F_TECH;
