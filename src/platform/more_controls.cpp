/*
 * Keeps the grid as an off-screen picture in game pixels: input and setters change the row state,
 * Redraw paints the cells into the picture through OnDrawCell, and the widget only enlarges that
 * picture by the screen scale. Mouse positions go the other way, divided by the scale before the
 * grid sees them. The scroll bar counts from 0 at the first scrollable row while topRow_ counts
 * the headings too, so values passing between them shift by fixedRows_. The progress bar keeps no
 * picture; its widget paints straight from the range and position.
 */
#include "platform/more_controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/dispatch.h"

// ---------------------------------------------------------------------------------------------
// DrawGrid

class DrawGridWidget : public QWidget {
  public:
    DrawGridWidget(DrawGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        bar = new QScrollBar(Qt::Vertical, this);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        // Sets topRow_ directly, since the bar already stands at the new value: with one heading,
        // bar value 3 means topRow_ 4.
        QObject::connect(bar, &QScrollBar::valueChanged, [this](int v) {
            if (grid_->topRow_ == v + grid_->fixedRows_) return;
            grid_->topRow_ = v + grid_->fixedRows_;
            grid_->Redraw();
        });
    }
    QScrollBar* bar;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int k = ScreenScale();
        const QImage& img = grid_->picture_.image();
        p.drawImage(QRect(0, 0, img.width() * k, img.height() * k), img);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int k = ScreenScale();
        // floor, not a plain cast: at scale 2 an x of -1 becomes -0.5 and then -1, which ClickAt
        // refuses, where a cast would give column 0.
        const int x = static_cast<int>(std::floor(e->position().x() / k));
        const int y = static_cast<int>(std::floor(e->position().y() / k));
        grid_->ClickAt(x, y);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int k = ScreenScale();
        const int x = static_cast<int>(std::floor(e->position().x() / k));
        const int y = static_cast<int>(std::floor(e->position().y() / k));
        const int row = grid_->RowAtY(y);
        if (row < 0 || row < grid_->fixedRows_ || !grid_->OnDblClick) return;
        const int col = grid_->ColAtX(x);
        Dispatch([&] { grid_->OnDblClick(col, row); });
    }
    void wheelEvent(QWheelEvent* e) override {
        // Qt reports 120 for one wheel notch, positive when turned away from the user, hence the
        // minus below.
        const int steps = e->angleDelta().y() / 120;
        if (steps != 0) grid_->SetTopRow(grid_->topRow_ - steps);
    }

  private:
    DrawGrid* grid_;
};

// Parentheses matter here: one column 64 wide, where braces would make two columns of 1 and 64.
DrawGrid::DrawGrid(Form& form, Panel* parent) : Control(form, parent), colWidths_(1, 64) {
    QWidget* host = parent != nullptr ? parent->Widget() : form.Widget();
    Attach(new DrawGridWidget(this, host), true);
    // Drawing on the canvas from outside, through GetCanvas, reaches the screen by this hook as
    // well.
    picture_.canvas().SetChangedHook([this] {
        if (GameScreen* screen = GameScreen::Instance()) screen->MarkDirty(widget_);
    });
}

DrawGrid::~DrawGrid() = default;

void DrawGrid::SetColCount(int count) {
    // At least one column stays, so ColAtX has an index to return; added columns start 64 wide.
    colWidths_.resize(static_cast<std::size_t>(std::max(1, count)), 64);
    Redraw();
}

void DrawGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
    Redraw();
}

int DrawGrid::ColWidth(int col) const {
    if (col < 0 || col >= ColCount()) return 0;
    return colWidths_[static_cast<std::size_t>(col)];
}

void DrawGrid::SetRowCount(int count) {
    rowCount_ = std::max(fixedRows_, count);
    // A selection that falls off the end is dropped without running OnSelectCell.
    if (row_ >= rowCount_) row_ = -1;
    UpdateScrollBar();
    Redraw();
}

void DrawGrid::SetFixedRows(int count) {
    fixedRows_ = std::max(0, count);
    // Keeps rowCount_ and topRow_ from falling below fixedRows_, which the clamps elsewhere rely
    // on; a selected row that turns into a heading is deselected.
    rowCount_ = std::max(rowCount_, fixedRows_);
    topRow_ = std::max(topRow_, fixedRows_);
    if (row_ >= 0 && row_ < fixedRows_) row_ = -1;
    UpdateScrollBar();
    Redraw();
}

void DrawGrid::SetDefaultRowHeight(int height) {
    // Never 0, because VisibleRows and RowAtY divide by it.
    rowHeight_ = std::max(1, height);
    UpdateScrollBar();
    Redraw();
}

void DrawGrid::SetColor(const QColor& color) {
    color_ = color;
    Redraw();
}

int DrawGrid::VisibleRows() const {
    // Counts whole rows only: height 100 with one heading of 24 leaves 76, so 3 rows. The minimum
    // of 1 keeps Page Up and Page Down moving.
    return std::max(1, (height_ - fixedRows_ * rowHeight_) / rowHeight_);
}

int DrawGrid::MaxTopRow() const {
    // The top row that puts the last row at the bottom: 20 rows with 5 visible give 15, showing 15
    // to 19. It is never below fixedRows_, so it can serve as a clamp's upper bound.
    return std::max(fixedRows_, rowCount_ - VisibleRows());
}

int DrawGrid::ClientWidth() const {
    // Must stay the same test as in UpdateScrollBar, or the picture and the bar would overlap or
    // leave a gap.
    const bool bar = rowCount_ - fixedRows_ > VisibleRows();
    return std::max(1, width_ - (bar ? kDrawGridScrollBarWidth : 0));
}

void DrawGrid::SetTopRow(int row) {
    const int top = std::clamp(row, fixedRows_, MaxTopRow());
    if (top == topRow_) return;
    topRow_ = top;
    UpdateScrollBar();
    Redraw();
}

void DrawGrid::SetRow(int row) {
    if (row < fixedRows_ || row >= rowCount_) return;
    Select(0, row);
}

void DrawGrid::Select(int col, int row) {
    // Only the row counts: a click in another column of the selected row runs no handler.
    if (row == row_) return;
    // As the old grids did: the handler runs with the row still at the old one.
    if (OnSelectCell) Dispatch([&] { OnSelectCell(col, row); });
    row_ = row;
    // Scrolls just far enough to show the row: with topRow_ 1 and 5 visible rows, selecting row 8
    // gives 8 - 5 + 1 = 4, so rows 4 to 8 show.
    if (row_ < topRow_) topRow_ = row_;
    if (row_ >= topRow_ + VisibleRows()) topRow_ = row_ - VisibleRows() + 1;
    topRow_ = std::clamp(topRow_, fixedRows_, MaxTopRow());
    UpdateScrollBar();
    Redraw();
}

int DrawGrid::RowAtY(int y) const {
    if (y < 0) return -1;
    const int line = y / rowHeight_;
    const int row = line < fixedRows_ ? line : topRow_ + line - fixedRows_;
    return row < rowCount_ ? row : -1;
}

int DrawGrid::ColAtX(int x) const {
    int left = 0;
    for (int c = 0; c < ColCount(); ++c) {
        // A hidden column adds no width, so the test passes over it. Any x right of the last
        // column counts as the last one.
        left += ColWidth(c);
        if (x < left) return c;
    }
    return ColCount() - 1;
}

void DrawGrid::ClickAt(int x, int y) {
    // ClientWidth leaves out the strip under the scroll bar.
    if (!enabled_ || x < 0 || x >= ClientWidth()) return;
    const int row = RowAtY(y);
    // Rejects headings and also the -1 RowAtY gives for no row.
    if (row < fixedRows_) return;
    Select(ColAtX(x), row);
}

bool DrawGrid::KeyDown(std::uint16_t key) {
    if (rowCount_ <= fixedRows_) return false;
    // With no selection the keys count from the first scrollable row: Up selects it, Down the one
    // after.
    const int current = row_ < 0 ? fixedRows_ : row_;
    int target = current;
    switch (key) {
        case VK_UP:
            target = current - 1;
            break;
        case VK_DOWN:
            target = current + 1;
            break;
        case 0x24:  // Home
            target = fixedRows_;
            break;
        case 0x23:  // End
            target = rowCount_ - 1;
            break;
        case 0x21:  // Page Up
            target = current - VisibleRows();
            break;
        case 0x22:  // Page Down
            target = current + VisibleRows();
            break;
        default:
            return false;
    }
    // SetRow ignores rows out of range, so the clamp is what lets Page Down near the end land on
    // the last row.
    SetRow(std::clamp(target, fixedRows_, rowCount_ - 1));
    return true;
}

void DrawGrid::UpdateScrollBar() {
    auto* w = static_cast<DrawGridWidget*>(widget_.data());
    if (w == nullptr) return;
    const int k = Scale();
    const bool show = rowCount_ - fixedRows_ > VisibleRows();
    w->bar->setGeometry((width_ - kDrawGridScrollBarWidth) * k, 0, kDrawGridScrollBarWidth * k,
                        height_ * k);
    // Signals are still on here: when rows are removed, Qt cuts the bar's value to the new range
    // and valueChanged pulls topRow_ back. With one heading and 5 visible rows, going from 20 rows
    // to 10 cuts value 14 to 4 and topRow_ to 5.
    w->bar->setRange(0, MaxTopRow() - fixedRows_);
    w->bar->setPageStep(VisibleRows());
    {
        // The bar only follows topRow_ here, so its signal must not come back as a scroll.
        const QSignalBlocker block(w->bar);
        w->bar->setValue(topRow_ - fixedRows_);
    }
    w->bar->setVisible(show);
}

void DrawGrid::Redraw() {
    // A handler that calls a setter while cells are drawn ends up here again; the nested call
    // returns at once instead of recursing.
    if (redrawing_) return;
    redrawing_ = true;
    const int w = ClientWidth();
    const int h = std::max(1, height_);
    if (picture_.Width() != w || picture_.Height() != h) picture_.SetSize(w, h);
    Canvas& c = picture_.canvas();
    c.brush = {color_, BrushStyle::Solid};
    c.FillRect({0, 0, w, h});
    const Font font = GetFont();
    auto drawRow = [&](int row, int top) {
        const bool selected = row == row_;
        const bool fixed = row < fixedRows_;
        int left = 0;
        for (int col = 0; col < ColCount(); ++col) {
            const int cw = ColWidth(col);
            if (cw <= 0) continue;
            const Rect r{left, top, left + cw, top + rowHeight_};
            left += cw;
            // Set afresh for each cell, as OnDrawCell may leave the canvas with other tools.
            c.font = font;
            c.pen = {colors::kBlack, 1, PenMode::Copy};
            c.brush = {fixed      ? colors::kSilver
                       : selected ? colors::kNavy
                                  : color_,
                       BrushStyle::Solid};
            if (fixed) c.font.color = colors::kBlack;
            if (selected) c.font.color = colors::kWhite;
            c.FillRect(r);
            if (OnDrawCell) Dispatch([&] { OnDrawCell(col, row, r, selected); });
            if (fixed) {
                // A raised heading cell.
                c.pen = {colors::kGray, 1, PenMode::Copy};
                c.MoveTo(r.left, r.bottom - 1);
                c.LineTo(r.right - 1, r.bottom - 1);
                // LineTo leaves out its end pixel, so ending at top - 1 still paints the one at
                // r.top.
                c.LineTo(r.right - 1, r.top - 1);
            }
        }
    };
    int top = 0;
    for (int row = 0; row < fixedRows_ && row < rowCount_; ++row, top += rowHeight_)
        drawRow(row, top);
    // Carries on below the headings; the last row may be cut off by the picture's edge.
    for (int row = topRow_; row < rowCount_ && top < h; ++row, top += rowHeight_) drawRow(row, top);
    redrawing_ = false;
    if (widget_ != nullptr) widget_->update();
}

void DrawGrid::Layout() {
    Control::Layout();
    // A new height changes VisibleRows, so the top row is brought into range before the bar and
    // cells use it.
    topRow_ = std::clamp(topRow_, fixedRows_, MaxTopRow());
    UpdateScrollBar();
    Redraw();
}

// ---------------------------------------------------------------------------------------------
// ProgressBar

namespace {

class ProgressWidget : public QWidget {
  public:
    ProgressWidget(ProgressBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int k = ScreenScale();
        const QRect all = rect();
        p.fillRect(all, QColor(192, 192, 192));
        // A sunken frame and navy blocks, as the old bars looked.
        p.fillRect(QRect(0, 0, all.width(), k), QColor(128, 128, 128));
        p.fillRect(QRect(0, 0, k, all.height()), QColor(128, 128, 128));
        p.fillRect(QRect(0, all.height() - k, all.width(), k), Qt::white);
        p.fillRect(QRect(all.width() - k, 0, k, all.height()), Qt::white);
        const int span = bar_->Max() - bar_->Min();
        // An empty range would divide by zero below; the bar then shows only its frame.
        if (span <= 0) return;
        const int inner = bar_->Width() - 4;
        // Multiplied before dividing to keep precision: width 204, range 0 to 100 and position 50
        // give 200 * 50 / 100 = 100 pixels.
        const int filled = inner * (bar_->Position() - bar_->Min()) / span;
        const int block = 9;
        for (int x = 0; x < filled; x += block + 2) {
            // The last block is cut to the exact length: with 100 filled, the one starting at 99
            // is 1 wide.
            const int w = std::min(block, filled - x);
            p.fillRect(QRect((2 + x) * k, 2 * k, w * k, (bar_->Height() - 4) * k),
                       QColor(0, 0, 128));
        }
    }

  private:
    ProgressBar* bar_;
};

}  // namespace

ProgressBar::ProgressBar(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* host = parent != nullptr ? parent->Widget() : form.Widget();
    Attach(new ProgressWidget(this, host), true);
}

void ProgressBar::SetRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum becomes the minimum; SetPosition then fits the old position into
    // the new range.
    max_ = std::max(min, max);
    SetPosition(position_);
}

void ProgressBar::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (GameScreen* screen = GameScreen::Instance()) screen->MarkDirty(widget_);
}

void ProgressBar::StepIt() {
    SetPosition(position_ + step_);
}
