/*
 * Paints one of two pages, picked by Mode, on the form's canvas, and offers the losses page as a
 * free function for other canvases. The losses page reads GLossList twice for each side, once to
 * count and once to place icons, and kLossRows decides the row in both. The order of battle sets
 * the box origins, draws headings and empty cells, then puts the living units over them. Its steps
 * share Boxes, whose Fill is the next free cell of a box and has to be zeroed before each pass.
 */
#include "screens/fleet_report.h"

#include "battle/services.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"

TF90_FLOTA* F90_FLOTA = nullptr;

namespace {

const QColor kCellFill{52, 55, 80};

// A null Label marks an unused cell, so Label has to be tested before Type is compared or text is
// built from it.
struct TLossCell {
    const char* Label;
    std::uint8_t Type;
};
// Cells match one exact type each, while the icon range takes in a whole class. The two can
// therefore point to different rows: type 72 draws its icon in row 2 (70 to 79) but is counted in
// row 3 under MA.
struct TLossRow {
    TLossCell Cells[4];
    int IconFrom;  // icons of types IconFrom..IconTo; -1 none
    int IconTo;
};

// The report's own table: labels differ in places from the types' codes.
const TLossRow kLossRows[15] = {
    {{{"wG", 38}, {"wP", 37}, {"wA", 36}, {"ws", 35}}, 35, 39},
    {{{"MG", 78}, {"MS", 76}, {"MP", 74}, {"MM", 73}}, 70, 79},
    {{{"MA", 72}, {"ML", 70}, {nullptr, 0}, {nullptr, 0}}, -1, -1},
    {{{"BG", 68}, {"BS", 66}, {"BP", 64}, {"Bb", 63}}, 60, 69},
    {{{nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}, -1, -1},
    {{{"CG", 58}, {"CS", 56}, {"CP", 54}, {"Cr", 53}}, 50, 59},
    {{{"CA", 52}, {"CL", 50}, {nullptr, 0}, {nullptr, 0}}, -1, -1},
    {{{"DS", 46}, {"DP", 44}, {"De", 43}, {nullptr, 0}}, 43, 49},
    {{{"DR", 42}, {"DL", 40}, {nullptr, 0}, {nullptr, 0}}, 40, 42},
    {{{"SS", 16}, {"SP", 14}, {"SU", 13}, {"SL", 10}}, 10, 19},
    {{{"FP", 33}, {"Fr", 32}, {"FL", 30}, {nullptr, 0}}, 30, 34},
    {{{"GP", 28}, {"Gb", 27}, {"GL", 25}, {nullptr, 0}}, 25, 29},
    {{{"BS", 88}, {"BP", 87}, {"Bo", 86}, {"IP", 84}}, 84, 89},
    {{{"In", 83}, {"IA", 82}, {"FP", 81}, {"Ft", 80}}, 80, 83},
    {{{"TT", 8}, {"Tp", 6}, {"TR", 3}, {"TL", 2}}, 2, 9},
};

// Returns the row counted from 1, so callers subtract 1 to index kLossRows. The ranges do not
// overlap, which makes the first match the only one: type 45 gives 8. 0 means the type has no
// icons and is left out of the report.
int IconRowOfType(int type) {
    for (int r = 0; r < 15; ++r)
        if (kLossRows[r].IconFrom >= 0 && type >= kLossRows[r].IconFrom &&
            type <= kLossRows[r].IconTo)
            return r + 1;
    return 0;
}

// The picture index of a unit's first cell facing up (the fixed column for its types).
int FacingUpPicture(int spriteRow, int type) {
    // A sprite row holds eight pictures, and column 6 serves the types outside these two ranges:
    // row 3 gives 3 * 8 + 6 = 30.
    const bool fixed = (type >= 35 && type <= 39) || (type >= 107 && type <= 109);
    return spriteRow * 8 + (fixed ? GetSharedSpriteColumn(type) : 6);
}

// Composes the picture at full size, 42 by 42, in the shared GCellBitmap and copies it to the
// canvas at half size. The bitmap is only scratch space: each call overwrites what it held.
void DrawLossIcon(Canvas& canvas, const ImageList& images, int picture, int x, int y) {
    Canvas& cell = GCellBitmap.canvas();
    if (GCellBitmap.Width() != 42) GCellBitmap.SetSize(42, 42);
    cell.Fill({0, 0, 42, 42}, kCellFill);
    images.Draw(cell, 0, 0, picture);
    canvas.CopyRect({x, y, x + 21, y + 21}, GCellBitmap, {0, 0, 42, 42});
}

// Both tables are indexed by box number, 1 to 8. Entry 0 is a filler, and FleetCellPlace divides
// by the per-row value, so box 0 must not reach it.
const int kBoxCells[9] = {0, 15, 15, 15, 15, 15, 15, 8, 8};
const int kBoxPerRow[9] = {0, 5, 5, 5, 5, 5, 5, 8, 8};

}  // namespace

// Counts by exact type, so a loss whose type lies in an icon range but has no cell of its own,
// such as 45, adds to no count.
TLossCounts CountLosses(int side) {
    TLossCounts counts{};
    // Entries are numbered from 1, and a Count above kMaxLosses is read only up to kMaxLosses.
    for (int i = 1; i <= GLossList.Count && i <= kMaxLosses; ++i) {
        const TLossRec& loss = GLossList.Entries[i];
        if (loss.Side != side || IconRowOfType(loss.UnitType) == 0) continue;
        // The type's cell may stand in a row without icons of its own (CL, CA, ML, MA).
        [&] {
            for (int r = 0; r < 15; ++r)
                for (int k = 0; k < 4; ++k) {
                    const TLossCell& cell = kLossRows[r].Cells[k];
                    if (cell.Label != nullptr && cell.Type == loss.UnitType) {
                        // The return leaves both loops at once, so one loss raises one cell only.
                        ++counts[r][k];
                        return;
                    }
                }
        }();
    }
    return counts;
}

// Draws the player's half from x 1 and the computer's from x 400, in that order; the second pass
// paints over part of the first. It sets font, brush and pen on the canvas and does not restore
// them.
void DrawLossesReport(Canvas& canvas) {
    DrawNationFlag(canvas, 100, 214, GPlayerNation);
    DrawNationFlag(canvas, 499, 214, GEnemyNation);
    canvas.font = Font::Points("ARIAL", ScaledPoints(9), true, colors::kYellow);
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(101, 250, "LOST UNITS");
    canvas.TextOut(500, 250, "DESTROYED ENEMY UNITS");
    canvas.font.bold = false;

    for (int side = 1; side <= 2; ++side) {
        const int x0 = side == 1 ? 1 : 400;
        const TLossCounts counts = CountLosses(side);
        int icons[15] = {};
        const ImageList& images = side == 1 ? GPlayerUnitImages : GComputerUnitImages;
        for (int i = 1; i <= GLossList.Count && i <= kMaxLosses; ++i) {
            const TLossRec& loss = GLossList.Entries[i];
            if (loss.Side != side) continue;
            const int row = IconRowOfType(loss.UnitType);
            if (row == 0) continue;
            // Counts the icons already placed in this row, so they run to the right in the order
            // of the list. The third loss of type 40 goes to row 9 at x = 1 + 100 + 42 = 143 and y
            // = 270 + 176 = 446.
            const int n = ++icons[row - 1];
            const int x = x0 + 100 + 21 * (n - 1);
            const int y = 270 + 22 * (row - 1);
            const int spriteRow = GUnitTypes[loss.UnitType].SpriteRow;
            DrawLossIcon(canvas, images, FacingUpPicture(spriteRow, loss.UnitType), x, y);
            // The lower half of a tall ship goes 21 pixels down, into the space of the next table
            // row, which has no icons of its own.
            if (loss.UnitType >= 50 && loss.UnitType <= 79)
                DrawLossIcon(canvas, images, (spriteRow + 1) * 8 + 6, x, y + 21);
        }
        // Painted after the icons and before the labels. On the second pass it also wipes player
        // icons that ran into the enemy's label column: the 16th in a row stands at x 416, inside
        // 400 to 500.
        canvas.SolidRectangle({x0, 270, x0 + 100, 604}, colors::kBlack, colors::kBlack);
        for (int row = 1; row <= 15; ++row) {
            const int y = 270 + 22 * (row - 1);
            // Rows 3, 5 and 7 carry the lower halves of the icons above them, and a line here
            // would cut through those ships.
            if (row != 3 && row != 5 && row != 7) {
                canvas.pen = {colors::kRed, 1, PenMode::Copy};
                canvas.MoveTo(2, y - 1);
                canvas.LineTo(797, y - 1);
            }
            if (row == 5) continue;
            canvas.font.size = ScaledPoints(7);
            canvas.font.bold = false;
            canvas.font.color = side == 1 ? colors::kAqua : colors::kRed;
            canvas.brush = {colors::kBlack, BrushStyle::Solid};
            // Four cells at 25 pixels fill the 100 pixel label column. A count of zero is printed
            // too; only cells without a label stay blank.
            for (int k = 0; k < 4; ++k) {
                const TLossCell& cell = kLossRows[row - 1].Cells[k];
                if (cell.Label == nullptr) continue;
                canvas.TextOut(x0 + 25 * k, y,
                               std::string(cell.Label) + ":" + std::to_string(counts[row - 1][k]));
            }
        }
        canvas.pen = {colors::kRed, 1, PenMode::Copy};
        canvas.MoveTo(2, 533);
        canvas.LineTo(797, 533);
    }
}

// Types 25 to 34 share box 5, although the losses table splits them over two rows. Types outside
// the ranges, such as 2 to 9, give 0 and do not appear in the order of battle.
int FleetBoxOfType(int type) {
    if (type >= 70 && type <= 79) return 1;
    if (type >= 60 && type <= 69) return 2;
    if (type >= 50 && type <= 59) return 3;
    if (type >= 40 && type <= 49) return 4;
    if (type >= 25 && type <= 34) return 5;
    if (type >= 10 && type <= 19) return 6;
    if (type >= 80 && type <= 89) return 7;
    if (type >= 35 && type <= 39) return 8;
    return 0;
}

TF90_FLOTA::TF90_FLOTA() : Form("F90_FLOTA") {
    SetColor(colors::kBlack);
    btOK = std::make_unique<SpeedButton>(*this);
    btOK->SetBounds(618, 3, 175, 33);
    Font f;
    f.name = "Courier New";
    f.height = 21;
    f.bold = true;
    f.color = colors::kRed;
    btOK->SetFont(f);
    btOK->SetCaption("OK");
    btOK->OnClick = [this] { btOKClick(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    InitFleetCategoryOrigins();
    F90_FLOTA = this;
}

TF90_FLOTA::~TF90_FLOTA() {
    // Clears the global only if it still points here, so destroying an older form does not drop a
    // newer one.
    if (F90_FLOTA == this) F90_FLOTA = nullptr;
}

// Cells fill from left to right, then downwards. Boxes 1 to 3 have cells of double height for the
// two-part ships: box 1, n = 7 gives x = 41 + 2 * 42 = 125 and y = 70 + 84 = 154.
void FleetCellPlace(int box, int n, int& x, int& y) {
    static const int origins[9][2] = {{0, 0},     {41, 70},   {294, 70}, {547, 70}, {41, 376},
                                      {294, 376}, {547, 376}, {41, 547}, {420, 547}};
    const int height = box <= 3 ? 2 * 42 : 42;
    x = origins[box][0] + (n % kBoxPerRow[box]) * 42;
    y = origins[box][1] + (n / kBoxPerRow[box]) * height;
}

// Takes each origin from cell 0, so the headings follow when the origins in FleetCellPlace change.
void TF90_FLOTA::InitFleetCategoryOrigins() {
    for (int b = 1; b <= 8; ++b) {
        FleetCellPlace(b, 0, Boxes[b].X, Boxes[b].Y);
        Boxes[b].Fill = 0;
    }
}

// The order is back to front: background, grid, ships. With any other Mode, including the initial
// 0, nothing is drawn.
void TF90_FLOTA::FormPaint() {
    Canvas& c = GetCanvas();
    if (Mode == kFleetOrderOfBattle) {
        c.DrawImage(0, 0, LoadJpeg(GBaseDir + "\\BMP\\MENI\\ORDER.JPG"));
        InitFleetCategoryOrigins();
        DrawFleetCategoryGrid();
        DrawOrderOfBattle();
    } else if (Mode == kFleetLosses) {
        c.DrawImage(0, 0, LoadJpeg(GBaseDir + "\\BMP\\MENI\\GUBICI.JPG"));
        DrawLossesReport(c);
        Bitmap emblem;
        emblem.LoadFromFile(GBaseDir + "\\BMP\\MENI\\SSZNAK.BMP");
        emblem.SetTransparent(true);
        c.StretchDraw({17, 10, 17 + emblem.Width() / 2, 10 + emblem.Height() / 2}, emblem);
    }
}

// Reads the origins from Boxes, so InitFleetCategoryOrigins has to run first. The offset 105 is
// half of a box five cells wide (5 * 42 = 210), which puts the connecting lines over the middle of
// the boxes.
void TF90_FLOTA::DrawFleetCategoryHeadings() {
    Canvas& c = GetCanvas();
    const auto X = [this](int b) { return Boxes[b].X; };
    const auto Y = [this](int b) { return Boxes[b].Y; };
    c.font = Font::Points("Arial", ScaledPoints(9), true, colors::kYellow);
    c.brush = {colors::kNavy, BrushStyle::Solid};
    c.pen = {colors::kBlue, 1, PenMode::Copy};
    const auto line = [&c](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    line(X(2) + 105, 25, X(2) + 105, 530);
    line(X(1) + 105, 55, X(3) + 105, 55);
    line(X(1) + 105, 55, X(1) + 105, 69);
    line(X(3) + 105, 55, X(3) + 105, 69);
    line(X(1) + 105, Y(4) - 15, X(3) + 105, Y(4) - 15);
    line(X(1) + 105, Y(4) - 15, X(1) + 105, Y(4));
    line(X(3) + 105, Y(4) - 15, X(3) + 105, Y(4));
    line(X(1) + 105, Y(7) - 15, X(3) + 105, Y(7) - 15);
    c.TextOut(X(1) + 73, Y(1) - 30, "MOTHERSHIPS");
    c.TextOut(X(2) + 64, Y(1) - 30, "BATTLESHIPS");
    c.TextOut(X(3) + 80, Y(1) - 30, "CRUISERS");
    c.TextOut(X(4) + 68, Y(4) - 30, "DESTROYERS");
    c.TextOut(X(5) + 24, Y(4) - 30, "FREGATES/GUNBOATS");
    c.TextOut(X(6) + 60, Y(4) - 30, "STEALTH SHIPS");
    c.TextOut(X(4) + 100, Y(7) - 30, "FIGHTERS/BOMBERS/INTERCEPTORS");
    c.TextOut(X(6) - 15, Y(8) - 30, "WARSTARS");
}

void TF90_FLOTA::DrawFleetCategoryGrid() {
    DrawFleetCategoryHeadings();
    Canvas& c = GetCanvas();
    for (int b = 1; b <= 8; ++b) {
        // Fill serves as the cell cursor here and ends at the full cell count, so
        // DrawOrderOfBattle has to zero it again or it would find no free cell.
        Boxes[b].Fill = 0;
        for (int n = 0; n < kBoxCells[b]; ++n) {
            int x = 0;
            int y = 0;
            FleetCellPlace(b, Boxes[b].Fill, x, y);
            c.SolidRectangle({x + 5, y + 3, x + 37, b <= 3 ? y + 81 : y + 39}, colors::kBlue,
                             kCellFill);
            ++Boxes[b].Fill;
        }
    }
}

void TF90_FLOTA::DrawOrderOfBattle() {
    Canvas& c = GetCanvas();
    DrawNationFlag(c, 372, 5, GPlayerNation);
    for (int b = 1; b <= 8; ++b) Boxes[b].Fill = 0;
    for (const std::uint16_t id : PlayerUnitIds()) {
        const TUnitRec& u = OBJ[id];
        if (u.Alive == 0) continue;
        const int b = FleetBoxOfType(u.TIP);
        // Box 0 is dropped before FleetCellPlace could divide by zero. Units beyond the capacity
        // are left out: box 3 shows the first 15 and skips the 16th.
        if (b == 0 || Boxes[b].Fill >= kBoxCells[b]) continue;
        int x = 0;
        int y = 0;
        FleetCellPlace(b, Boxes[b].Fill, x, y);
        ++Boxes[b].Fill;
        GPlayerUnitImages.Draw(c, x, y, FacingUpPicture(u.BMP, u.TIP));
        GInsigniaMovedImages.Draw(c, x + 27, y + 3, GUnitTypes[u.TIP].Insignia);
        // Boxes 1 to 3 cover types 50 to 79, whose lower half comes from the next sprite row.
        if (b <= 3) GPlayerUnitImages.Draw(c, x, y + 42, (u.BMP + 1) * 8 + 6);
    }
}

void TF90_FLOTA::btOKClick() {
    PlaySoundEffect(seClick);
    Close();
}
