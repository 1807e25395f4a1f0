// Mouse input on the map view, edge scrolling and the minimap click of the battle window.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "battle/capture.h"
#include "battle/cell_drawing.h"
#include "battle/contacts.h"
#include "battle/game_screens.h"
#include "battle/group_move.h"
#include "battle/info_panel.h"
#include "battle/map_views.h"
#include "battle/orders.h"
#include "battle/paths.h"
#include "battle/turns.h"
#include "battle/view_state.h"
#include "battle/window/battle_window.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"

namespace {

constexpr int kSpan = 14;
// Entry 0 of GGroupList holds the number of units, and the unit ids follow from entry 1 up to 49.
constexpr int kGroupCapacity = 49;

// Draws the unit's first cell where it stands in the tactical view.
void RedrawUnit(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    if (u.X < 1 || u.Y < 1 || GMapView != TMapView::Tactical) return;
    // The origin is the cell just before the view: with GViewX at 10, columns 11 to 24 are on
    // screen.
    if (u.X <= GViewX || u.X > GViewX + kSpan || u.Y <= GViewY || u.Y > GViewY + kSpan) return;
    DrawUnitCell(id);
    CopyCellToMapView(u.X, u.Y);
}

// Drops a box-selected group, or else the single selection.
void ClearSelection() {
    if (GGroupList[0] > 0) {
        const int n = std::min<int>(GGroupList[0], kGroupCapacity);
        for (int i = 1; i <= n; ++i) {
            const std::uint16_t id = GGroupList[i];
            if (!IsUnitId(id)) continue;
            // The flag is cleared before the redraw, so the cell is drawn from the new state.
            OBJ[id].Selected = 0;
            RedrawUnit(id);
        }
        GGroupList[0] = 0;
        GGroupMode = grNone;
    } else {
        DeselectUnit();
    }
}

// The strategic view of a 24-cell axis is centred with a 42-pixel margin; a pointer there
// names no cell.
bool StrategicMarginAxis(int& p, std::int32_t mapSize) {
    if (GMapView != TMapView::Strategic || mapSize != 24) return true;
    // Changes the caller's value, so that PointerToCell can work from the map's own edge. The map
    // is 24 * 21 = 504 pixels wide: pointer 43 becomes 1, in cell 1, and pointer 546 becomes 504,
    // in cell 24.
    p -= 42;
    return p >= 1 && p <= 24 * 21;
}

}  // namespace

// The input mode and the deployment decide what a click means. A right click fires, or moves the
// group or the single unit; a left click places the picked unit, selects an own unit or starts a
// selection box. The strategic view takes no clicks.
void TForm1::EKRMouseDown(TMouseButton button, TShiftState, int x, int y) {
    if (GMapView == TMapView::Strategic) return;
    const std::int32_t cx = PointerToCell(x, CellSize, GViewX, GMapWidth);
    const std::int32_t cy = PointerToCell(y, CellSize, GViewY, GMapHeight);
    // These 8-bit copies hold the right cell as long as a map axis has no more than 255 cells.
    const auto col = static_cast<std::uint8_t>(cx);
    const auto row = static_cast<std::uint8_t>(cy);

    if (button == TMouseButton::mbRight) {
        // In the fire-mode wait a right click is the shot and nothing else, during a
        // deployment too.
        if (GInputMode == imFire) {
            OrderShotAtCell(col, row);
            return;
        }
        if (GDeployMode != 0 || GInputMode != imOrders) return;
        if (cx < 1 || cx > GMapWidth || cy < 1 || cy > GMapHeight) return;
        if (GGroupMode == grSelected) {
            DeselectUnit();
            MoveGroup(col, row);
            return;
        }
        OrderMoveToCell(col, row);
        return;
    }
    if (button != TMouseButton::mbLeft || GInputMode != imOrders) return;

    if (GDeployMode != 0) {
        if (GDeployUnit == 0) return;
        // On a refusal GDeployUnit stays set, so the player can try another field without picking
        // the unit again.
        if (!CanDeployAirUnitAt(col, row, 1)) {
            GMessageKind = mkPlaceRule;
            Screens().ShowMessageWindow();
            return;
        }
        const std::uint16_t id = GDeployUnit;
        TUnitRec& u = OBJ[id];
        // The placed unit's reach display is rebuilt around it.
        const std::uint16_t selected = GMARKobj;
        const bool showReach = IsPlayerUnitId(selected) && OBJ[selected].Alive;
        if (showReach) ShowUnitReach(selected, false);
        u.X = col;
        u.Y = row;
        // The map word under the unit is saved before the id overwrites it. In the reverse order
        // the ground would be lost, and ScrollTacticalView needs it to draw a unit that is not
        // visible.
        u.POZADINA = GM(cx, cy);
        // Types 100..109 count as moved once placed, so a selection box passes them over this
        // turn.
        if (u.TIP >= 100 && u.TIP <= 109) u.Moved = 1;
        GM(cx, cy) = id;
        UpdateMiniMapCells(col, row, col, row);
        DrawUnitCell(id);
        CopyCellToMapView(cx, cy);
        if (showReach) ShowUnitReach(selected, true);
        // Comes last because it clears GDeployUnit and can end or put off the deployment, which
        // should happen with the unit fully on the map.
        DrawDeployListRow(id, 0);
        return;
    }

    const std::uint16_t word = GM(cx, cy);
    if (word > PlayerIdBase && word < ComputerIdBase) {
        // The word may belong to the second cell of a two-cell unit, so it is turned into the id
        // of the first cell before selecting.
        const std::uint16_t id = FirstCellId(word);
        // The old selection is dropped while GMARKobj still names the old unit.
        ClearSelection();
        GMARKobj = id;
        UpdateRepairButton(id);
        SelectUnitAt(OBJ[id].X, OBJ[id].Y);
        return;
    }
    DeselectUnit();
    if (GGroupList[0] > 0) ClearSelection();
    // A cell without an own unit starts a box. Start and end are equal until the pointer moves,
    // and EKRMouseUp finishes the selection.
    GRubberBand = 1;
    GBandStart = {std::max(x, 1), std::max(y, 1)};
    GBandEnd = GBandStart;
}

void TForm1::EKRMouseMove(TShiftState, int x, int y) {
    x = std::max(x, 1);
    y = std::max(y, 1);
    if (GRubberBand != 0) {
        // The box is drawn by toggling, so the first call takes it off at the old end point.
        // Changing GBandEnd before that call would leave the old box on the picture.
        ToggleBand();
        GBandEnd = {x, y};
        ToggleBand();
    }
    int px = x;
    int py = y;
    const int size = GMapView == TMapView::Strategic ? 21 : CellSize;
    // When x falls in the margin, py is left unshifted; that does no harm, because neither value
    // is used unless both axes are on the map.
    const bool onMap = StrategicMarginAxis(px, GMapWidth) && StrategicMarginAxis(py, GMapHeight);
    if (onMap) {
        const std::int32_t cx = PointerToCell(px, size, GViewX, GMapWidth);
        const std::int32_t cy = PointerToCell(py, size, GViewY, GMapHeight);
        if (GDeployMode == 0) {
            const std::uint16_t word = GM(cx, cy);
            if (IsComputerId(word) && IsUnitId(word) && OBJ[word].VID == 1) {
                const std::uint16_t id = FirstCellId(word);
                // The panel is redrawn on entering another unit, not on each pointer step within
                // the same one.
                if (id != GHoverUnit) {
                    GHoverUnit = id;
                    DrawUnitInfoPanel(id, 1);
                }
            } else if (word <= ComputerIdBase && GHoverUnit > 0) {
                DrawUnitInfoPanel(GHoverUnit, 0);
                GHoverUnit = 0;
            }
        }
        lbX.SetCaption(std::to_string(cx));
        lbY.SetCaption(std::to_string(cy));
    } else {
        lbX.SetCaption("");
        lbY.SetCaption("");
        if (GDeployMode == 0 && GHoverUnit > 0) {
            DrawUnitInfoPanel(GHoverUnit, 0);
            GHoverUnit = 0;
        }
    }
    lbT.SetCaption(std::to_string(GVREME) + ". turn");
    // The pointer is over the map view, so it has left the edge strips and the scrolling stops.
    T1SKROL.SetEnabled(false);
}

void TForm1::EKRMouseUp(TMouseButton, TShiftState, int x, int y) {
    if (GRubberBand == 0) return;
    x = std::max(x, 1);
    y = std::max(y, 1);
    // Takes the box off while GBandEnd still holds the corner it was drawn with.
    ToggleBand();
    GRubberBand = 0;
    // Rounds up to a cell number counted from 1: with 42-pixel cells, pixel 42 is cell 1 and pixel
    // 43 is cell 2, which is column 12 when GViewX is 10.
    std::int32_t c1 = (GBandStart.x + CellSize - 1) / CellSize + GViewX;
    std::int32_t r1 = (GBandStart.y + CellSize - 1) / CellSize + GViewY;
    std::int32_t c2 = (x + CellSize - 1) / CellSize + GViewX;
    std::int32_t r2 = (y + CellSize - 1) / CellSize + GViewY;
    // The box may have been dragged to the left or upwards, so the corners are put in order before
    // the loops.
    if (c1 > c2) std::swap(c1, c2);
    if (r1 > r2) std::swap(r1, r2);
    // The button can be released outside the picture, so the box is cut to the cells on screen and
    // on the map. This also keeps GM within its bounds below.
    c1 = std::max(c1, GViewX + 1);
    r1 = std::max(r1, GViewY + 1);
    c2 = std::min({c2, GViewX + kSpan, GMapWidth});
    r2 = std::min({r2, GViewY + kSpan, GMapHeight});

    GGroupList.Fill(0);
    int count = 0;
    for (std::int32_t r = r1; r <= r2; ++r) {
        for (std::int32_t c = c1; c <= c2 && count < kGroupCapacity; ++c) {
            const std::uint16_t word = GM(c, r);
            // First cells of slots 1..99 only, so a two-cell unit joins once.
            if (word < PlayerId(1) || word > PlayerId(99)) continue;
            TUnitRec& u = OBJ[word];
            // Units that have moved, dead units and types 80..89 stay out of a group.
            if (u.Moved != 0 || u.Alive == 0 || (u.TIP >= 80 && u.TIP <= 89)) continue;
            GGroupList[++count] = word;
            u.Selected = 1;
            GGroupMode = grSelected;
            RedrawUnit(word);
        }
    }
    if (count > 0) {
        // The count is written after the ids are in place, and DrawGroupList then works on the
        // finished list.
        GGroupList[0] = static_cast<std::uint16_t>(count);
        DrawGroupList();
        return;
    }
    // Nothing was caught, as after a plain click on empty ground, which makes a box of one cell.
    // Leftover selection marks are removed, and the next unit that has not moved is selected
    // instead.
    GGroupMode = grNone;
    for (const std::uint16_t id : PlayerUnitIds()) {
        TUnitRec& u = OBJ[id];
        if (u.Alive == 0 || u.Selected == 0) continue;
        u.Selected = 0;
        RedrawUnit(id);
    }
    SelectNextUnmovedUnit();
}

// ---------------------------------------------------------------------------------------------
// Edge scrolling

void TForm1::StopEdgeScroll() {
    T1SKROL.SetEnabled(false);
}

void TForm1::PleviMouseMove() {
    // Switched off first, so the timer stays off when the view is already at this edge of the map.
    T1SKROL.SetEnabled(false);
    if (GViewX > 0) {
        GScrollDir = 1;
        T1SKROL.SetEnabled(true);
    }
}

void TForm1::PgoreMouseMove() {
    T1SKROL.SetEnabled(false);
    if (GViewY > 0) {
        GScrollDir = 3;
        T1SKROL.SetEnabled(true);
    }
}

void TForm1::PdoleMouseMove() {
    T1SKROL.SetEnabled(false);
    // The last origin is the map size less 14: on a 24-row map it is 10, which shows rows 11 to
    // 24.
    if (GViewY < GMapHeight - kSpan) {
        GScrollDir = 4;
        T1SKROL.SetEnabled(true);
    }
}

void TForm1::PdesniMouseMove() {
    T1SKROL.SetEnabled(false);
    if (GViewX < GMapWidth - kSpan) {
        GScrollDir = 2;
        T1SKROL.SetEnabled(true);
    }
}

// The limits are tested again at each tick, because the timer keeps running after the view has
// reached the edge.
void TForm1::T1SKROLTimer() {
    if (GMapView != TMapView::Tactical || !IsBattleActive()) return;
    int dx = 0;
    int dy = 0;
    switch (GScrollDir) {
        case 1:
            if (GViewX > 0) dx = -1;
            break;
        case 2:
            // The step is the offset of the exposed column, not the distance moved: 14 stands for
            // the column just past the right side, while -1 stands for the one before the left
            // side. The view still moves by one cell.
            if (GViewX < GMapWidth - kSpan) dx = kSpan;
            break;
        case 3:
            if (GViewY > 0) dy = -1;
            break;
        case 4:
            if (GViewY < GMapHeight - kSpan) dy = kSpan;
            break;
        default:
            break;
    }
    if (dx == 0 && dy == 0) return;
    // The frame is toggled too: this call removes it at the old origin, and the one at the end
    // draws it at the new origin. ScrollTacticalView in between needs the old origin.
    DrawMiniMapViewFrame(GViewX, GViewY);
    ScrollTacticalView(GViewX, GViewY, dx, dy);
    GViewX += dx < 0 ? -1 : (dx > 0 ? 1 : 0);
    GViewY += dy < 0 ? -1 : (dy > 0 ? 1 : 0);
    DrawMiniMapViewFrame(GViewX, GViewY);
}

int GetScrollEdgeIndex(int d) {
    const int a = std::abs(d);
    // For -1 this is 1 - 14 / 14 = 0, for 14 it is 14 - 27 / 14 = 13, and for 0 it is 0 - 13 / 14
    // = 0, all in whole numbers.
    return a - (a + 13) / 14;
}

// Moves along one axis per call: when dx is not 0, dy must be 0, because the picture is then
// shifted sideways only.
void ScrollTacticalView(std::int32_t vx, std::int32_t vy, int dx, int dy) {
    if (Form1 == nullptr) return;
    const int full = kSpan * CellSize;
    const int shift = full - CellSize;
    Canvas& ekr = Form1->EKR.GetCanvas();
    // The 13 columns or rows that stay visible move by one cell in place: the picture is the
    // buffer, so nothing is copied twice.
    QImage& picture = ekr.image();
    const int bytes = picture.depth() / 8;
    if (dx != 0) {
        const int from = dx < 0 ? 0 : CellSize;
        const int to = dx < 0 ? CellSize : 0;
        for (int y = 0; y < full && y < picture.height(); ++y) {
            uchar* line = picture.scanLine(y);
            // Source and target overlap within the same pixel line, which memmove allows and
            // memcpy does not.
            std::memmove(line + to * bytes, line + from * bytes,
                         static_cast<std::size_t>(shift * bytes));
        }
    } else {
        const std::size_t width = static_cast<std::size_t>(full * bytes);
        if (dy < 0) {
            // The picture moves down, so lines are copied from the bottom up; from the top down, a
            // line would be overwritten before it was read. The other direction needs the opposite
            // order.
            for (int y = full - 1; y >= CellSize; --y)
                std::memcpy(picture.scanLine(y), picture.scanLine(y - CellSize), width);
        } else {
            for (int y = 0; y < shift; ++y)
                std::memcpy(picture.scanLine(y), picture.scanLine(y + CellSize), width);
        }
    }
    for (int i = 0; i <= 13; ++i) {
        // With vx = 10 and dx = 14 the column stays at 25 while the row runs from vy + 1 to vy +
        // 14. On the axis that does not scroll, the step is 0 and i counts the cells.
        const std::int32_t col = vx + dx + 1 + i * (dy != 0 ? 1 : 0);
        const std::int32_t row = vy + dy + 1 + i * (dx != 0 ? 1 : 0);
        if (!MapLayerArray<std::uint16_t>::InRange(col, row)) continue;
        const std::uint16_t word = GM(col, row);
        const auto c = static_cast<std::uint8_t>(col);
        const auto r = static_cast<std::uint8_t>(row);
        if (word < kFirstUnitWord) {
            DrawMapCell(word, c, r);
        } else if (IsUnitId(word)) {
            // A unit with VID 0 is replaced by the ground saved in POZADINA, so scrolling does not
            // give away its position.
            if (OBJ[word].VID > 0)
                DrawUnitCell(word);
            else
                DrawMapCell(OBJ[word].POZADINA, c, r);
        } else {
            continue;
        }
        // For dx = 14 the cells go to picture column 13, which starts at pixel 546 with 42-pixel
        // cells; for dx = -1 they go to pixel 0.
        const int left = (GetScrollEdgeIndex(dx) + i * (dy != 0 ? 1 : 0)) * CellSize;
        const int top = (GetScrollEdgeIndex(dy) + i * (dx != 0 ? 1 : 0)) * CellSize;
        ekr.CopyRect({left, top, left + CellSize, top + CellSize}, GCellBitmap,
                     {0, 0, CellSize, CellSize});
    }
    Form1->EKR.Changed();
    // The radar range is a figure over the picture: it moves with it.
    const int mx = dx < 0 ? CellSize : (dx > 0 ? -CellSize : 0);
    const int my = dy < 0 ? CellSize : (dy > 0 ? -CellSize : 0);
    // The figures are copied out first, because toggling them changes the set of overlays that the
    // loop would be walking through.
    std::vector<OverlayFigure> moved;
    for (const OverlayFigure& f : Form1->EKR.Overlays())
        if (f.shape == OverlayShape::Ellipse) moved.push_back(f);
    for (OverlayFigure f : moved) {
        // Toggling with the old rectangle removes the figure, and toggling with the shifted one
        // puts it back in step with the picture.
        Form1->EKR.ToggleOverlay(f);
        f.rect = {f.rect.left + mx, f.rect.top + my, f.rect.right + mx, f.rect.bottom + my};
        Form1->EKR.ToggleOverlay(f);
    }
}

// ---------------------------------------------------------------------------------------------
// Minimap

void TForm1::SMPBoxMouseDown(TMouseButton, TShiftState, int x, int y) {
    // Without a cell size the divisions below would divide by zero.
    if (GMiniCell == 0) return;
    const bool strategic = GMapView == TMapView::Strategic;
    const int w = strategic ? 28 : kSpan;
    // The clicked cell becomes the middle of the view, so half the view's span is taken off to get
    // the origin.
    const int half = strategic ? 14 : 7;
    const int mx = std::max(x, 0) / GMiniCell;
    const int my = std::max(y, 0) / GMiniCell;
    const auto clampAxis = [&](int m, std::int32_t size) {
        std::int32_t origin = m - half;
        if (origin < 0) origin = 0;
        if (origin > size - w) origin = size - w;
        // Needed again for a map smaller than the view, where size - w is negative. For a larger
        // one, say 60 cells in the tactical view, a click on cell 57 gives 50, which is cut to 46.
        if (origin < 0) origin = 0;
        if (strategic && size == 24) origin = 0;
        return origin;
    };
    // The frame has to come off before the origin changes, since it is toggled at the position
    // passed in.
    DrawMiniMapViewFrame(GViewX, GViewY);
    GViewX = clampAxis(mx, GMapWidth);
    GViewY = clampAxis(my, GMapHeight);
    if (strategic)
        DrawStrategicView();
    else
        DrawTacticalView();
    DrawMiniMapViewFrame(GViewX, GViewY);
}
