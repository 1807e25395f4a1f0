// The turn and phase machine, the selection of the next unit without an order, view centring
// and the supplier test behind refuelling and REPAIR.
#pragma once

#include <cstdint>

// 1 lets the blink timer of the battle window flash the selected unit's marker.
extern std::uint8_t GBlinkOn;

// The start of a player turn: turn counter, refuelling, the automatic actions of artillery and
// radar units, the first selection and the turn-start message. Does nothing unless the battle
// window is active, or once the mission is over or the program is closing.
void BeginPlayerTurn();
// The end of the player phase, the enemy phase, the end-of-turn check and the next turn.
void EndPlayerPhase();
// After an order: selects the next own unit without an order, or ends the player phase.
void SelectNextUnmovedUnit();
// Marks GMARKobj, set by the caller, as selected at (column, row); DeselectUnit removes it.
// Both do nothing while GMARKobj is no own unit on the map.
void SelectUnitAt(std::uint8_t column, std::uint8_t row);
void DeselectUnit();
// Scrolls the view in use to the unit when it is not well inside it.
void CenterViewOnUnit(std::uint16_t id);

struct TSupplyInfo {
    std::int32_t RepairPoints = 0;  // 0 = no supplier, 3 or 4
    std::int32_t SupplierCode = 0;  // 0 none, 1 a station, 35 a WarStar, 90, 93 or 96
};
void FindAdjacentSupplier(std::uint16_t id, TSupplyInfo& info);
// Whether the unit may repair now: an own unit on the map that has not acted, no air unit,
// below its full shield and beside a supplier.
bool CanRepairUnit(std::uint16_t id);
// Enables BtREPAIR when the unit may repair now, else disables it.
void UpdateRepairButton(std::uint16_t id);
