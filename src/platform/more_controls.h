// More controls of the window layer: an owner-drawn grid and a progress bar. Like the others
// they take game-pixel geometry and are laid out at the screen's scale.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

// The grid's vertical scroll bar is this many game pixels wide.
inline constexpr int kDrawGridScrollBarWidth = 16;

// A grid whose cells the game draws itself. Columns have their own widths (0 hides one), rows
// one height; the first FixedRows rows stay at the top as headings. Whole rows are selected:
// by the mouse, by the keys a form hands it, or by SetRow; every change of the row runs
// OnSelectCell. A vertical scroll bar appears when the rows do not fit.
class DrawGrid : public Control {
  public:
    explicit DrawGrid(Form& form, Panel* parent = nullptr);
    ~DrawGrid() override;

    void SetColCount(int count);
    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    void SetColWidth(int col, int width);
    int ColWidth(int col) const;
    void SetRowCount(int count);
    int RowCount() const { return rowCount_; }
    void SetFixedRows(int count);
    int FixedRows() const { return fixedRows_; }
    void SetDefaultRowHeight(int height);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }

    // The selected row (FixedRows .. RowCount - 1), or -1 while none is.
    int Row() const { return row_; }
    // Selects row `row` and brings it into view; a change runs OnSelectCell.
    void SetRow(int row);
    // The first scrollable row shown.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    // How many scrollable rows fit below the headings.
    int VisibleRows() const;

    // Up, Down, Home, End, Page Up and Page Down move the selection; true when the key was one.
    bool KeyDown(std::uint16_t key);
    // Clicks cell (col, row) as the mouse would (tests); positions below in grid pixels.
    void ClickAt(int x, int y);

    // Draws a cell on the grid's canvas; the layer has filled it (selected rows in navy, fixed
    // rows in silver, others in the grid's colour) and set the font's colour to match.
    std::function<void(int col, int row, const Rect& rect, bool selected)> OnDrawCell;
    // The row is about to become `row` (col is the column clicked, or 0).
    std::function<void(int col, int row)> OnSelectCell;
    std::function<void(int col, int row)> OnDblClick;

    Canvas& GetCanvas() { return picture_.canvas(); }
    const Bitmap& Picture() const { return picture_; }
    // Draws every cell again now.
    void Redraw();

    void Layout() override;

  private:
    friend class DrawGridWidget;
    int ClientWidth() const;
    int MaxTopRow() const;
    void UpdateScrollBar();
    void Select(int col, int row);
    int RowAtY(int y) const;  // -1 when none
    int ColAtX(int x) const;

    std::vector<int> colWidths_;
    int rowCount_ = 1;
    int fixedRows_ = 1;
    int rowHeight_ = 24;
    int row_ = -1;
    int topRow_ = 1;
    QColor color_ = colors::kWhite;
    Bitmap picture_;
    bool redrawing_ = false;
};

// A bar filling from Min to Max as Position goes; StepIt moves it by Step, never past Max.
class ProgressBar : public Control {
  public:
    explicit ProgressBar(Form& form, Panel* parent = nullptr);
    void SetRange(int min, int max);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetStep(int step) { step_ = step; }
    int Step() const { return step_; }
    void SetPosition(int position);
    int Position() const { return position_; }
    void StepIt();

  private:
    int min_ = 0;
    int max_ = 100;
    int step_ = 10;
    int position_ = 0;
};
