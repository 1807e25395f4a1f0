// The headquarters F95_HQ: the in-mission command menu with the roster of the player's units.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/shape.h"

// One roster row: the unit's slot, its column's x0 and its row's y.
struct THQRosterRow {
    int Slot = 0;
    int X0 = 0;
    int Y = 0;
};
// The rows the roster shows now: alive units of slots 1..min(GNOBROD, 42).
std::vector<THQRosterRow> HQRosterLayout();
// The objective line for objective 1 (kinds 4 and 5), empty for the others.
std::string HQObjectiveLine();

void DrawHQRosterSpace();

class TF95_HQ : public Form {
  public:
    TF95_HQ();
    ~TF95_HQ() override;

    void FormPaint();
    void btBUYClick();
    void sbtTECHClick();
    void BTobjClick();
    void btORDERClick();
    void btLOSSESClick();
    void sbtTUTORClick();
    void btHELPClick();
    void btENDClick();
    void btWINClick();
    void btRETURNClick();

    std::unique_ptr<Label> Label1, lbHQ, LBIMEZEMLJE;
    std::unique_ptr<Image> IMzastava;
    std::unique_ptr<Shape> Shape1, Shape2;
    std::unique_ptr<SpeedButton> btBUY, sbtTECH, BTobj, btORDER, btLOSSES, sbtTUTOR, btHELP, btEND,
        btWIN, btRETURN;

  private:
    void CloseByUs();
    bool closingByUs_ = false;
};
