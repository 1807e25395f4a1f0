// Unit slots and cells: which ids a side's slots give, the side an id belongs to, and the
// second field of a two-cell unit. Every walk over a side's units goes through these, so the
// bounds are written once.
#pragma once

#include <cstdint>

#include "data/game_state.h"

// The first cells of slots 1..n of one side, in slot order, for a range-for. A count of slots in
// use is read afresh at every step, as a plain counted loop would read it.
class UnitIdRange {
  public:
    struct End {};
    class Iterator;

    // Slots 1..slots of the side whose ids follow base.
    UnitIdRange(std::uint16_t base, int slots) : base_(base), slots_(slots) {}
    // Slots 1..lastSlot(), the count read at every step.
    UnitIdRange(std::uint16_t base, int (*lastSlot)()) : base_(base), lastSlot_(lastSlot) {}

    Iterator begin() const;
    End end() const { return {}; }

  private:
    int LastId() const { return base_ + (lastSlot_ != nullptr ? lastSlot_() : slots_); }

    std::uint16_t base_;
    int slots_ = 0;
    int (*lastSlot_)() = nullptr;
};

class UnitIdRange::Iterator {
  public:
    std::uint16_t operator*() const { return id_; }
    Iterator& operator++() {
        ++id_;
        return *this;
    }
    bool operator==(End) const { return id_ > range_.LastId(); }

  private:
    friend class UnitIdRange;
    Iterator(std::uint16_t id, const UnitIdRange& range) : id_(id), range_(range) {}
    std::uint16_t id_;
    UnitIdRange range_;
};

inline UnitIdRange::Iterator UnitIdRange::begin() const {
    return Iterator(static_cast<std::uint16_t>(base_ + 1), *this);
}

// ---------------------------------------------------------------------------------------------
// Slots

// Each side has slots 1..100; the player is handed out 1..kMaxPlayerSlot of them.
constexpr int kSlotsPerSide = 100;

constexpr std::uint16_t PlayerId(int slot) {
    return static_cast<std::uint16_t>(PlayerIdBase + slot);
}
constexpr std::uint16_t ComputerId(int slot) {
    return static_cast<std::uint16_t>(ComputerIdBase + slot);
}

// The player's slots in use, 1..GNOBROD, never past slot 89: the player holds no others.
int LastPlayerSlot();
// The computer's slots in use, 1..GComputerUnitCount, never past slot 100.
int LastComputerSlot();

// First cells of the slots in use, in slot order.
UnitIdRange PlayerUnitIds();
UnitIdRange ComputerUnitIds();
// Side 1 the player's, side 2 the computer's; no ids for any other side.
UnitIdRange UnitIdsOfSide(int side);

// All 100 slots of a side (1 player, 2 computer), counts aside: a unit being created is not
// counted yet, and its name must still differ from every living one of its side.
UnitIdRange EverySlotIdOfSide(int side);

// A first cell of a slot the side hands out: player 60001..60089, computer 60201..60300.
constexpr bool IsPlayerSlotId(std::uint16_t id) {
    return id > PlayerIdBase && id <= PlayerId(kMaxPlayerSlot);
}
constexpr bool IsComputerSlotId(std::uint16_t id) {
    return id > ComputerIdBase && id <= ComputerId(kMaxComputerSlot);
}

// An id of the unit records, 60001..60400; a map word in this range is the unit standing there.
constexpr bool IsUnitId(std::uint16_t word) {
    return word >= kFirstUnitId && word <= kLastUnitId;
}

// For creation, visibility and technology an id above ComputerIdBase is the computer's.
constexpr bool IsComputerId(std::uint16_t id) {
    return id > ComputerIdBase;
}
// 1 player, 2 computer, as the technology table and the stations count sides.
constexpr int SideOfId(std::uint16_t id) {
    return IsComputerId(id) ? 2 : 1;
}

// ---------------------------------------------------------------------------------------------
// Second cells

constexpr std::uint16_t SecondCellId(std::uint16_t id) {
    return static_cast<std::uint16_t>(id + kSecondCellOffset);
}

// The second cells: 60101..60200 for the player, 60301..60400 for the computer.
constexpr bool IsSecondCellId(std::uint16_t id) {
    return (id > PlayerIdBase + kSecondCellOffset && id <= ComputerIdBase) ||
           (id > ComputerIdBase + kSecondCellOffset && id <= kLastUnitId);
}

// The unit a cell belongs to: a second cell stands for id - 100, any other id for itself.
constexpr std::uint16_t FirstCellId(std::uint16_t cell) {
    return IsSecondCellId(cell) ? static_cast<std::uint16_t>(cell - kSecondCellOffset) : cell;
}

// True when the unit is of a two-cell type and its second cell is a unit record.
bool HasSecondCell(std::uint16_t id);
