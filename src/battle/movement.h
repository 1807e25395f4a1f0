// Movement: the one call that carries out every order of a unit, player's or computer's.
#pragma once

#include <cstdint>

// The tactical view shows GViewWidth x GViewHeight fields from the origin GViewX, GViewY.
inline constexpr std::int32_t GViewWidth = 14;
inline constexpr std::int32_t GViewHeight = 14;

// Carries out the order held in X2/Y2 (X2 = X and Y2 = Y: stand). Id 0 does nothing.
void MoveUnit(std::uint16_t id);

// GViewX <= column <= GViewX + GViewWidth and GViewY <= row <= GViewY + GViewHeight.
bool IsCellInView(std::int32_t column, std::int32_t row);
