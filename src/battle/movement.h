// Movement: the one call that carries out every order of a unit, player's or computer's.
#pragma once

#include <cstdint>

// The tactical view shows GViewWidth x GViewHeight fields from the origin GViewX, GViewY.
inline constexpr std::int32_t GViewWidth = 14;
inline constexpr std::int32_t GViewHeight = 14;

// Carries out the order held in X2/Y2 (X2 = X and Y2 = Y: stand; X2 or Y2 0: stand too). Id 0
// does nothing. The unit has acted afterwards, whether it could move or not.
void MoveUnit(std::uint16_t id);

// Rebuilds GReachGrid for the unit and replaces X2/Y2 by a reachable field near the wanted one,
// or by (0, 0) when there is none.
void ClampMoveTargetToRange(std::uint16_t id);

struct TReachableCell {
    std::uint8_t X = 0;  // 0, 0: none found
    std::uint8_t Y = 0;
    std::uint8_t Ring = 0;  // the square of the scan it was found in; 0 = the field itself
    bool operator==(const TReachableCell&) const = default;
};

// The field (column, row) when the unit reaches it and may end there, else the first such
// field of growing squares around it.
void FindReachableCellNear(std::uint16_t id, std::int32_t column, std::int32_t row,
                           TReachableCell& result);
// Whether the unit may end its move on (column, row): computer units keep a free field between
// each other, except those heading for a station and explorers and frigates of types 20 and 30.
bool IsCellClearOfComputerNeighbours(std::uint16_t id, std::int32_t column, std::int32_t row);

// Moves one cell of a unit (second = the second cell of a two-cell unit) from (cx, cy) to
// (nx, ny) facing `heading`, redrawing both fields and the minimap.
void StepUnit(std::uint16_t id, std::int32_t cx, std::int32_t cy, std::int32_t nx, std::int32_t ny,
              std::uint8_t heading, bool second);

// GViewX <= column <= GViewX + GViewWidth and GViewY <= row <= GViewY + GViewHeight.
bool IsCellInView(std::int32_t column, std::int32_t row);
