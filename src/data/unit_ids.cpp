/*
 * Builds the id ranges for walks over a side's units; ranges of slots in use carry a count
 * function, so a count that changes during a walk moves its end.
 */
#include "data/unit_ids.h"

#include <algorithm>

#include "data/unit_types.h"

int LastPlayerSlot() {
    return std::min<int>(GNOBROD, kMaxPlayerSlot);
}

int LastComputerSlot() {
    return std::min<int>(GComputerUnitCount, kMaxComputerSlot);
}

UnitIdRange PlayerUnitIds() {
    return {PlayerIdBase, &LastPlayerSlot};
}

UnitIdRange ComputerUnitIds() {
    return {ComputerIdBase, &LastComputerSlot};
}

UnitIdRange UnitIdsOfSide(int side) {
    if (side == 1) return PlayerUnitIds();
    if (side == 2) return ComputerUnitIds();
    // The int 0 selects the constructor with a fixed slot count, giving an empty range.
    return {PlayerIdBase, 0};
}

UnitIdRange EverySlotIdOfSide(int side) {
    return {side == 2 ? ComputerIdBase : PlayerIdBase, kSlotsPerSide};
}

bool HasSecondCell(std::uint16_t id) {
    return IsTwoCellType(OBJ[id].TIP) && SecondCellId(id) <= kLastUnitId;
}
