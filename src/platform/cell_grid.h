// A grid whose cells the game draws itself: columns and rows of their own sizes, an optional
// fixed header row, whole-row selection by click and by the arrow keys, and both scroll bars
// when the cells do not fit. No grid lines are drawn.
//
// Each cell is drawn into a picture of the cell's own size: OnDrawCell gets the cell as
// (0, 0)-(width, height) on GetCanvas(), so nothing a handler draws can reach a neighbour.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/controls.h"

using TGridDrawState = std::uint8_t;
inline constexpr TGridDrawState gdSelected = 1;
inline constexpr TGridDrawState gdFixed = 2;

class CellGrid : public Control {
  public:
    explicit CellGrid(Form& form, Panel* parent = nullptr);
    ~CellGrid() override;

    void SetColCount(int count);
    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    // The selected row stays within the rows left, the top row too.
    void SetRowCount(int count);
    int RowCount() const { return static_cast<int>(rowHeights_.size()); }
    void SetFixedRows(int count);  // 0 or 1: the header row stays at the top when scrolling
    int FixedRows() const { return fixedRows_; }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    void SetColWidth(int col, int width);
    int ColWidth(int col) const;
    void SetRowHeight(int row, int height);
    int RowHeight(int row) const;
    // The colour behind the cells where none lie.
    void SetColor(const QColor& color);
    // The colour the fixed header cells start in.
    void SetFixedColor(const QColor& color);

    // The selected row. Selecting asks OnSelectCell first, which may refuse; the row is then
    // scrolled into view.
    int Row() const { return row_; }
    void SetRow(int row);
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int col);
    // How many rows below the fixed ones, and columns, the grid shows whole.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // The canvas OnDrawCell draws on: the cell's own picture while the handler runs.
    Canvas& GetCanvas();
    std::function<void(int col, int row, const Rect& rect, TGridDrawState state)> OnDrawCell;
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;

    // Draws every visible cell again now.
    void Redraw();
    // Up, Down, Page Up, Page Down, Home and End move the selection; true when the key was one
    // of them. The layer gives no control keyboard focus, so the form hands its keys here.
    bool HandleKey(std::uint16_t key);
    // Clicks the cell under (x, y) of the grid's own pixels as the mouse would.
    void ClickAt(int x, int y);
    // The grid as the screen shows it, scroll bars left out.
    const Bitmap& Picture() const { return picture_; }
    // The grid pixel rectangle of a cell now, or an empty one when it is scrolled out of view.
    Rect CellRect(int col, int row) const;

    void Layout() override;

  private:
    class GridWidget;
    friend class GridWidget;
    void UpdateScrollBars();
    void ClampScroll();
    int ClientWidth() const;
    int ClientHeight() const;
    bool NeedsVertical() const;
    bool NeedsHorizontal() const;
    int MaxTopRow() const;
    int MaxLeftCol() const;
    void ScrolledByBar();

    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int fixedRows_ = 1;
    int row_ = 1;
    int topRow_ = 1;
    int leftCol_ = 0;
    QColor color_ = colors::kBlack;
    QColor fixedColor_ = colors::kSilver;
    Bitmap picture_;
    Bitmap cell_;
    bool updatingBars_ = false;
    GridWidget* grid_ = nullptr;
};

// The grid's scroll bars are this many game pixels thick.
inline constexpr int kScrollBarSize = 16;
