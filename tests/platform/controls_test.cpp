// The layer's grid and progress bar, and the form's showing, click and hint handling.
#include "platform/controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <memory>

#include "platform/draw_grid.h"
#include "platform/progress_bar.h"
#include "platform/window.h"

namespace {

// Sends a press and then a release straight to the widget, so every handler has run by the time
// this returns. The point is in the widget's own pixels, which is why callers working in form
// units at scale 2 double both coordinates.
void Click(QWidget* w, QPoint at) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt reports in the buttons field what is still held after the event: the left button
        // after a press, none after a release.
        QMouseEvent e(t, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

class MoreControls : public ::testing::Test {
  public:
    void SetUp() override {
        screen = std::make_unique<GameScreen>();
        screen->SetScale(2);
        form = std::make_unique<Form>("f");
    }
    void TearDown() override {
        // The form is made after the screen, so it goes first; the screen must outlive the windows
        // made on it.
        form.reset();
        screen.reset();
    }
    std::unique_ptr<GameScreen> screen;
    std::unique_ptr<Form> form;
};

TEST_F(MoreControls, GridDrawsItsColumnsSelectsRowsAndScrolls) {
    DrawGrid grid(*form);
    grid.SetBounds(10, 10, 200, 100);  // a heading and four rows fit
    grid.SetDefaultRowHeight(20);
    grid.SetColCount(3);
    grid.SetColWidth(0, 30);
    grid.SetColWidth(1, 0);  // hidden
    grid.SetColWidth(2, 100);
    std::vector<std::pair<int, int>> drawn;
    std::vector<int> selected;
    grid.OnDrawCell = [&](int col, int row, const Rect& r, TGridDrawState) {
        drawn.push_back({col, row});
        EXPECT_EQ(r.bottom - r.top, 20);
    };
    // The inner check also catches a call for a row that is already selected, because the grid's
    // row would then equal the new one.
    grid.OnSelectCell = [&](int, int row, bool&) {
        selected.push_back(row);
        EXPECT_NE(grid.Row(), row) << "the handler runs before the row moves";
    };
    grid.SetRowCount(11);  // heading + 10
    EXPECT_EQ(grid.Row(), -1);
    // The setters above may already have drawn cells, so the count starts afresh for one full
    // redraw.
    drawn.clear();
    grid.Redraw();
    for (auto [col, row] : drawn) EXPECT_NE(col, 1) << "a column of width 0 is never drawn";
    EXPECT_EQ(drawn.size(), 2u * 5u) << "the heading and four rows";

    grid.ClickAt(40, 45);  // the second scrollable line: row 2
    EXPECT_EQ(grid.Row(), 2);
    grid.ClickAt(40, 5);  // the heading selects nothing
    EXPECT_EQ(grid.Row(), 2);
    struct Key {
        std::uint16_t key;
        int row;
    };
    // The keys run on from row 2, each starting where the last one ended: 3, then 10, where a
    // further step down stays, then back by the four visible rows to 6, then 1, where a step up
    // stays.
    for (const Key k : {Key{VK_DOWN, 3}, Key{0x23, 10}, Key{VK_DOWN, 10}, Key{0x21, 6},
                        Key{0x24, 1}, Key{VK_UP, 1}}) {
        // A key the grid knows counts as handled even when the row is already at its end and
        // cannot move.
        EXPECT_TRUE(grid.HandleKey(k.key));
        EXPECT_EQ(grid.Row(), k.row) << k.key;
    }
    EXPECT_FALSE(grid.HandleKey('A'));
    // Only real moves reach the handler: the heading click and the two key presses that stayed at
    // rows 10 and 1 leave no entry.
    EXPECT_EQ(selected, (std::vector<int>{2, 3, 10, 6, 1}));
    // The selection stays in view: End scrolled to the last four rows.
    grid.SetRow(10);
    // With four rows in view, row 10 is last when the top row is 10 - 4 + 1 = 7.
    EXPECT_EQ(grid.TopRow(), 7);
    drawn.clear();
    grid.Redraw();
    EXPECT_EQ(drawn.back().second, 10);
    // The selected row is navy.
    EXPECT_EQ(grid.Picture().Pixel(100, 4 * 20 + 10).rgb(), colors::kNavy.rgb());

    // A real click at scale 2 on the first visible row (row 7).
    form->Show();
    Click(grid.Widget(), QPoint(2 * 40, 2 * 25));
    EXPECT_EQ(grid.Row(), 7);
}

TEST_F(MoreControls, ProgressBarStaysInItsRange) {
    ProgressBar bar(*form);
    bar.SetRange(1, 18);
    bar.SetStep(1);
    bar.SetPosition(1);
    // From 1, seventeen steps reach 18; the three left over must not pass it.
    for (int i = 0; i < 20; ++i) bar.StepIt();
    EXPECT_EQ(bar.Position(), 18);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 1);
}

TEST_F(MoreControls, ShowRunsOnceBeforeActivationAndClicksReachFormAndLabel) {
    std::vector<std::string> log;
    form->OnShow = [&] { log.push_back("show"); };
    form->OnActivate = [&] { log.push_back("activate"); };
    form->OnClick = [&] { log.push_back("click form"); };
    Label plain(*form);
    plain.SetCaption("plain label");
    plain.SetPosition(100, 100);
    Label link(*form);
    link.SetCaption(" close help ");
    link.SetPosition(300, 300);
    link.SetOnClick([&] { log.push_back("click label"); });
    Form other("other");
    form->Show();
    // Showing the second form takes activation away and hiding it gives it back, so the first form
    // logs a second activate without a second show.
    other.Show();
    other.Hide();  // the form is active again, but was never hidden
    EXPECT_EQ(log, (std::vector<std::string>{"show", "activate", "activate"}));
    log.clear();
    Click(form->Widget(), QPoint(2 * 110, 2 * 105));  // over the plain label: the form's
    Click(link.Widget(), QPoint(4, 4));
    EXPECT_EQ(log, (std::vector<std::string>{"click form", "click label"}));
    form->Hide();
    // Cleared after hiding, so that only what the next showing causes is compared.
    log.clear();
    form->Show();
    EXPECT_EQ(log, (std::vector<std::string>{"show", "activate"}));
}

}  // namespace

namespace {

TEST_F(MoreControls, ALabelsHintShowsOverTheForm) {
    Label label(*form);
    label.SetCaption("PRODUCTION POINTS:");
    label.SetPosition(100, 100);
    label.SetHint("NUMBER OF PRODUCTION POINTS");
    form->Show();
    // The event goes to the form's widget, so the form itself has to find the label lying under
    // the point (105, 103).
    QHelpEvent over(QEvent::ToolTip, QPoint(2 * 105, 2 * 103),
                    form->Widget()->mapToGlobal(QPoint(2 * 105, 2 * 103)));
    QApplication::sendEvent(form->Widget(), &over);
    EXPECT_EQ(QToolTip::text(), "NUMBER OF PRODUCTION POINTS");
    // The tooltip is shared by the whole application and would otherwise stay up into later tests.
    QToolTip::hideText();
}

}  // namespace
