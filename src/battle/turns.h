// The turn and phase machine, the selection of the next unit without an order, view centring
// and the supplier test behind refuelling and REPAIR.
#pragma once

#include <cstdint>

void BeginPlayerTurn();
void EndPlayerPhase();
// After an order: selects the next own unit without an order, or ends the player phase.
void SelectNextUnmovedUnit();
// Marks GMARKobj, set by the caller, as selected at (column, row); DeselectUnit removes it.
void SelectUnitAt(std::uint8_t column, std::uint8_t row);
void DeselectUnit();
// Scrolls the tactical view to the unit when it is not well inside it.
void CenterViewOnUnit(std::uint16_t id);

struct TSupplyInfo {
    std::int32_t RepairPoints = 0;  // 0 = no supplier, 3 or 4
    std::int32_t SupplierCode = 0;  // 0 none, 1 a station, 35 a WarStar, 90, 93 or 96
};
void FindAdjacentSupplier(std::uint16_t id, TSupplyInfo& info);
// Enables BtREPAIR when the unit may repair now, else disables it.
void UpdateRepairButton(std::uint16_t id);
