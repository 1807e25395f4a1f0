// The layer's save and load dialogs, driven as the player would through a modal responder.
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/dialogs.h"
#include "platform/draw_grid.h"
#include "platform/picture.h"
#include "platform/window.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class FileDialogs : public ::testing::Test {
  public:
    void SetUp() override { screen = std::make_unique<GameScreen>(); }
    void TearDown() override { screen.reset(); }
    // A file written `age` seconds ago.
    void Put(const std::string& name, int age) {
        // The temporary stream closes here, before the time is set; a later flush would replace
        // that time with the current one.
        std::ofstream(folder / name) << "x";
        // Explicit ages give a known order, which files written moments apart might not have.
        fs::last_write_time(folder / name,
                            fs::file_time_type::clock::now() - std::chrono::seconds(age));
    }
    std::unique_ptr<GameScreen> screen;
    ScratchFolder scratch_;
    fs::path folder = scratch_.Root();
};

TEST_F(FileDialogs, ListTheFolderSavesNewestFirstAndNothingElse) {
    Put("old.sav", 300);
    Put("new.SAV", 10);
    Put("middle.sav", 100);
    Put("notes.txt", 1);
    Put(".sav", 1);
    fs::create_directories(folder / "dir.sav");
    // The ending matches in any case, so new.SAV counts. Though newer than the saves, notes.txt is
    // left out for its ending and .sav for having no name before it; dir.sav is left out as a
    // folder.
    EXPECT_EQ(ListFolderFiles(folder.string(), ".sav"),
              (std::vector<std::string>{"new.SAV", "middle.sav", "old.sav"}));
    // A missing folder gives an empty list and does not throw.
    EXPECT_TRUE(ListFolderFiles((folder / "missing").string(), ".sav").empty());
}

TEST_F(FileDialogs, LoadDialogGivesThePickedFileOrNothing) {
    Put("a.sav", 20);
    Put("b.sav", 10);
    struct Case {
        const char* why;
        const char* pick;  // null: leave the first row
        bool ok;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {"the newest stands selected", nullptr, true, "b.sav"},
        {"a picked row", "a.sav", true, "a.sav"},
        {"cancel", "a.sav", false, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string title;
        // Runs while RunOpenFileDialog is waiting, and has to end the dialog with OK or Cancel for
        // that call to return. A failed ASSERT_NE leaves only this lambda, not the test.
        screen->ModalResponder = [&](Form& form) {
            FileDialogForm* d = AsFileDialog(form);
            ASSERT_NE(d, nullptr);
            title = FileDialogTitle(*d);
            if (c.pick != nullptr) {
                EXPECT_TRUE(FileDialogPick(*d, c.pick));
            }
            if (c.ok) {
                FileDialogOk(*d);
            } else {
                FileDialogCancel(*d);
            }
        };
        // In the last case a row is picked and then cancelled, so the pick must not come through
        // as a result.
        EXPECT_EQ(RunOpenFileDialog("1939  load game", folder.string(), ".sav"), c.result) << c.why;
        EXPECT_EQ(title, "1939  load game");
    }
}

TEST_F(FileDialogs, LoadDialogOnAnEmptyFolderOffersNothingToOk) {
    screen->ModalResponder = [](Form& form) {
        FileDialogForm* d = AsFileDialog(form);
        FileDialogOk(*d);  // nothing to choose: stays open
        EXPECT_TRUE(form.Visible());
        // OK had no effect, so the dialog needs this to close.
        FileDialogCancel(*d);
    };
    EXPECT_EQ(RunOpenFileDialog("t", folder.string(), ".sav"), std::nullopt);
}

TEST_F(FileDialogs, SaveDialogOffersTheNameTakesARowAndRefusesWhatItsRuleRefuses) {
    Put("cm_ger_viking hunt t6.sav", 10);
    MessageRecorder messages;
    std::string offered;
    int tries = 0;
    screen->ModalResponder = [&](Form& form) {
        if (form.Name() != "save dialog") return;  // the refusal notice answers itself
        FileDialogForm* d = AsFileDialog(form);
        offered = FileDialogTyped(*d);
        // Three dots hold nothing but dots, so the rule passed below refuses them and the notice
        // appears.
        FileDialogType(*d, "...");
        FileDialogOk(*d);
        ++tries;
        EXPECT_TRUE(form.Visible()) << "a refused name keeps the dialog open";
        EXPECT_TRUE(FileDialogPick(*d, "cm_ger_viking hunt t6.sav"));
        // Picking a row puts its name in the edit field without the .sav ending, and the result
        // returned at the end lacks it too.
        EXPECT_EQ(FileDialogTyped(*d), "cm_ger_viking hunt t6");
        FileDialogOk(*d);
    };
    const auto typed = RunSaveFileDialog(
        "1939  Save game", folder.string(), ".sav", "Viking Hunt T7",
        [](const std::string& s) { return s.find_first_not_of('.') != std::string::npos; },
        "Please type a name.");
    EXPECT_EQ(offered, "Viking Hunt T7");
    // One pass through the responder covers both the refused and the accepted OK: the dialog
    // stayed open in between and was not run anew.
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(messages.Texts(MessageKind::Notice), std::vector<std::string>{"Please type a name."});
    EXPECT_EQ(typed, "cm_ger_viking hunt t6");
}

TEST_F(FileDialogs, SaveDialogPictureShowsTitleListNameAndButtons) {
    Put("first.sav", 10);
    QImage shot;
    int height = 0;
    screen->ModalResponder = [&](Form& form) {
        // The height is kept for working out, after the dialog has closed, where its title bar
        // stood.
        height = form.Height();
        // Pending drawing and queued events are dealt with before the grab, and the grab comes
        // before Cancel, so the picture holds the finished dialog.
        screen->PresentPending();
        QCoreApplication::processEvents();
        shot = screen->Grab();
        FileDialogCancel(*AsFileDialog(form));
    };
    RunSaveFileDialog("1939  Save game", folder.string(), ".sav", "name", {}, "");
    ASSERT_FALSE(shot.isNull());
    // The picture is written to disk only when this variable names a folder; the checks do not
    // depend on it.
    if (const char* dir = std::getenv("CALDERYN_SHOTS"))
        shot.save(QString::fromStdString(std::string(dir) + "/save_dialog.png"));
    // The navy title bar of the centred 360-pixel dialog.
    const int k = shot.width() / kGameScreenWidth;
    // The dialog is centred in 800 by 600, so the point is x 220 + 200 = 420 and 10 pixels below
    // the dialog's top, times the whole-number scale k of the grab.
    EXPECT_EQ(shot.pixel(((800 - 360) / 2 + 200) * k, ((600 - height) / 2 + 10) * k),
              qRgb(0, 0, 128));
}

// The ink of row `row` of the list in columns [from, to): whether any pixel there differs from
// the row's ground (taken at the row's left edge, where no text stands).
bool InkInRow(const QImage& list, int rowHeight, int row, int from, int to) {
    const int top = row * rowHeight;
    // Taken for each row separately, because the selected row may have another ground than the
    // rest.
    const QRgb ground = list.pixel(1, top + 1);
    // Both loops stop at the picture's edge, so a range reaching past it is cut short instead of
    // reading outside.
    for (int y = top; y < top + rowHeight && y < list.height(); ++y)
        for (int x = std::max(0, from); x < to && x < list.width(); ++x)
            if (list.pixel(x, y) != ground) return true;
    return false;
}

TEST_F(FileDialogs, LoadDialogRowsShowWholeNamesUnderscoresIncludedAndLongOnesStopBeforeTheDate) {
    // Newest first: a_c, a_b, a_a, then the long one; only the long one's row is the last.
    Put("a_c.sav", 10);
    Put("a_b.sav", 20);
    Put("a_a.sav", 30);
    const std::string longName = "cm_ger_the very long campaign mission of the outer rim t12.sav";
    Put(longName, 40);
    QImage list;
    int rowHeight = 0;
    int nameWidth = 0;
    Font font;
    screen->ModalResponder = [&](Form& form) {
        const DrawGrid& grid = FileDialogGrid(*AsFileDialog(form));
        // A deep copy, so the pixels can still be examined after the dialog is gone.
        list = grid.Picture().image().copy();
        rowHeight = grid.DefaultRowHeight();
        nameWidth = grid.ColWidth(0);
        font = grid.GetFont();
        FileDialogCancel(*AsFileDialog(form));
    };
    RunOpenFileDialog("1939  load game", folder.string(), ".sav");
    ASSERT_FALSE(list.isNull());
    if (const char* dir = std::getenv("CALDERYN_SHOTS"))
        list.save(QString::fromStdString(std::string(dir) + "/load_dialog_list.png"));

    // A one-pixel bitmap is enough: its canvas only measures text, in the same font as the list.
    Bitmap probe(1, 1);
    probe.canvas().font = font;
    // Names start 3 pixels into the cell, so the underscore of a_c.sav lies between the width of
    // "a" and that of "a_". If it were not drawn, those columns would show bare ground.
    const int underscoreFrom = 3 + probe.canvas().TextWidth("a");
    const int underscoreTo = 3 + probe.canvas().TextWidth("a_");
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(InkInRow(list, rowHeight, row, underscoreFrom, underscoreTo))
            << "the underscore of row " << row;
    // The long name ends with room to spare before the date column starts.
    EXPECT_TRUE(InkInRow(list, rowHeight, 3, 3, nameWidth - 12));
    // The last three pixels of the name column must be bare ground. The check before this one
    // found ink further left, so an empty row could not pass for a shortened name.
    EXPECT_FALSE(InkInRow(list, rowHeight, 3, nameWidth - 3, nameWidth)) << "the name runs on";
}

TEST(ElideMiddle, KeepsAFittingTextAndCutsALongOneInTheMiddleToTheWidth) {
    Font font;
    font.name = "Arial";
    font.height = 14;
    Bitmap probe(1, 1);
    probe.canvas().font = font;
    const std::string shortName = "viking hunt t6.sav";
    // The limit is exactly the text's own width, and a text that just fits must come back
    // unchanged.
    EXPECT_EQ(ElideMiddle(font, shortName, probe.canvas().TextWidth(shortName)), shortName);

    const std::string longName = "cm_ger_the very long campaign mission of the outer rim t12.sav";
    // Narrower and narrower limits; even at 60 pixels the dots, the first two letters and the last
    // three must all survive.
    for (int width : {200, 120, 60}) {
        const std::string shown = ElideMiddle(font, longName, width);
        // The width is measured with the dots included, so they have to be counted in when the
        // name is cut.
        EXPECT_LE(probe.canvas().TextWidth(shown), width) << shown;
        EXPECT_NE(shown.find("..."), std::string::npos) << shown;
        EXPECT_EQ(shown.substr(0, 2), "cm") << shown;
        EXPECT_EQ(shown.substr(shown.size() - 3), "sav") << shown;
    }
}

}  // namespace
