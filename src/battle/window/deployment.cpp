// Placing bought air and land units: the list of waiting units beside the map, the pick, and the
// end of a deployment.

#include "battle/capture.h"
#include "battle/game_screens.h"
#include "battle/view_state.h"
#include "battle/window/battle_window.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"

namespace {

constexpr int kRowPitch = 23;  // half a cell plus 2
// Ten rows at a pitch of 23 pixels end at y 230, so this line starts right below the last row.
const Rect kSelectionLine{1, 230, 205, 250};

bool IsPlacedType(int type) {
    return (type >= 80 && type <= 89) || (type >= 100 && type <= 109);
}

// The list's face, and the selection line's.
Font ListFont() {
    return Font::Points("Courier New", ScaledPoints(8), true, colors::kYellow);
}

// The list row of row number r on the page shown, from 1; 0 when it lies on another page.
int RowOnPage(int r) {
    if (Form1 == nullptr || r < 1) return 0;
    // On page 2 the first row number is 11, so r = 14 gives row 4 and r = 21 gives 0.
    const int first = (Form1->deployPage - 1) * kDeployRowsPerPage + 1;
    if (r < first || r >= first + kDeployRowsPerPage) return 0;
    return r - first + 1;
}

// The bar is wiped before the id is looked at, so 0 leaves it blank. Form1 must be set, since it
// is used without a check.
void DrawSelectionLine(std::uint16_t id) {
    Canvas& c = Form1->PBAVION.GetCanvas();
    c.SolidRectangle(kSelectionLine, colors::kGray, colors::kGray);
    if (id == 0) return;
    const TUnitRec& u = OBJ[id];
    c.font = ListFont();
    c.brush.style = BrushStyle::Clear;
    c.TextOut(2, 230, "SELECTED: " + GUnitTypes[u.TIP].Code + "    " + TrimBlanks(u.IME));
}

}  // namespace

bool IsDeployableUnit(std::uint16_t id) {
    // Any of the player's 100 slots, not only the 89 a purchase hands out.
    if (id < PlayerId(1) || id > PlayerId(kSlotsPerSide)) return false;
    const TUnitRec& u = OBJ[id];
    // X stays 0 until the unit is put on the map, so a placed unit fails this test from then on.
    return u.Alive != 0 && IsPlacedType(u.TIP) && u.X == 0;
}

std::vector<std::uint16_t> TForm1::DeployLookup() const {
    // Every unit of the running deployment in slot order, placed ones too, so entry r is the
    // unit of row r.
    std::vector<std::uint16_t> lookup;
    for (const std::uint16_t id : PlayerUnitIds()) {
        const TUnitRec& u = OBJ[id];
        // BeginAirDeployment sets CornerOverlay to 1 on the waiting units and placing one leaves
        // the mark alone. Entries therefore keep their positions while units are placed, and
        // ForgetRows removes the marks at the end.
        if (IsPlacedType(u.TIP) && u.CornerOverlay == 1) lookup.push_back(id);
    }
    return lookup;
}

// Runs both to open the list and to redraw it after a page change. Row numbers already given out
// are kept, so a redraw does not move units to other rows.
void BeginAirDeployment() {
    if (Form1 == nullptr) return;
    TForm1& f = *Form1;
    f.btHQ.SetEnabled(false);
    f.ISPIS.Hide();
    f.PBAVION.Show();
    Canvas& c = f.PBAVION.GetCanvas();
    c.Fill({0, 0, f.PBAVION.Width(), f.PBAVION.Height()}, colors::kNavy);
    c.pen = {colors::kGray, 1, PenMode::Copy};
    c.brush.style = BrushStyle::Clear;
    c.Rectangle(0, 0, 200, 350);

    // Counted afresh on each call, so after a reopening or a page change the number matches the
    // units still waiting. A nonzero Y2 on one of them shows that the rows were numbered before:
    // with rows 1 to 3 and the second unit placed, rows 1 and 3 stay where they are.
    GDeployLeft = 0;
    bool numbered = false;
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (!IsDeployableUnit(id)) continue;
        ++GDeployLeft;
        if (OBJ[id].Y2 != 0) numbered = true;
    }
    int next = 0;
    if (!numbered) {
        // A fresh deployment: rows follow the slots.
        for (const std::uint16_t id : PlayerUnitIds())
            if (IsDeployableUnit(id)) OBJ[id].Y2 = static_cast<std::uint8_t>(++next);
    }
    for (const std::uint16_t id : PlayerUnitIds())
        if (IsDeployableUnit(id)) OBJ[id].CornerOverlay = 1;
    const int entries = static_cast<int>(f.DeployLookup().size());
    // Rounds up: 23 entries give (23 + 9) / 10 = 3 pages. With no entries the result is 0, and the
    // check below then puts the page back to 1.
    const int pages = (entries + kDeployRowsPerPage - 1) / kDeployRowsPerPage;
    if (f.deployPage > pages || f.deployPage < 1) f.deployPage = 1;
    for (const std::uint16_t id : PlayerUnitIds())
        if (IsDeployableUnit(id)) DrawDeployListRow(id, 1);
    DrawSelectionLine(IsDeployableUnit(GDeployUnit) ? GDeployUnit : 0);
    f.btDeployPage.SetVisible(entries > kDeployRowsPerPage);
}

// With show 1 the row is painted if it lies on the current page. Otherwise the unit has just been
// placed: its row is wiped, the count goes down, and the deployment may end or be put off from
// here. In that case id must be GDeployUnit, because the wiped row is found through id while the
// row number is cleared through GDeployUnit.
void DrawDeployListRow(std::uint16_t id, std::uint8_t show) {
    if (Form1 == nullptr) return;
    Canvas& c = Form1->PBAVION.GetCanvas();
    // Read before Y2 is cleared further down, otherwise the row to wipe could not be found.
    const int row = RowOnPage(OBJ[id].Y2);
    const int top = kRowPitch * (row - 1);
    if (show == 1) {
        if (row == 0) return;
        const TUnitRec& u = OBJ[id];
        c.SolidRectangle({2, top, 217, top + 21}, colors::kSilver, colors::kSilver);
        c.font = ListFont();
        c.brush.style = BrushStyle::Clear;
        c.TextOut(47, top + 1, GUnitTypes[u.TIP].Code + "    " + TrimBlanks(u.IME));
        // GCellBitmap is the shared drawing cell, so its former content is lost here. The picture
        // is composed at full cell size and then shrunk to 21 by 21 pixels for the row.
        Canvas& cell = GCellBitmap.canvas();
        cell.Fill({0, 0, CellSize, CellSize}, colors::kBlue);
        const int column = (u.TIP >= 107 && u.TIP <= 109) ? GetSharedSpriteColumn(u.TIP) : 6;
        // The pictures are numbered eight to a sprite row, so sprite row 5 with column 6 is
        // picture 46.
        GPlayerUnitImages.Draw(cell, 0, 0, GUnitTypes[u.TIP].SpriteRow * 8 + column);
        c.StretchDraw({2, top, 23, top + 21}, GCellBitmap);
        return;
    }
    if (row != 0) {
        c.SolidRectangle({2, top, 207, top + 21}, colors::kGray, colors::kGray);
    }
    OBJ[GDeployUnit].Y2 = 0;
    GDeployUnit = 0;
    DrawSelectionLine(0);
    if (GDeployLeft > 0) --GDeployLeft;
    // Tested before the search for a free field, so that placing the last unit ends the deployment
    // normally even when no field is left.
    if (GDeployLeft == 0) {
        EndAirDeployment();
        return;
    }
    // Units that no field near an own station can take wait for a later turn.
    if (!HasFreeCellNearPlayerStation()) {
        GMessageKind = mkNoFreeArea;
        Screens().ShowMessageWindow();
        DeferAirDeployment();
    }
}

namespace {

// The common end: the info panel and HQ come back, the rows are forgotten.
void CloseDeploymentList() {
    // Both values are cleared before SyncDeployControls runs and before EndAirDeployment opens its
    // message, so the deployment already counts as over by then.
    GDeployMode = 0;
    GDeployUnit = 0;
    if (Form1 != nullptr) {
        Form1->btHQ.SetEnabled(true);
        Form1->PBAVION.Hide();
        Form1->ISPIS.Show();
        Form1->deployPage = 1;
        Form1->SyncDeployControls();
    }
}

// With Y2 and CornerOverlay at 0, the next BeginAirDeployment numbers the waiting units from 1,
// and units placed this time no longer take up rows in its list.
void ForgetRows() {
    for (const std::uint16_t id : PlayerUnitIds()) {
        TUnitRec& u = OBJ[id];
        if (!IsPlacedType(u.TIP)) continue;
        u.Y2 = 0;
        u.CornerOverlay = 0;
    }
}

}  // namespace

void EndAirDeployment() {
    CloseDeploymentList();
    GMessageKind = mkDeployDone;
    Screens().ShowMessageWindow();
    ForgetRows();
    if (Form1 != nullptr) Form1->Invalidate();
}

// The waiting units keep X at 0, so they remain deployable. The turn is stored along with the
// flag, and TMavion is switched on to bring the list back.
void DeferAirDeployment() {
    CloseDeploymentList();
    ForgetRows();
    if (Form1 != nullptr) {
        Form1->deployDeferred = true;
        Form1->deferredTurn = GVREME;
        Form1->TMavion.SetEnabled(true);
        Form1->Invalidate();
    }
}

void TForm1::PBAVIONMouseDown(TMouseButton, TShiftState, int, int y) {
    if (GDeployMode == 0 || y < 0) return;
    // On page 2 a click at y 50 gives row 50 / 23 + 1 = 3, entry 13 and index 12. From y 230 down
    // the row is 11 or more, so a click on the selection line picks nothing.
    const int row = y / kRowPitch + 1;
    if (row > kDeployRowsPerPage) return;
    const std::vector<std::uint16_t> lookup = DeployLookup();
    const int entry = (deployPage - 1) * kDeployRowsPerPage + row;
    if (entry < 1 || entry > static_cast<int>(lookup.size())) return;
    const std::uint16_t id = lookup[static_cast<std::size_t>(entry - 1)];
    // A placed unit still has its entry in the lookup, so a click on its wiped row has to be
    // turned away here.
    if (!IsDeployableUnit(id)) return;
    GDeployUnit = id;
    DrawSelectionLine(id);
}

void TForm1::btDeployLaterClick() {
    // The input mode must be imOrders too, so the deployment cannot be put off during the
    // fire-mode wait.
    if (GDeployMode == 0 || GInputMode != imOrders) return;
    DeferAirDeployment();
}

void TForm1::btDeployPageClick() {
    if (GDeployMode == 0) return;
    const int entries = static_cast<int>(DeployLookup().size());
    const int pages = (entries + kDeployRowsPerPage - 1) / kDeployRowsPerPage;
    // Wraps from the last page to the first. The call below repaints the whole list and keeps the
    // current pick if that unit is still waiting.
    deployPage = deployPage >= pages ? 1 : deployPage + 1;
    BeginAirDeployment();
}
