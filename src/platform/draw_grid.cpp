/*
 * Keeps a table of cells as one picture in game pixels and shows it enlarged in a Qt widget, with
 * scroll bars when the cells do not fit. Changes to sizes, counts or scroll position go through
 * ClampScroll, which brings topRow_ and leftCol_ into range and sets the bars, and then Redraw,
 * which rebuilds picture_ cell by cell. Mouse input and scroll bar moves enter through the nested
 * widget, which turns positions into game pixels and calls back into the grid; keys come in
 * through HandleKey. The callbacks run inside Dispatch, so an error in one does not reach Qt. The
 * flags updatingBars_ and redrawing_ stop the grid from re-entering its own updates.
 */
#include "platform/draw_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/dispatch.h"

class DrawGrid::GridWidget : public QWidget {
  public:
    GridWidget(DrawGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
        setFocusPolicy(Qt::NoFocus);
        // Without tracking, Qt sends move events only while a button is held, and OnMouseMove
        // would miss plain hovering.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        vertical = new QScrollBar(Qt::Vertical, this);
        horizontal = new QScrollBar(Qt::Horizontal, this);
        for (QScrollBar* bar : {vertical, horizontal}) {
            bar->setFocusPolicy(Qt::NoFocus);
            bar->hide();
            QObject::connect(bar, &QScrollBar::valueChanged, [this](int) {
                // UpdateScrollBars also changes the bars' values; the flag tells those changes
                // from the player's own.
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
    // The game pixel under a mouse position.
    static QPoint At(const QMouseEvent* e) {
        const int k = ScreenScale();
        // Rounding down keeps positions left of or above the grid negative: at scale 2, x = -1
        // gives -0.5 and then -1, where a plain cast would give 0, a pixel inside the grid.
        return {static_cast<int>(std::floor(e->position().x() / k)),
                static_cast<int>(std::floor(e->position().y() / k))};
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const QPoint at = At(e);
        Dispatch([&] { grid_->ClickAt(at.x(), at.y()); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !grid_->OnDblClick) return;
        const QPoint at = At(e);
        if (at.x() < 0 || at.x() >= grid_->ClientWidth()) return;
        const int row = grid_->RowAtY(at.y());
        // RowAtY gives -1 below the last row, so this one test drops both headings and empty
        // space.
        if (row < grid_->fixedRows_) return;
        const int col = grid_->ColAtX(at.x());
        Dispatch([&] { grid_->OnDblClick(col, row); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!grid_->OnMouseMove) return;
        const QPoint at = At(e);
        Dispatch([&] { grid_->OnMouseMove(0, at.x(), at.y()); });
    }
    void wheelEvent(QWheelEvent* e) override {
        // Qt reports 120 units for one wheel notch, positive when turned away from the user; 240
        // gives 2 steps and lowers the top row by 2.
        const int steps = e->angleDelta().y() / 120;
        if (steps == 0) return;
        Dispatch([&] { grid_->SetTopRow(grid_->TopRow() - steps); });
    }

  private:
    DrawGrid* grid_;
};

DrawGrid::DrawGrid(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* host = parent != nullptr ? parent->Widget() : form.Widget();
    grid_ = new GridWidget(this, host);
    Attach(grid_, true);
    SetColCount(5);
    // With fixedRows_ at 1, this single row is a heading, so a new grid has nothing to select
    // until rows are added.
    SetRowCount(1);
}

DrawGrid::~DrawGrid() = default;

void DrawGrid::SetLook(GridLook look) {
    look_ = look;
    Redraw();
}

void DrawGrid::SetColCount(int count) {
    // Columns that remain keep their own widths; only added ones take the default.
    colWidths_.resize(static_cast<std::size_t>(std::max(0, count)), defaultColWidth_);
    ClampScroll();
    Redraw();
}

// Moves the selection without asking OnSelectCell. With one heading and row 4 selected, a cut to 3
// rows leaves row 2 selected; a row_ of -1 stays -1.
void DrawGrid::SetRowCount(int count) {
    rowHeights_.resize(static_cast<std::size_t>(std::max(0, count)), defaultRowHeight_);
    // A selection past the rows left moves to the last one, never onto a heading.
    if (row_ >= 0) row_ = std::clamp(row_, fixedRows_, std::max(fixedRows_, RowCount() - 1));
    ClampScroll();
    Redraw();
}

void DrawGrid::SetFixedRows(int count) {
    fixedRows_ = std::max(0, count);
    if (row_ >= 0 && row_ < fixedRows_) row_ = fixedRows_;
    if (topRow_ < fixedRows_) topRow_ = fixedRows_;
    ClampScroll();
    Redraw();
}

void DrawGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = std::max(0, width);
    // This overwrites widths given earlier by SetColWidth, so set the default first and single
    // columns afterwards. SetDefaultRowHeight treats rows the same way.
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    ClampScroll();
    Redraw();
}

void DrawGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = std::max(0, height);
    std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
    ClampScroll();
    Redraw();
}

void DrawGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
    ClampScroll();
    Redraw();
}

int DrawGrid::ColWidth(int col) const {
    if (col < 0 || col >= ColCount()) return 0;
    return colWidths_[static_cast<std::size_t>(col)];
}

void DrawGrid::SetRowHeight(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    rowHeights_[static_cast<std::size_t>(row)] = std::max(0, height);
    ClampScroll();
    Redraw();
}

int DrawGrid::RowHeight(int row) const {
    if (row < 0 || row >= RowCount()) return 0;
    return rowHeights_[static_cast<std::size_t>(row)];
}

void DrawGrid::SetColor(const QColor& color) {
    color_ = color;
    Redraw();
}

void DrawGrid::SetFixedColor(const QColor& color) {
    fixedColor_ = color;
    Redraw();
}

int DrawGrid::ClientWidth() const {
    return std::max(0, width_ - (NeedsVertical() ? kScrollBarSize : 0));
}

int DrawGrid::ClientHeight() const {
    return std::max(0, height_ - (NeedsHorizontal() ? kScrollBarSize : 0));
}

// Compares with the full width_, not with ClientWidth: NeedsVertical already depends on this
// result, and a dependence the other way would make the two call each other without end.
bool DrawGrid::NeedsHorizontal() const {
    int total = 0;
    for (int w : colWidths_) total += w;
    return total > width_;
}

bool DrawGrid::NeedsVertical() const {
    int total = 0;
    for (int h : rowHeights_) total += h;
    // A horizontal bar takes room from the rows: at height 100 it leaves 84, so rows totalling 90
    // then need a vertical bar too.
    const int room = height_ - (NeedsHorizontal() ? kScrollBarSize : 0);
    return total > room;
}

// The top row with which the last row ends inside the grid.
int DrawGrid::MaxTopRow() const {
    int room = ClientHeight();
    for (int r = 0; r < fixedRows_ && r < RowCount(); ++r) room -= RowHeight(r);
    int top = RowCount() - 1;
    int used = 0;
    // Adds up rows from the last one upwards until one no longer fits. With a height of 100, no
    // horizontal bar, one heading and 6 rows of 24, the room is 76: rows 5, 4 and 3 use 72, row 2
    // would make 96, so the result is 3.
    while (top >= fixedRows_) {
        used += RowHeight(top);
        if (used > room) break;
        --top;
    }
    // The inner limit matters when the last row alone is taller than the room: the loop stops at
    // once and top + 1 would lie past the end.
    return std::max(fixedRows_, std::min(top + 1, RowCount() - 1));
}

int DrawGrid::MaxLeftCol() const {
    const int room = ClientWidth();
    int left = ColCount() - 1;
    int used = 0;
    while (left >= 0) {
        used += ColWidth(left);
        if (used > room) break;
        --left;
    }
    // Gives 0 for a grid without columns, so the range handed to std::clamp and to the bar is
    // never reversed.
    return std::max(0, std::min(left + 1, ColCount() - 1));
}

// Keeps topRow_ at or below the headings in row order, never smaller than fixedRows_; otherwise
// Redraw would draw a heading a second time among the scrolled rows.
void DrawGrid::ClampScroll() {
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, MaxTopRow()));
    leftCol_ = std::clamp(leftCol_, 0, MaxLeftCol());
    UpdateScrollBars();
}

void DrawGrid::UpdateScrollBars() {
    if (grid_ == nullptr) return;
    // setRange and setValue can emit valueChanged halfway through. ScrolledByBar would then read
    // the other bar's old value and overwrite the scroll position being applied.
    updatingBars_ = true;
    const int k = Scale();
    const bool v = NeedsVertical();
    const bool h = NeedsHorizontal();
    grid_->vertical->setVisible(v);
    grid_->horizontal->setVisible(h);
    // Bars are placed in screen pixels, hence the factor k. When both show, each stops short of
    // the corner where they would overlap.
    grid_->vertical->setGeometry((width_ - kScrollBarSize) * k, 0, kScrollBarSize * k,
                                 (height_ - (h ? kScrollBarSize : 0)) * k);
    grid_->horizontal->setGeometry(0, (height_ - kScrollBarSize) * k,
                                   (width_ - (v ? kScrollBarSize : 0)) * k, kScrollBarSize * k);
    // The range goes in before the value, because Qt cuts a value to the range in force at that
    // moment.
    grid_->vertical->setRange(fixedRows_, std::max(fixedRows_, MaxTopRow()));
    grid_->vertical->setPageStep(std::max(1, VisibleRowCount()));
    grid_->vertical->setValue(topRow_);
    grid_->horizontal->setRange(0, MaxLeftCol());
    grid_->horizontal->setPageStep(std::max(1, VisibleColCount()));
    grid_->horizontal->setValue(leftCol_);
    updatingBars_ = false;
}

// Both bars share this handler, so it reads both values whichever one moved.
void DrawGrid::ScrolledByBar() {
    topRow_ = grid_->vertical->value();
    leftCol_ = grid_->horizontal->value();
    ClampScroll();
    Redraw();
}

// A row cut off at the bottom is not counted, so the result can be 0; callers that need a step or
// page size raise it to 1.
int DrawGrid::VisibleRowCount() const {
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

int DrawGrid::VisibleColCount() const {
    int room = ClientWidth();
    int n = 0;
    for (int c = leftCol_; c < ColCount(); ++c) {
        room -= ColWidth(c);
        if (room < 0) break;
        ++n;
    }
    return n;
}

void DrawGrid::SetRow(int row) {
    if (RowCount() <= fixedRows_) return;
    // The selection has no column of its own, so OnSelectCell gets the leftmost visible one here,
    // while a click passes the column under the mouse.
    Select(leftCol_, std::clamp(row, fixedRows_, RowCount() - 1));
}

// Choosing the row already selected skips the question but still scrolls it into view. A refusal
// leaves both selection and scroll position alone. The top row advances one at a time because row
// heights differ, and with them the number of rows that fit.
void DrawGrid::Select(int col, int row) {
    if (row != row_) {
        bool canSelect = true;
        if (OnSelectCell) Dispatch([&] { OnSelectCell(col, row, canSelect); });
        if (!canSelect) return;
        row_ = row;
    }
    // Scroll the row into view.
    if (row_ < topRow_) topRow_ = row_;
    while (row_ >= topRow_ + std::max(1, VisibleRowCount()) && topRow_ < MaxTopRow()) ++topRow_;
    ClampScroll();
    Redraw();
}

void DrawGrid::SetTopRow(int row) {
    topRow_ = row;
    ClampScroll();
    Redraw();
}

void DrawGrid::SetLeftCol(int col) {
    leftCol_ = col;
    ClampScroll();
    Redraw();
}

Canvas& DrawGrid::GetCanvas() {
    return cell_.canvas();
}

// The rectangle is not cut at the client edge. With default sizes, one heading, topRow_ 3 and
// leftCol_ 0, cell (1, 4) lies below the heading and row 3, giving (64, 48)-(128, 72).
Rect DrawGrid::CellRect(int col, int row) const {
    if (col < leftCol_ || col >= ColCount() || row < 0 || row >= RowCount()) return {};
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
    return {x, y, x + ColWidth(col), y + RowHeight(row)};
}

int DrawGrid::RowAtY(int y) const {
    if (y < 0) return -1;
    int bottom = 0;
    for (int r = 0; r < fixedRows_ && r < RowCount(); ++r) {
        bottom += RowHeight(r);
        if (y < bottom) return r;
    }
    // Continues below the headings with the first scrolled row: with rows of 24, one heading and
    // topRow_ 3, y = 30 hits row 3. Rows of height 0 add nothing to bottom and are never hit.
    for (int r = topRow_; r < RowCount(); ++r) {
        bottom += RowHeight(r);
        if (y < bottom) return r;
    }
    return -1;
}

int DrawGrid::ColAtX(int x) const {
    int right = 0;
    for (int c = leftCol_; c < ColCount(); ++c) {
        right += ColWidth(c);
        if (x < right) return c;
    }
    // A point right of the last column counts as that column, so a click on the blank space beside
    // a row still selects the row.
    return ColCount() - 1;
}

void DrawGrid::DrawCell(int col, int row, int w, int h) {
    // GetCanvas() hands out this picture, so it must be replaced and prepared before OnDrawCell
    // runs.
    cell_ = Bitmap(w, h);
    Canvas& c = cell_.canvas();
    const bool fixed = row < fixedRows_;
    const bool selected = row == row_;
    c.font = GetFont();
    c.pen = {colors::kBlack, 1, PenMode::Copy};
    QColor ground = fixed ? fixedColor_ : color_;
    if (look_ == GridLook::Highlighted) {
        if (selected) ground = colors::kNavy;
        if (fixed) c.font.color = colors::kBlack;
        if (selected) c.font.color = colors::kWhite;
    }
    c.Fill({0, 0, w, h}, ground);
    TGridDrawState state = 0;
    if (fixed) state |= gdFixed;
    if (selected) state |= gdSelected;
    // A failing cell leaves its neighbours drawn.
    if (OnDrawCell) Dispatch([&] { OnDrawCell(col, row, Rect{0, 0, w, h}, state); });
    // Drawn after the handler, so that its painting cannot cover the edge.
    if (look_ == GridLook::Highlighted && fixed) {
        // A raised heading cell.
        c.pen = {colors::kGray, 1, PenMode::Copy};
        c.MoveTo(0, h - 1);
        c.LineTo(w - 1, h - 1);
        c.LineTo(w - 1, -1);
    }
}

void DrawGrid::DrawSelectionFrame(int top, int right, int bottom) {
    Canvas& out = picture_.canvas();
    for (int px = 0; px <= right; ++px) {
        // Gives dots two pixels long: 0 and 1 white, 2 and 3 black, 4 and 5 white. The two colours
        // keep the frame visible on light and dark cells alike.
        const QColor c = (px / 2) % 2 == 0 ? colors::kWhite : colors::kBlack;
        out.SetPixel(px, top, c);
        out.SetPixel(px, bottom, c);
    }
    for (int py = top; py <= bottom; ++py) {
        const QColor c = (py / 2) % 2 == 0 ? colors::kWhite : colors::kBlack;
        out.SetPixel(0, py, c);
        out.SetPixel(right, py, c);
    }
}

void DrawGrid::Redraw() {
    // A handler that changes the grid while its cells are drawn gets them drawn once.
    if (redrawing_) return;
    // Errors from OnDrawCell end in Dispatch and so cannot skip the reset below; a flag left true
    // would make every later Redraw return at once.
    redrawing_ = true;
    if (picture_.Width() != width_ || picture_.Height() != height_)
        picture_.SetSize(std::max(1, width_), std::max(1, height_));
    Canvas& out = picture_.canvas();
    out.Fill({0, 0, picture_.Width(), picture_.Height()}, color_);
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    // Headings come first whatever the scroll position, then the rows from topRow_ on; this is
    // what holds the headings in place.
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
                DrawCell(c, r, w, h);
                // The handler draws the cell at full size and only the part inside the client area
                // is copied. In a grid 300 wide with a vertical bar, cw is 284, so a 64-pixel
                // column starting at 256 shows 28 pixels.
                const int cutW = std::min(w, cw - x);
                const int cutH = std::min(h, ch - y);
                out.CopyRect({x, y, x + cutW, y + cutH}, cell_, {0, 0, cutW, cutH});
            }
            x += w;
        }
        // The frame goes on after the row's cells, which would otherwise paint over it, and its
        // right and bottom edges are inclusive, hence the - 1.
        if (look_ == GridLook::Framed && r == row_ && r >= fixedRows_)
            DrawSelectionFrame(y, std::min(x, cw) - 1, std::min(y + h, ch) - 1);
        y += h;
    }
    redrawing_ = false;
    if (GameScreen* screen = GameScreen::Instance()) screen->MarkDirty(widget_);
}

bool DrawGrid::HandleKey(std::uint16_t key) {
    if (RowCount() <= fixedRows_) return false;
    // With nothing selected yet, movement counts from the first row below the headings.
    const int current = row_ < 0 ? fixedRows_ : row_;
    const int page = std::max(1, VisibleRowCount());
    int target = current;
    switch (key) {
        case VK_UP:
            target = current - 1;
            break;
        case VK_DOWN:
            target = current + 1;
            break;
        case 0x21:  // Page Up
            target = current - page;
            break;
        case 0x22:  // Page Down
            target = current + page;
            break;
        case 0x24:  // Home
            target = fixedRows_;
            break;
        case 0x23:  // End
            target = RowCount() - 1;
            break;
        default:
            return false;
    }
    // Targets may lie outside the rows, as SetRow limits them: Page Up from row 2 with a page of 5
    // asks for -3 and lands on the first row below the headings. The key counts as handled even if
    // the selection stays put.
    SetRow(target);
    return true;
}

void DrawGrid::ClickAt(int x, int y) {
    if (!enabled_ || x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return;
    const int row = RowAtY(y);
    if (row < fixedRows_) return;  // a heading, or below the rows: nothing to select
    Select(ColAtX(x), row);
}

void DrawGrid::Layout() {
    Control::Layout();
    // Scroll limits and bar positions depend on the grid's size and scale, so they are worked out
    // again before the picture is redrawn.
    ClampScroll();
    Redraw();
}
