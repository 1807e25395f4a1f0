// The unit purchase F6_KUPI, "Unit Production Command": a fixed list of 57 unit types. Units
// chosen here are listed while the screen is open and their points taken at once; FINISH turns
// the list into units.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/checked_array.h"
#include "platform/controls.h"
#include "platform/draw_grid.h"

struct TPurchaseEntryRec {
    std::uint8_t UnitType = 0;
    std::uint8_t BandColour = 0;  // 1 navy, 2 gray
};

constexpr int PurchaseRowCount = 57;
constexpr int MaxUnitsPerType = 20;
constexpr int MaxTwoCellUnitsPerType = 14;
constexpr std::uint16_t kNoPicture = 20000;

extern CheckedArray<std::uint8_t, 0, 57> GBoughtCount;
// GBoughtPictures[cell][row]: pictures of the listed units, cell n in grid column 7 + n.
extern CheckedArray<CheckedArray<std::uint16_t, 0, 57>, 0, 28> GBoughtPictures;

// Row 1..57: that row. Row 0 and a type: the first row of the type (its row number in
// `row`, 0 when the list has none).
TPurchaseEntryRec GetPurchaseListEntry(int row, int type, int* foundRow = nullptr);
void ClearPurchaseList();

// Why a purchase of a type is refused; prNone when it may go ahead.
enum class TPurchaseRefusal {
    prNone,
    prPoints,       // message kind 57
    prRestriction,  // message kinds 251..254
    prNoStation,    // 255
    prNoFreeArea,   // 250
    prTypeLimit,    // "YOU CANT HAVE MORE UNITS OF THIS TYPE."
    prFleetFull,    // "YOU CANT HAVE MORE UNITS IN THIS MISSION."
};
// The checks of a purchase in their order, without showing anything.
TPurchaseRefusal CheckUnitPurchase(int type, std::uint8_t* messageKind = nullptr);

// Lists one unit of the type (buy 1) or takes the last listed one off (buy 0); refusals show
// their message and change nothing.
void BuyOrReturnUnit(int type, int buy);

// Creates every listed unit in the lowest free player slots; ships that find no entry field
// are taken back with their points. Returns how many were taken back.
int CreatePurchasedUnits();

// Whether some alive player unit stands in slots 1..89 (units waiting for deployment too).
bool HasAlivePlayerUnit();

void DrawPurchaseGridStatCell(Canvas& canvas, int base, int bonus, int column, const Rect& rect);

class TF6_KUPI : public Form {
  public:
    TF6_KUPI();
    ~TF6_KUPI() override;

    void FormShow();
    void FormPaint();
    void FormClose();
    void DG1DrawCell(int col, int row, const Rect& rect, TGridDrawState state);
    void DG1SelectCell(int col, int row, bool& canSelect);
    void btKUPIClick();
    void btVRATIClick();
    void BTfinishClick();
    void btHELPClick();
    // LbLOVA shows GPlayerPP.
    void ShowPoints();

    std::unique_ptr<Label> Label1, lbIMEZEM, Label2, LbLOVA, lbTXrest, lbREST1, lbREST2;
    std::unique_ptr<Image> IMzastava;
    std::unique_ptr<DrawGrid> DG1;
    std::unique_ptr<PaintBox> pbISPIS;
    std::unique_ptr<Button> btKUPI, btVRATI, btHELP, BTfinish;

  private:
    bool closingByUs_ = false;
};
