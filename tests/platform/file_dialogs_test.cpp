// The layer's save and load dialogs, driven as the player would through a modal responder.
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/dialogs.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a game screen, which the dialogs run on, and an empty folder of its own. The
// process id in the folder name keeps test programs running side by side apart.
class FileDialogs : public ::testing::Test {
  public:
    void SetUp() override {
        screen = std::make_unique<GameScreen>();
        folder = fs::temp_directory_path() / ("calderyn-dialogs-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        screen.reset();
        fs::remove_all(folder);
    }
    // A file written `age` seconds ago.
    void Put(const std::string& name, int age) {
        std::ofstream(folder / name) << "x";
        // The time is set by hand because files written moments apart could tie and make the
        // newest-first order uncertain. The stream above is a temporary, already closed here, so
        // no later write can change the time again.
        fs::last_write_time(folder / name,
                            fs::file_time_type::clock::now() - std::chrono::seconds(age));
    }
    std::unique_ptr<GameScreen> screen;
    fs::path folder;
};

// The extension matches in any case, but a name that is only the extension, a folder with a
// matching name and other file types are left out. Two of these are the newest files, so they
// would head the list if let in. A missing folder gives an empty list, not an error.
TEST_F(FileDialogs, ListTheFolderSavesNewestFirstAndNothingElse) {
    Put("old.sav", 300);
    Put("new.SAV", 10);
    Put("middle.sav", 100);
    Put("notes.txt", 1);
    Put(".sav", 1);
    fs::create_directories(folder / "dir.sav");
    EXPECT_EQ(ListFolderFiles(folder.string(), ".sav"),
              (std::vector<std::string>{"new.SAV", "middle.sav", "old.sav"}));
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
        // Called while the dialog is open, in place of the player; it has to end with OK or Cancel
        // for the run call to return. In the cancel case a row is picked first, to show that the
        // pick is dropped.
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
        EXPECT_EQ(RunOpenFileDialog("1939  load game", folder.string(), ".sav"), c.result) << c.why;
        EXPECT_EQ(title, "1939  load game");
    }
}

TEST_F(FileDialogs, LoadDialogOnAnEmptyFolderOffersNothingToOk) {
    screen->ModalResponder = [](Form& form) {
        FileDialogForm* d = AsFileDialog(form);
        FileDialogOk(*d);  // nothing to choose: stays open
        EXPECT_TRUE(form.Visible());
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
        // The responder is called for other forms too, so it acts on the save dialog alone.
        if (form.Name() != "save dialog") return;  // the refusal notice answers itself
        FileDialogForm* d = AsFileDialog(form);
        offered = FileDialogTyped(*d);
        FileDialogType(*d, "...");
        FileDialogOk(*d);
        ++tries;
        EXPECT_TRUE(form.Visible()) << "a refused name keeps the dialog open";
        // Picking a row overwrites the typed name with the file's name less its extension, which
        // the rule then accepts.
        EXPECT_TRUE(FileDialogPick(*d, "cm_ger_viking hunt t6.sav"));
        EXPECT_EQ(FileDialogTyped(*d), "cm_ger_viking hunt t6");
        FileDialogOk(*d);
    };
    // The rule refuses a name made only of dots, and an empty one. The result comes back without
    // the extension, as it stood in the name field.
    const auto typed = RunSaveFileDialog(
        "1939  Save game", folder.string(), ".sav", "Viking Hunt T7",
        [](const std::string& s) { return s.find_first_not_of('.') != std::string::npos; },
        "Please type a name.");
    EXPECT_EQ(offered, "Viking Hunt T7");
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(messages.Texts(MessageKind::Notice), std::vector<std::string>{"Please type a name."});
    EXPECT_EQ(typed, "cm_ger_viking hunt t6");
}

TEST_F(FileDialogs, SaveDialogPictureShowsTitleListNameAndButtons) {
    Put("first.sav", 10);
    QImage shot;
    screen->ModalResponder = [&](Form& form) {
        // Pending drawing is presented and the events are processed before the grab, and the
        // dialog is cancelled only after it; otherwise the picture could lack the dialog.
        screen->PresentPending();
        QCoreApplication::processEvents();
        shot = screen->Grab();
        FileDialogCancel(*AsFileDialog(form));
    };
    RunSaveFileDialog("1939  Save game", folder.string(), ".sav", "name", {}, "");
    ASSERT_FALSE(shot.isNull());
    if (const char* dir = std::getenv("CALDERYN_SHOTS"))
        shot.save(QString::fromStdString(std::string(dir) + "/save_dialog.png"));
    // The navy title bar of the centred 360-pixel dialog.
    const int k = shot.width() / kGameScreenWidth;
    // The dialog's top left corner is at (220, 159), which puts the tested point at (420, 169) in
    // game pixels.
    EXPECT_EQ(shot.pixel(((800 - 360) / 2 + 200) * k, ((600 - 282) / 2 + 10) * k), qRgb(0, 0, 128));
}

}  // namespace
