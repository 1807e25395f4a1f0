/*
 * Keeps a finished picture of the grid in picture_ and repaints the widget from it, so painting
 * calls no cell handler. A change to sizes, colours, scroll position or selection goes through
 * Redraw, which draws each visible cell into cell_ and copies it into place. Where scrolling can
 * be affected, ClampScroll runs first, because Redraw and CellRect walk from topRow_ and leftCol_
 * and rely on both being in range. Mouse, wheel and scroll bar events reach the grid through
 * Dispatch in game pixels or whole rows. Selection by click or key ends in SetRow, where
 * OnSelectCell may refuse it.
 */
#include "platform/cell_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/dispatch.h"

// Holds the two scroll bars as child widgets and turns Qt events into calls on the grid. It keeps
// no scroll or selection state itself.
class CellGrid::GridWidget : public QWidget {
  public:
    GridWidget(CellGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
        // paintEvent covers the widget with the picture, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        vertical = new QScrollBar(Qt::Vertical, this);
        horizontal = new QScrollBar(Qt::Horizontal, this);
        for (QScrollBar* bar : {vertical, horizontal}) {
            bar->setFocusPolicy(Qt::NoFocus);
            QObject::connect(bar, &QScrollBar::valueChanged, [this](int) {
                // UpdateScrollBars sets one bar after the other. Without this check the first
                // change would call ScrolledByBar, which would read the other bar's old value back
                // into the grid.
                if (!grid_->updatingBars_) Dispatch([this] { grid_->ScrolledByBar(); });
            });
        }
    }
    QScrollBar* vertical;
    QScrollBar* horizontal;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QImage& img = grid_->picture_.image();
        const int k = ScreenScale();
        p.drawImage(QRect(0, 0, img.width() * k, img.height() * k), img);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int k = ScreenScale();
        // Rounding down keeps positions left of the widget negative: at scale 2, 7 becomes 3 and
        // -1 becomes -1. A plain cast would turn -0.5 into 0, a valid column of pixels.
        const int x = static_cast<int>(std::floor(e->position().x() / k));
        const int y = static_cast<int>(std::floor(e->position().y() / k));
        Dispatch([&] { grid_->ClickAt(x, y); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!grid_->OnMouseMove) return;
        const int k = ScreenScale();
        const int x = static_cast<int>(std::floor(e->position().x() / k));
        const int y = static_cast<int>(std::floor(e->position().y() / k));
        Dispatch([&] { grid_->OnMouseMove(0, x, y); });
    }
    void wheelEvent(QWheelEvent* e) override {
        // Qt reports 120 for one wheel notch. Two notches towards the user give -240, so steps is
        // -2 and the top row moves down by 2; a delta below 120 either way gives 0 and is ignored.
        const int steps = e->angleDelta().y() / 120;
        if (steps == 0) return;
        Dispatch([&] { grid_->SetTopRow(grid_->TopRow() - steps); });
    }

  private:
    CellGrid* grid_;
};

// The widget must be attached before the counts are set, since both setters lay out the scroll
// bars and redraw. Control's destructor deletes the widget.
CellGrid::CellGrid(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* host = parent != nullptr ? parent->Widget() : form.Widget();
    grid_ = new GridWidget(this, host);
    Attach(grid_, true);
    SetColCount(5);
    SetRowCount(5);
}

CellGrid::~CellGrid() = default;

// Columns that remain keep their widths; only added ones take the default. A negative count leaves
// no columns.
void CellGrid::SetColCount(int count) {
    colWidths_.resize(static_cast<std::size_t>(std::max(0, count)), defaultColWidth_);
    ClampScroll();
    Redraw();
}

void CellGrid::SetRowCount(int count) {
    rowHeights_.resize(static_cast<std::size_t>(std::max(0, count)), defaultRowHeight_);
    const int last = RowCount() - 1;
    // Going from 10 rows to 4 with row 8 selected gives last = 3 and selects row 3, without asking
    // OnSelectCell. With no selectable rows left, row_ rests on fixedRows_, which then names no
    // existing row.
    if (row_ > last) row_ = std::max(fixedRows_, last);
    if (row_ < fixedRows_) row_ = fixedRows_;
    ClampScroll();
    Redraw();
}

void CellGrid::SetFixedRows(int count) {
    // At most one header row is supported. The selection and the top row are then pushed below it,
    // as neither may lie on the header.
    fixedRows_ = std::clamp(count, 0, 1);
    if (row_ < fixedRows_) row_ = fixedRows_;
    if (topRow_ < fixedRows_) topRow_ = fixedRows_;
    ClampScroll();
    Redraw();
}

void CellGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = std::max(0, width);
    // This overwrites widths set with SetColWidth, so set the default first and the exceptions
    // after it.
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    ClampScroll();
    Redraw();
}

void CellGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = std::max(0, height);
    std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
    ClampScroll();
    Redraw();
}

// An index outside the grid is ignored. Width 0 hides the column: Redraw skips its cells and the
// next column starts at the same x.
void CellGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
    ClampScroll();
    Redraw();
}

int CellGrid::ColWidth(int col) const {
    // Out-of-range columns count as 0 wide, so sums over columns need no check of their own.
    if (col < 0 || col >= ColCount()) return 0;
    return colWidths_[static_cast<std::size_t>(col)];
}

void CellGrid::SetRowHeight(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    rowHeights_[static_cast<std::size_t>(row)] = std::max(0, height);
    ClampScroll();
    Redraw();
}

int CellGrid::RowHeight(int row) const {
    if (row < 0 || row >= RowCount()) return 0;
    return rowHeights_[static_cast<std::size_t>(row)];
}

void CellGrid::SetColor(const QColor& color) {
    color_ = color;
    Redraw();
}

void CellGrid::SetFixedColor(const QColor& color) {
    fixedColor_ = color;
    Redraw();
}

int CellGrid::ClientWidth() const {
    return std::max(0, width_ - (NeedsVertical() ? kScrollBarSize : 0));
}

int CellGrid::ClientHeight() const {
    return std::max(0, height_ - (NeedsHorizontal() ? kScrollBarSize : 0));
}

// Compares with the full width and does not ask about the vertical bar. NeedsVertical asks this
// method, so asking back would recurse without end.
bool CellGrid::NeedsHorizontal() const {
    int total = 0;
    for (int w : colWidths_) total += w;
    return total > width_;
}

bool CellGrid::NeedsVertical() const {
    int total = 0;
    for (int h : rowHeights_) total += h;
    // The horizontal bar takes its height first. Rows of 120 in a grid 130 high fit without it,
    // but with it only 114 remain and the vertical bar is needed too.
    const int room = height_ - (NeedsHorizontal() ? kScrollBarSize : 0);
    return total > room;
}

// The top row with which the last row ends inside the grid.
int CellGrid::MaxTopRow() const {
    // Walks up from the last row until the rows no longer fit. With 10 rows of 24, one header and
    // a client height of 100, room is 76: rows 9, 8 and 7 use 72, row 6 would make 96, so the
    // answer is 7.
    int room = ClientHeight();
    for (int r = 0; r < fixedRows_ && r < RowCount(); ++r) room -= RowHeight(r);
    int top = RowCount() - 1;
    int used = 0;
    while (top >= fixedRows_) {
        used += RowHeight(top);
        if (used > room) break;
        --top;
    }
    // If even the last row is too tall, top + 1 would lie past the end, so it is held at the last
    // row. With no rows the result is fixedRows_.
    return std::max(fixedRows_, std::min(top + 1, RowCount() - 1));
}

// The same walk as MaxTopRow, from the last column leftwards and with no fixed part. An empty grid
// gives 0.
int CellGrid::MaxLeftCol() const {
    const int room = ClientWidth();
    int left = ColCount() - 1;
    int used = 0;
    while (left >= 0) {
        used += ColWidth(left);
        if (used > room) break;
        --left;
    }
    return std::max(0, std::min(left + 1, ColCount() - 1));
}

// Run this after a change to sizes, counts or scroll position and before Redraw. It also brings
// the bars into line with the clamped values.
void CellGrid::ClampScroll() {
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, MaxTopRow()));
    leftCol_ = std::clamp(leftCol_, 0, MaxLeftCol());
    UpdateScrollBars();
}

void CellGrid::UpdateScrollBars() {
    if (grid_ == nullptr) return;
    updatingBars_ = true;
    const int k = ScreenScale();
    const bool v = NeedsVertical();
    const bool h = NeedsHorizontal();
    grid_->vertical->setVisible(v);
    grid_->horizontal->setVisible(h);
    grid_->vertical->setGeometry((width_ - kScrollBarSize) * k, 0, kScrollBarSize * k,
                                 (height_ - (h ? kScrollBarSize : 0)) * k);
    grid_->horizontal->setGeometry(0, (height_ - kScrollBarSize) * k,
                                   (width_ - (v ? kScrollBarSize : 0)) * k, kScrollBarSize * k);
    // The range goes in before the value, because Qt cuts a value to the range in force. The bars
    // count rows and columns, not pixels.
    grid_->vertical->setRange(fixedRows_, std::max(fixedRows_, MaxTopRow()));
    grid_->vertical->setPageStep(std::max(1, VisibleRowCount()));
    grid_->vertical->setValue(topRow_);
    grid_->horizontal->setRange(0, MaxLeftCol());
    grid_->horizontal->setPageStep(std::max(1, VisibleColCount()));
    grid_->horizontal->setValue(leftCol_);
    updatingBars_ = false;
}

// Takes both positions from the bars. ClampScroll then writes them back with updatingBars_ set, so
// this does not call itself again.
void CellGrid::ScrolledByBar() {
    topRow_ = grid_->vertical->value();
    leftCol_ = grid_->horizontal->value();
    ClampScroll();
    Redraw();
}

// Counts only rows that fit whole: with 76 pixels of room and rows of 24 the result is 3, the 4
// left over showing part of a fourth. It can be 0, so callers that step by it use at least 1.
int CellGrid::VisibleRowCount() const {
    int room = ClientHeight();
    for (int r = 0; r < fixedRows_ && r < RowCount(); ++r) room -= RowHeight(r);
    int n = 0;
    for (int r = topRow_; r < RowCount(); ++r) {
        room -= RowHeight(r);
        if (room < 0) break;
        ++n;
    }
    return n;
}

int CellGrid::VisibleColCount() const {
    int room = ClientWidth();
    int n = 0;
    for (int c = leftCol_; c < ColCount(); ++c) {
        room -= ColWidth(c);
        if (room < 0) break;
        ++n;
    }
    return n;
}

void CellGrid::SetRow(int row) {
    if (RowCount() <= fixedRows_) return;
    // Callers may pass a row beyond either end; the handler sees only a selectable one. The column
    // it gets is leftCol_, since whole rows are selected.
    row = std::clamp(row, fixedRows_, RowCount() - 1);
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(leftCol_, row, canSelect);
    if (!canSelect) return;
    // Scrolling down goes a row at a time, as the number of visible rows depends on which rows are
    // on top. With three visible from row 1, selecting row 5 moves the top to 2, then 3; MaxTopRow
    // ends the loop for rows too tall to fit.
    row_ = row;
    // Scroll the row into view.
    if (row_ < topRow_) topRow_ = row_;
    while (row_ >= topRow_ + std::max(1, VisibleRowCount()) && topRow_ < MaxTopRow()) ++topRow_;
    ClampScroll();
    Redraw();
}

// Accepts any number, since ClampScroll cuts it to the range. The selected row stays where it is,
// even out of view.
void CellGrid::SetTopRow(int row) {
    topRow_ = row;
    ClampScroll();
    Redraw();
}

void CellGrid::SetLeftCol(int col) {
    leftCol_ = col;
    ClampScroll();
    Redraw();
}

Canvas& CellGrid::GetCanvas() {
    return cell_.canvas();
}

Rect CellGrid::CellRect(int col, int row) const {
    if (col < leftCol_ || col >= ColCount() || row < 0 || row >= RowCount()) return {};
    // Rows between the header and the top row are scrolled away.
    if (row >= fixedRows_ && row < topRow_) return {};
    int x = 0;
    for (int c = leftCol_; c < col; ++c) x += ColWidth(c);
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r) y += RowHeight(r);
    } else {
        for (int r = 0; r < fixedRows_; ++r) y += RowHeight(r);
        for (int r = topRow_; r < row; ++r) y += RowHeight(r);
    }
    if (x >= ClientWidth() || y >= ClientHeight()) return {};
    // The rectangle may reach past the client area, as it is not cut. With cells of 64 by 24, one
    // header row, leftCol_ 1 and topRow_ 4, column 3 of row 5 gives (128, 48)-(192, 72).
    return {x, y, x + ColWidth(col), y + RowHeight(row)};
}

void CellGrid::Redraw() {
    if (picture_.Width() != width_ || picture_.Height() != height_)
        picture_.SetSize(std::max(1, width_), std::max(1, height_));
    Canvas& out = picture_.canvas();
    out.brush = {color_, BrushStyle::Solid};
    out.FillRect({0, 0, picture_.Width(), picture_.Height()});
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    // Header rows come first, then rows from topRow_ on. As topRow_ is never below fixedRows_, no
    // row is listed twice.
    std::vector<int> rows;
    for (int r = 0; r < fixedRows_ && r < RowCount(); ++r) rows.push_back(r);
    for (int r = topRow_; r < RowCount(); ++r) rows.push_back(r);
    int y = 0;
    for (int r : rows) {
        if (y >= ch) break;
        const int h = RowHeight(r);
        int x = 0;
        for (int c = leftCol_; c < ColCount() && x < cw; ++c) {
            const int w = ColWidth(c);
            if (w > 0 && h > 0) {
                // Each cell starts from a picture of its own size with background and font set
                // anew, so a font change made for one cell does not carry to the next.
                cell_ = Bitmap(w, h);
                Canvas& cc = cell_.canvas();
                cc.brush = {r < fixedRows_ ? fixedColor_ : color_, BrushStyle::Solid};
                cc.FillRect({0, 0, w, h});
                cc.font = GetFont();
                TGridDrawState state = 0;
                if (r < fixedRows_) state |= gdFixed;
                if (r == row_) state |= gdSelected;
                if (OnDrawCell) {
                    // A failing cell leaves its neighbours drawn.
                    Dispatch([&] { OnDrawCell(c, r, Rect{0, 0, w, h}, state); });
                }
                // Cells at the edge are cut to the client area so they stay clear of the scroll
                // bars: with cw = 304 and x = 256, a cell of 64 copies only 48 columns.
                const int cutW = std::min(w, cw - x);
                const int cutH = std::min(h, ch - y);
                out.CopyRect({x, y, x + cutW, y + cutH}, cell_, {0, 0, cutW, cutH});
            }
            x += w;
        }
        // The selected row wears a dotted frame over its cells, so the choice shows on any
        // colour the cells paint.
        if (r == row_ && r >= fixedRows_) {
            // The frame ends at the last cell or at the client edge, whichever comes first. Pixels
            // alternate in pairs: 0 and 1 white, 2 and 3 black.
            const int right = std::min(x, cw) - 1;
            const int bottom = std::min(y + h, ch) - 1;
            for (int px = 0; px <= right; ++px) {
                const QColor c = (px / 2) % 2 == 0 ? colors::kWhite : colors::kBlack;
                out.SetPixel(px, y, c);
                out.SetPixel(px, bottom, c);
            }
            for (int py = y; py <= bottom; ++py) {
                const QColor c = (py / 2) % 2 == 0 ? colors::kWhite : colors::kBlack;
                out.SetPixel(0, py, c);
                out.SetPixel(right, py, c);
            }
        }
        y += h;
    }
    if (GameScreen* screen = GameScreen::Instance()) screen->MarkDirty(widget_);
}

// A key of the grid's own returns true even when the selection cannot move or the handler refuses.
// Targets may overshoot, as SetRow clamps them: Page Up by 3 from row 2 asks for -1 and lands on
// the first selectable row.
bool CellGrid::HandleKey(std::uint16_t key) {
    const int page = std::max(1, VisibleRowCount());
    switch (key) {
        case VK_UP:
            SetRow(row_ - 1);
            return true;
        case VK_DOWN:
            SetRow(row_ + 1);
            return true;
        case 0x21:  // Page Up
            SetRow(row_ - page);
            return true;
        case 0x22:  // Page Down
            SetRow(row_ + page);
            return true;
        case 0x24:  // Home
            SetRow(fixedRows_);
            return true;
        case 0x23:  // End
            SetRow(RowCount() - 1);
            return true;
        default:
            return false;
    }
}

// Only y chooses the row. With a header and rows of 24, y = 50 passes the bottom of the top row at
// 48 and falls before 72, so the row after topRow_ is selected. A click below the last row changes
// nothing.
void CellGrid::ClickAt(int x, int y) {
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return;
    int top = 0;
    for (int r = 0; r < fixedRows_ && r < RowCount(); ++r) top += RowHeight(r);
    if (y < top) return;  // the header row selects nothing
    int yy = top;
    for (int r = topRow_; r < RowCount(); ++r) {
        yy += RowHeight(r);
        if (y < yy) {
            SetRow(r);
            return;
        }
    }
}

// The base places the widget first; bars and picture then follow the new size and scale.
void CellGrid::Layout() {
    Control::Layout();
    ClampScroll();
    Redraw();
}
