// The draw grid, the shape and the settings file: cells drawn in their own pictures, the fixed
// header, selection by click and keys, scrolling, the row kept in range, each look's selected row
// and headings; a shape's pixels; the settings read over their defaults.
#include "platform/draw_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/settings.h"
#include "platform/shape.h"
#include "support/scratch_folder.h"

namespace {

class Grid : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = std::make_unique<GameScreen>();
        screen->SetScale(1);
        form = std::make_unique<Form>("grid form");
        grid = std::make_unique<DrawGrid>(*form);
        grid->SetLook(GridLook::Framed);
        grid->SetBounds(10, 10, 200, 100);
        grid->SetColCount(5);
        grid->SetDefaultRowHeight(20);
        grid->SetDefaultColWidth(50);
        grid->SetRowCount(11);  // the header and rows 1..10
        // Each cell paints itself in a colour of its column and row, and tries to paint past
        // its right and bottom edges.
        grid->OnDrawCell = [this](int col, int row, const Rect& r, TGridDrawState state) {
            Canvas& c = grid->GetCanvas();
            c.brush = {Colour(col, row), BrushStyle::Solid};
            c.FillRect({r.left, r.top, r.right + 30, r.bottom + 30});
            if ((state & gdSelected) != 0) selectedDrawn.push_back(row);
        };
        form->Show();
    }
    static QColor Colour(int col, int row) { return QColor(40 * col, 20 * row, 99); }
    QColor Pixel(int x, int y) const { return grid->Picture().Pixel(x, y); }

    std::unique_ptr<GameScreen> screen;
    std::unique_ptr<Form> form;
    std::unique_ptr<DrawGrid> grid;
    std::vector<int> selectedDrawn;
};

TEST_F(Grid, CellsAreClippedAndTheHeaderStays) {
    grid->Redraw();
    // Cell (1, 2) keeps its own colour up to its edges: nothing of (0, 2) or (1, 1) leaked in.
    EXPECT_EQ(Pixel(50, 40), Colour(1, 2));
    EXPECT_EQ(Pixel(99, 59), Colour(1, 2));
    EXPECT_EQ(Pixel(49, 40), Colour(0, 2));
    EXPECT_EQ(Pixel(50, 0), Colour(1, 0));
    // Scrolled down by three rows: the header stays, row 4 follows it.
    grid->SetTopRow(4);
    EXPECT_EQ(grid->TopRow(), 4);
    EXPECT_EQ(Pixel(5, 5), Colour(0, 0));
    EXPECT_EQ(Pixel(5, 25), Colour(0, 4));
    EXPECT_EQ(grid->CellRect(0, 2).Width(), 0);  // scrolled out
    // Scrolled right: column 1 comes first, for the header too.
    grid->SetLeftCol(1);
    EXPECT_EQ(Pixel(5, 5), Colour(1, 0));
    // The top row never passes the last full page.
    grid->SetTopRow(100);
    EXPECT_EQ(grid->CellRect(0, 10).bottom <= 100 - kScrollBarSize, true);
}

TEST_F(Grid, ClicksKeysAndTheRowKeptInRange) {
    std::vector<int> asked;
    bool refuse = false;
    grid->OnSelectCell = [&](int, int row, bool& ok) {
        asked.push_back(row);
        if (refuse) ok = false;
    };
    grid->SetRow(1);
    // A click on the header selects nothing; a click on row 3 selects it.
    grid->ClickAt(20, 5);
    EXPECT_EQ(grid->Row(), 1);
    grid->ClickAt(20, 3 * 20 + 5);
    EXPECT_EQ(grid->Row(), 3);
    // Keys move it and scroll it into view.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(grid->HandleKey(VK_DOWN));
    EXPECT_EQ(grid->Row(), 9);
    EXPECT_GT(grid->TopRow(), 1);
    const Rect shown = grid->CellRect(0, 9);
    EXPECT_GT(shown.Height(), 0);
    EXPECT_FALSE(grid->HandleKey('A'));
    // A refusal keeps the row.
    refuse = true;
    grid->HandleKey(VK_UP);
    EXPECT_EQ(grid->Row(), 9);
    refuse = false;
    // Fewer rows: the selection moves to the last row left, never to the header.
    grid->SetRowCount(5);
    EXPECT_EQ(grid->Row(), 4);
    grid->SetRowCount(1);
    EXPECT_EQ(grid->Row(), 1);
    grid->SetRowCount(8);
    grid->HandleKey(VK_UP);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(asked.front(), 1);
    // The selected row is drawn as selected.
    selectedDrawn.clear();
    grid->SetRow(2);
    EXPECT_NE(std::find(selectedDrawn.begin(), selectedDrawn.end(), 2), selectedDrawn.end());
}

TEST_F(Grid, ScrollBarsOnlyWhenNeededAndTheMouseSelects) {
    auto* v = grid->Widget()->findChildren<QScrollBar*>().value(0);
    ASSERT_NE(v, nullptr);
    auto bars = grid->Widget()->findChildren<QScrollBar*>();
    auto visible = [&](Qt::Orientation o) {
        for (QScrollBar* b : bars)
            if (b->orientation() == o) return b->isVisible();
        return false;
    };
    EXPECT_TRUE(visible(Qt::Vertical));    // 11 rows of 20 in 100 pixels
    EXPECT_TRUE(visible(Qt::Horizontal));  // 250 pixels of columns in 200
    grid->SetRowCount(3);
    grid->SetColCount(3);
    EXPECT_FALSE(visible(Qt::Vertical));
    EXPECT_FALSE(visible(Qt::Horizontal));
    // A real press on row 2.
    const QPointF at(20, 2 * 20 + 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->Widget()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->Widget(), &press);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(Grid, EachLookShowsTheSelectedRowAndTheHeadingsItsOwnWay) {
    grid->SetColor(colors::kBlack);
    grid->SetFixedColor(colors::kTeal);
    grid->SetFont(Font{"Arial", 0, 12, true, false, colors::kYellow});
    std::map<int, QRgb> ink;  // the font colour each row's handler is given
    grid->OnDrawCell = [&](int, int row, const Rect&, TGridDrawState) {
        ink[row] = grid->GetCanvas().font.color.rgb();
    };
    grid->SetRow(2);  // drawn at y 40..60; the columns end under the scroll bar
    const QRgb white = colors::kWhite.rgb(), black = colors::kBlack.rgb();
    const QRgb yellow = colors::kYellow.rgb(), teal = colors::kTeal.rgb();
    const QRgb navy = colors::kNavy.rgb(), gray = colors::kGray.rgb();
    struct Case {
        GridLook look;
        QRgb selectedGround, selectedInk, headingInk;
        QRgb frameCorner, frameNext, rightEdge;  // (0, 40), (2, 40), (183, 45)
        QRgb headingEdge;                        // (49, 10): the last column of the first heading
    };
    const Case cases[] = {
        {GridLook::Framed, black, yellow, yellow, white, black, white, teal},
        {GridLook::Highlighted, navy, white, black, navy, navy, navy, gray},
    };
    for (const Case& t : cases) {
        const int look = static_cast<int>(t.look);
        grid->SetLook(t.look);
        EXPECT_EQ(Pixel(50, 50).rgb(), t.selectedGround) << look;
        EXPECT_EQ(Pixel(50, 30).rgb(), black) << look << ": another row keeps the grid's colour";
        EXPECT_EQ(Pixel(10, 10).rgb(), teal) << look << ": headings start in the fixed colour";
        EXPECT_EQ(ink[2], t.selectedInk) << look;
        EXPECT_EQ(ink[1], yellow) << look;
        EXPECT_EQ(ink[0], t.headingInk) << look;
        EXPECT_EQ(Pixel(0, 40).rgb(), t.frameCorner) << look;
        EXPECT_EQ(Pixel(2, 40).rgb(), t.frameNext) << look;
        EXPECT_EQ(Pixel(183, 45).rgb(), t.rightEdge) << look;
        EXPECT_EQ(Pixel(49, 10).rgb(), t.headingEdge) << look;
    }
}

TEST(ShapeAndSettings, ShapePixelsAndSettingsOverDefaults) {
    GameScreen screen;
    screen.SetScale(1);
    Form form("shape form");
    form.SetColor(colors::kBlack);
    Shape line(form);
    line.SetBounds(0, 69, 801, 1);
    line.SetPen({colors::kRed, 1, PenMode::Copy});
    Shape box(form);
    box.SetBounds(10, 10, 5, 4);
    box.SetPen({colors::kBlue, 1, PenMode::Copy});
    box.SetBrush({colors::kYellow, BrushStyle::Solid});
    form.Show();
    screen.PresentPending();
    const QImage shot = screen.Grab();
    EXPECT_EQ(shot.pixelColor(400, 69).rgb(), colors::kRed.rgb());
    EXPECT_EQ(shot.pixelColor(400, 70).rgb(), colors::kBlack.rgb());
    EXPECT_EQ(shot.pixelColor(10, 10).rgb(), colors::kBlue.rgb());
    EXPECT_EQ(shot.pixelColor(12, 11).rgb(), colors::kYellow.rgb());
    EXPECT_EQ(shot.pixelColor(15, 11).rgb(), colors::kBlack.rgb());

    const ScratchFolder scratch;
    const std::filesystem::path dir = scratch.Root();
    EXPECT_EQ(ReadGameSettings(dir.string()).WebAddress, DefaultGameSettings().WebAddress);
    {
        std::ofstream ini(dir / "CALDERYN.INI");  // any case
        ini << "; comment\n[Calderyn]\n webaddress = https://example.net/x=1 \r\nNoticeLine2=\n";
    }
    const TGameSettings s = ReadGameSettings(dir.string());
    EXPECT_EQ(s.WebAddress, "https://example.net/x=1");
    EXPECT_EQ(s.NoticeLine1, DefaultGameSettings().NoticeLine1);
    EXPECT_EQ(s.NoticeLine2, "");
}

}  // namespace
