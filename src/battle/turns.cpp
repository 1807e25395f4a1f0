#include "battle/turns.h"

// Not built yet: nothing happens.
void BeginPlayerTurn() {}
void EndPlayerPhase() {}
void SelectNextUnmovedUnit() {}
void SelectUnitAt(std::uint8_t, std::uint8_t) {}
void DeselectUnit() {}
void CenterViewOnUnit(std::uint16_t) {}
void FindAdjacentSupplier(std::uint16_t, TSupplyInfo& info) {
    info = {};
}
void UpdateRepairButton(std::uint16_t) {}
