// The technology centre F_TECH: technologies that raise one value of every player unit of a
// technology class, three marks a class and kind, bought in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/checked_array.h"
#include "platform/controls.h"
#include "platform/draw_grid.h"

struct TTechRec {
    std::uint8_t Class = 0;
    std::uint8_t Kind = 0;
    std::uint8_t Mark = 0;
    std::uint8_t Points = 0;
    std::uint16_t Price = 0;
};

enum TTechStatus : std::uint8_t { tsAvailable = 0, tsOwned = 1, tsPreviousNeeded = 2 };

struct TTechRowRec {
    std::uint8_t Class = 0;
    std::uint8_t Kind = 0;
    std::string ClassName;
    std::string TechName;
    std::uint8_t Mark = 0;
    std::uint8_t Points = 0;
    std::uint16_t Price = 0;
    std::uint8_t Status = 0;
};

constexpr int kTechEntries = 94;

extern CheckedArray<TTechRec, 1, 100> GTechList;
extern CheckedArray<TTechRowRec, 1, 50> GTechRows;
extern std::uint8_t GTechKind;

void InitTechnologyTable();
// Rows 1..n of GTechRows for the kind; returns n.
int BuildTechnologyList(int kind);
// The status of a mark against the player's bonus b: d = mark - b, signed.
TTechStatus TechStatus(int mark, int bonus);
// Refusals show their box or message; true when row r may be bought.
bool CanBuyTechnology(int r);
// The purchase of row r after CanBuyTechnology: points, bonus, statuses, the class's units.
void BuyTechnology(int r);

class TF_TECH : public Form {
  public:
    TF_TECH();
    ~TF_TECH() override;

    void FormShow();
    void FormPaint();
    void DG1DrawCell(int col, int row, const Rect& rect, TGridDrawState state);
    void DG1SelectCell(int col, int row, bool& canSelect);
    void KindClick(int kind);
    void btKUPIClick();
    void btKrajClick();
    void DrawTechnologyDescription(int row);
    void ShowPoints();

    std::unique_ptr<Label> Label1, lbPare;
    std::unique_ptr<Button> btOKL, btFIR, btV, btRANGE, btFuel, btKUPI, btKraj;
    std::unique_ptr<DrawGrid> DG1;
};
