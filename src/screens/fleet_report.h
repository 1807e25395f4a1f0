// The fleet report F90_FLOTA: the order of battle (the player's live ships in eight class
// boxes) or the losses report, and the losses report alone, which the mission end draws on its
// own window too.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/controls.h"

// Pages of the report.
inline constexpr std::uint8_t kFleetOrderOfBattle = 1;
inline constexpr std::uint8_t kFleetLosses = 2;

// Both sides' losses from GLossList, drawn on `canvas` (a window's).
void DrawLossesReport(Canvas& canvas);
// The counts of the losses table of a side (1 the player, 2 the computer): rows 1..15 as 0..14,
// their cells 1..4 as 0..3.
using TLossCounts = std::array<std::array<int, 4>, 15>;
TLossCounts CountLosses(int side);

// The eight class boxes of the order of battle.
struct TFleetBox {
    int X = 0;
    int Y = 0;
    std::uint8_t Fill = 0;
};
// The box 1..8 of a unit type, 0 for none.
int FleetBoxOfType(int type);
// Cell n (from 0) of box b as it lies on the window.
void FleetCellPlace(int box, int n, int& x, int& y);

class TF90_FLOTA : public Form {
  public:
    TF90_FLOTA();
    ~TF90_FLOTA() override;

    // The page to draw: the headquarters sets it before showing the report.
    std::uint8_t Mode = 0;

    void FormActivate() {}
    void FormPaint();
    void btOKClick();

    void InitFleetCategoryOrigins();
    void DrawFleetCategoryHeadings();
    void DrawFleetCategoryGrid();
    void DrawOrderOfBattle();

    std::unique_ptr<SpeedButton> btOK;
    TFleetBox Boxes[9];  // 1..8
};

extern TF90_FLOTA* F90_FLOTA;
