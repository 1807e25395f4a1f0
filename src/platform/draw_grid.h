// A grid whose cells the game draws itself: columns and rows of their own sizes, fixed heading
// rows at the top, whole-row selection by the mouse, by the keys a form hands it or by SetRow,
// and scroll bars when the cells do not fit. No grid lines are drawn.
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

// How the grid shows its headings and its selected row.
enum class GridLook {
    // The layer paints the selected row navy with white text and the headings as raised grey
    // cells with black text; the handler writes on that ground.
    Highlighted,
    // The cells paint their own colours (headings start in the fixed colour); the selected row
    // wears a dotted frame over them, so the choice shows on any colour they paint.
    Framed,
};

// The grid's scroll bars are this many game pixels thick.
inline constexpr int kScrollBarSize = 16;

class DrawGrid : public Control {
  public:
    explicit DrawGrid(Form& form, Panel* parent = nullptr);
    ~DrawGrid() override;

    void SetLook(GridLook look);

    void SetColCount(int count);
    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    // The selected row stays within the rows left, the top row too.
    void SetRowCount(int count);
    int RowCount() const { return static_cast<int>(rowHeights_.size()); }
    // The first `count` rows are headings: they stay at the top and are never selected.
    void SetFixedRows(int count);
    int FixedRows() const { return fixedRows_; }
    // Every column and row takes the default; later ones too.
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetColWidth(int col, int width);  // 0 hides the column
    int ColWidth(int col) const;
    void SetRowHeight(int row, int height);
    int RowHeight(int row) const;
    // The colour of the cells, and behind them where none lie.
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    // The colour the heading cells start in.
    void SetFixedColor(const QColor& color);

    // The selected row, or -1 while none has been. Selecting another row asks OnSelectCell
    // first, while Row() is still the old one; it may refuse. The row is then scrolled into view.
    int Row() const { return row_; }
    void SetRow(int row);
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int col);
    // How many rows below the headings, and columns, the grid shows whole from the top row and
    // left column.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // The canvas OnDrawCell draws on: the cell's own picture while the handler runs.
    Canvas& GetCanvas();
    std::function<void(int col, int row, const Rect& rect, TGridDrawState state)> OnDrawCell;
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    // A double click on a row below the headings.
    std::function<void(int col, int row)> OnDblClick;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;

    // Draws every visible cell again now.
    void Redraw();
    // Up, Down, Page Up, Page Down, Home and End move the selection; true when the key was one
    // of them and there is a row to select. The layer gives no control keyboard focus, so the
    // form hands its keys here.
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
    void Select(int col, int row);
    void UpdateScrollBars();
    void ClampScroll();
    int ClientWidth() const;
    int ClientHeight() const;
    bool NeedsVertical() const;
    bool NeedsHorizontal() const;
    int MaxTopRow() const;
    int MaxLeftCol() const;
    void ScrolledByBar();
    // The row and column under a grid pixel, -1 where none is.
    int RowAtY(int y) const;
    int ColAtX(int x) const;
    void DrawCell(int col, int row, int w, int h);
    void DrawSelectionFrame(int top, int right, int bottom);

    GridLook look_ = GridLook::Highlighted;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int fixedRows_ = 1;
    int row_ = -1;
    int topRow_ = 1;
    int leftCol_ = 0;
    QColor color_ = colors::kWhite;
    QColor fixedColor_ = colors::kSilver;
    Bitmap picture_;
    Bitmap cell_;
    bool updatingBars_ = false;
    bool redrawing_ = false;
    GridWidget* grid_ = nullptr;
};
