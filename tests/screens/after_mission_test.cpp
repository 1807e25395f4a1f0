// The windows after a mission, driven offscreen as a player would: clicks and keys on their
// widgets, the real rules, a scratch game folder, a modal responder and a fake mail client.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/game_screens.h"
#include "battle/mission_checks.h"
#include "battle/services.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/scenario.h"
#include "data/score_rules.h"
#include "data/score_table.h"
#include "data/unit_types.h"
#include "platform/dialogs.h"
#include "platform/mail.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "screens/after_mission_screens.h"
#include "screens/fleet_report.h"
#include "screens/hall_of_fame.h"
#include "screens/in_mission_screens.h"
#include "screens/message_window.h"
#include "screens/mission_end.h"
#include "screens/score_submission.h"
#include "screens/tutorial.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Where the keyboard's keys go: the widget with the focus, else the game window.
QWidget* KeyboardTarget() {
    // The window's own focusWidget() is asked rather than the application's, because it still
    // names the child that last took the focus when the offscreen window is not the active one.
    QWidget* window = GameScreen::Instance()->Window();
    QWidget* focus = window->focusWidget();
    return focus != nullptr ? focus : window;
}

void SendKey(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // sendEvent delivers at once, so whatever the key sets off, even a whole modal window, has run
    // when the call returns. The target is looked up again for the release, since a key such as
    // Tab may have moved the focus in between.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(KeyboardTarget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(KeyboardTarget(), &release);
}

// Types as the keyboard would, into the box that has the focus (which must be `box`), then
// presses Enter.
void Type(EditBox& box, const std::string& text, bool enter = false) {
    // A wrong focus is reported but the typing still goes on, into whatever holds the focus.
    EXPECT_TRUE(box.Focused()) << "typing \"" << text << "\" into a box without the focus";
    // The key code is 0, so a character reaches the box through the event's text alone. Keys that
    // act by their code, such as Enter and Backspace, go through SendKey directly.
    for (QChar c : QString::fromStdString(text)) SendKey(0, QString(c));
    // With an empty text this is all that happens, so Type(box, "", true) just confirms what
    // already stands in the box.
    if (enter) SendKey(Qt::Key_Return);
}

// A left click at `at` of the widget, delivered to the child that lies there as the mouse would.
void ClickWidget(QWidget* widget, QPoint at) {
    // childAt() gives the innermost visible child, or null over bare widget. The point has to be
    // mapped while `widget` still names the parent; after the switch the conversion would start
    // from the wrong widget.
    if (QWidget* child = widget->childAt(at)) {
        at = child->mapFrom(widget, at);
        widget = child;
    }
    // The widget is chosen once, before the press, so the release goes to the same one even if the
    // press hides it or moves the focus, as Qt's mouse grab does.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last button argument is the state after the event: left held down on the press, none
        // on the release.
        QMouseEvent e(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(widget, &e);
    }
}

// A real click on a button's widget.
void Press(Control& control) {
    // The point is in the control's own coordinates. On an EditBox the same click serves to give
    // it the focus before typing.
    ClickWidget(control.Widget(), QPoint(control.Width() / 2, control.Height() / 2));
}

// The mission end's screens with the briefing that follows recorded in its place.
class BriefingScreens : public AfterMissionScreens {
  public:
    using AfterMissionScreens::AfterMissionScreens;
    // Stands in for opening the briefing, so a campaign that goes on returns here. With no
    // callback set, the call does nothing.
    void ShowBriefing() override {
        if (onBriefing) onBriefing();
    }
    std::function<void()> onBriefing;
};

// A modal window does not wait for a player here: the responder notes its name and runs the step
// stored under that name, which presses the buttons. Steps nest when a press opens a further
// window, so the inner window's step finishes before the outer step's next line.
class AfterMission : public ::testing::Test {
  protected:
    void SetUp() override {
        // The paths of the score tables and settings start from this folder, so what a test writes
        // stays in its own scratch folder.
        GBaseDir = dir_.string();
        InitUnitTypeTable();
        LoadGameBitmaps();
        GGameMode = gmMission;
        ResetGameState();
        ResetCampaignState();
        // The game window comes first: the forms are shown in it, and the key helpers reach it
        // through GameScreen::Instance(). TearDown goes in the reverse order.
        screen_ = std::make_unique<GameScreen>();
        CreateAfterMissionScreens();
        screen_->ModalResponder = [this](Form& form) {
            // A message box is told from the other forms by having a text. It is answered on the
            // spot and kept in `boxes`, so it does not turn up in `shown`.
            const std::string box = MessageBoxText(form);
            if (!box.empty()) {
                boxes.push_back(box);
                form.SetModalResult(boxAnswer);
                return;
            }
            // The name is noted before the step runs, so `shown` lists windows in the order they
            // opened, also when one opens inside another's step.
            shown.push_back(form.Name());
            // A form without a step is still recorded; nothing is pressed in it.
            auto it = steps.find(form.Name());
            if (it != steps.end()) it->second(form);
        };
        // Keeps the command line in place of starting a mail program, and returns 0 as a program
        // that succeeded would.
        SetMailRunnerForTests([this](const std::vector<std::string>& argv) {
            mails.push_back(argv);
            return 0;
        });
    }
    void TearDown() override {
        // The runner captured this fixture, so it is taken out before the fixture goes.
        SetMailRunnerForTests({});
        DestroyAfterMissionScreens();
        screen_.reset();
    }

    // A mission of MAX 550 just ended with `result` and `score`.
    void MissionEnded(std::uint8_t mode, std::uint8_t result, std::uint16_t score) {
        // Only the state a finished mission leaves behind is set, without running the engine's
        // end. A test that then calls ShowMissionEnd() itself sees `score` unchanged, with no
        // bonus added.
        GGameMode = mode;
        GResult = result;
        GBOD = score;
        GPlayerNation = 1;
        GEnemyNation = 2;
        GScenario.Code = 112;
        GScenario.Name = "Stealth Offense";
        GObjectives[1] = {};
        GObjectives[1].Kind = otConquerStations;
        GLossList.Count = 2;
        // Loss entries count from 1 and hold the unit type, then the side: 1 for the player, 2 for
        // the computer.
        GLossList.Entries[1] = {53, 1};
        GLossList.Entries[2] = {43, 2};
    }

    // The battle engine's own mission end: the end bonus (300 a victory, 500 a major one, with
    // no objective to spare turns on), the campaign's booking, then the screen.
    void EndCampaignMission() {
        // The kind is cleared so that the bonus is a fixed sum: 400 points with a victory end as
        // 700, and 500 with a major victory as 1000.
        GObjectives[1].Kind = otNone;
        EndMission();
    }

    // Reads the file again on each call, so a test checks what was saved and not the rows the
    // window holds in memory. Rows count from 1.
    TScoreRec Row(int table, int row) const { return ReadScoreTable(table)[row]; }

    // No settings and no score tables: each test writes its own.
    ScratchGameFolder folder_{{"calderyn.ini", "BAZE/SK1.OBJ", "BAZE/SK2.OBJ", "BAZE/SK3.OBJ"}};
    // Has to stay declared after folder_, since members are initialised in the order of their
    // declaration.
    fs::path dir_ = folder_.Root();
    std::unique_ptr<GameScreen> screen_;
    // What the player does in each window, by form name. The steps capture a test's local
    // variables by reference, so they may run only while those are alive.
    std::map<std::string, std::function<void(Form&)>> steps;
    std::vector<std::string> shown;
    std::vector<std::string> boxes;
    // The fixture keeps ownership, because SetGameScreens() is handed a plain pointer.
    std::unique_ptr<BriefingScreens> briefingScreens;
    // Attaches BriefingScreens over the message window of `messages`; the briefing calls `f`.
    void RecordBriefings(GameScreens* messages, std::function<void()> f) {
        // `messages` is the object that shows the message before a briefing. It may be null when
        // the test expects the campaign to end without one.
        briefingScreens = std::make_unique<BriefingScreens>(messages);
        briefingScreens->onBriefing = std::move(f);
        SetGameScreens(briefingScreens.get());
    }
    // One entry for each mail started, holding its full argument list.
    std::vector<std::vector<std::string>> mails;
    // Read when a box opens, so a step can change it between two presses. It then holds for the
    // boxes that follow, until it is set again.
    int boxAnswer = mrOk;
};

// The whole path of a win: results, name entry, hall of fame, submission, and back out. Each
// window opens inside the step of the one before, so the nesting unwinds from the submission to
// the results.
TEST_F(AfterMission, AWonMissionEntersItsScoreThroughTheHallOfFame) {
    MissionEnded(gmMission, rsVictory, 321);
    TF85_KRAJ& end = *F85_KRAJ;
    std::vector<std::string> afterHall;
    steps["F85_KRAJ"] = [&](Form&) {
        end.Repaint();
        EXPECT_EQ(end.lbTEXT->Caption(), "VICTORY");
        EXPECT_EQ(end.lbRANK->Caption(), "RANK: Warrant Officer");  // 296 <= 321 < 338
        EXPECT_EQ(end.lbmisSCORE->Caption(), "SCORE: 321");
        EXPECT_FALSE(end.LBcamSCORE->Visible());
        EXPECT_TRUE(end.HasMedalList());
        // After a win OK does not leave: it gives way to the name box. The box has the focus at
        // once, as the typing below needs no click.
        Press(*end.SBtOK);
        // An ASSERT in a step returns from that step only; the rest of the test still runs.
        ASSERT_TRUE(end.edIME->Visible());
        EXPECT_FALSE(end.SBtOK->Visible());
        // Sixteen characters are one over the limit, so Enter brings a message box and leaves the
        // name box open. The single Backspace below then brings the text to exactly 15, which is
        // accepted.
        Type(*end.edIME, "Sixteen chars!!!", true);
        EXPECT_EQ(boxes, std::vector<std::string>{"Maximum 15 characters"});
        EXPECT_TRUE(end.edIME->Visible());
        // The name is kept with the caret after it: one Backspace takes its last letter.
        SendKey(Qt::Key_Backspace);
        EXPECT_EQ(end.edIME->Text(), "Sixteen chars!!");
        // This Enter saves the entry and opens the hall of fame, whose step and the submission's
        // run to their end inside this call.
        Type(*end.edIME, "", true);
        // Back from the hall of fame: the results again, OK2 the only button.
        EXPECT_TRUE(end.DetailsShown());
        EXPECT_TRUE(end.lbTEXT->Visible());
        EXPECT_TRUE(end.lbRANK->Visible());
        EXPECT_TRUE(end.SBttOK2->Visible());
        EXPECT_FALSE(end.SBtOK->Visible());
        Press(*end.SBttOK2);
    };
    steps["F88_SKOR"] = [&](Form&) {
        EXPECT_EQ(GScoreTable, gmMission);
        F88_SKOR->Repaint();
        EXPECT_EQ(F88_SKOR->lbIME->Caption(), "MISSION");
        // There was no table file before, so the new entry takes the first row.
        EXPECT_EQ(GScoreRows[1].PlayerName, "Sixteen chars!!");
        Press(*F88_SKOR->btSUBMIT);
        Press(*F88_SKOR->btOK);
    };
    steps["FSUBMIT"] = [&](Form&) {
        // The nick name box has the focus when the window opens, so it is the one box typed into
        // without a click first.
        Type(*FSUBMIT->edNAME, "Ace");
        Press(*FSUBMIT->ED1);
        // The two spaces are meant: the mail body checked below has to carry the comment through
        // unchanged.
        Type(*FSUBMIT->ED1, "first  comment");
        Press(*FSUBMIT->CB2);  // DEATH-M left out
        Press(*FSUBMIT->btSEND);
        Press(*FSUBMIT->btBACK);
    };
    // Returns only when the results window has closed, so everything below looks at what is left
    // behind.
    Screens().ShowMissionEnd();

    EXPECT_EQ(shown, (std::vector<std::string>{"F85_KRAJ", "F88_SKOR", "FSUBMIT"}));
    EXPECT_FALSE(F85_KRAJ->Visible());
    EXPECT_FALSE(F85_KRAJ->HasMedalList());
    const TScoreRec row = Row(gmMission, 1);
    EXPECT_EQ(row.PlayerName, "Sixteen chars!!");
    EXPECT_EQ(row.Score, 321);
    EXPECT_EQ(row.ScenarioName, "Stealth Offense");
    EXPECT_EQ(row.Victories, 1);
    EXPECT_EQ(row.RankIndex, 21);
    EXPECT_EQ(GetRankName(21), "Warrant Officer");
    ASSERT_EQ(mails.size(), 1u);
    const std::vector<std::string>& argv = mails[0];
    // Stops here if the command line is too short for the argv[5] read next.
    ASSERT_GE(argv.size(), 6u);
    EXPECT_EQ(argv[5],
              "NICK NAME:Ace EMAIL: Score included:MISSION CAMPAIGN  c1:first  comment c2: c3:");
    // Only the table on disk goes; the address is unset, so no recipient.
    EXPECT_EQ(std::count(argv.begin(), argv.end(), "--attach"), 1);
    EXPECT_EQ(argv.back(), ResolveGamePath(GBaseDir + "/BAZE/SK2.OBJ").string());
    // Back at the menu: the game and campaign are reset.
    EXPECT_EQ(GGameMode, gmMission);
    // The score read from the table above is still 321, so the entry outlives the reset of the
    // running game.
    EXPECT_EQ(GBOD, 0);
}

TEST_F(AfterMission, DefeatAndAbortOfferNoEntry) {
    struct Case {
        const char* why;
        std::uint8_t result;
        const char* title;
        bool ranked;
    };
    for (const Case& c : {Case{"a defeat", rsDefeat, "DEFEAT", true},
                          Case{"an abort", rsAborted, "MISSION ABORTED", false}}) {
        // The table is empty, so 5000 points would surely have earned the first place. That the
        // row stays blank is due to the result alone.
        MissionEnded(gmMission, c.result, 5000);  // a score that would take row 1
        // Both cases run in one fixture, so the windows of the first must not count for the
        // second.
        shown.clear();
        TF85_KRAJ& end = *F85_KRAJ;
        // Replaces the step of the case before, whose captured references ended with its turn of
        // the loop.
        steps["F85_KRAJ"] = [&](Form&) {
            end.Repaint();
            EXPECT_EQ(end.lbTEXT->Caption(), c.title) << c.why;
            EXPECT_EQ(end.lbRANK->Visible(), c.ranked) << c.why;
            EXPECT_EQ(end.lbmisSCORE->Visible(), c.ranked) << c.why;
            if (c.ranked) {
                EXPECT_EQ(end.lbRANK->GetFont().color, colors::kYellow) << c.why;
            }
            EXPECT_FALSE(end.HasMedalList()) << c.why;
            // The two results leave in different ways: an abort closes on a click at the middle of
            // the window, while a defeat ignores that click and waits for OK.
            if (c.result == rsAborted) {
                // A click anywhere leaves.
                ClickWidget(end.Widget(), QPoint(400, 400));
            } else {
                // A click on the window does nothing after a defeat; OK leaves.
                ClickWidget(end.Widget(), QPoint(400, 400));
                EXPECT_TRUE(end.Visible()) << c.why;
                Press(*end.SBtOK);
                EXPECT_FALSE(end.edIME->Visible()) << c.why;
            }
        };
        Screens().ShowMissionEnd();
        EXPECT_EQ(shown, std::vector<std::string>{"F85_KRAJ"}) << c.why;
        EXPECT_FALSE(F85_KRAJ->Visible()) << c.why;
        // Compared with a default record, so no field of the row may have been written.
        EXPECT_EQ(Row(gmMission, 1), TScoreRec{}) << c.why;
    }
}

// Runs the engine's own mission end instead of opening the window directly, because the campaign's
// step, score and carried points are booked there before the window is shown.
TEST_F(AfterMission, ACampaignWonAtStepFourGoesOnToItsSixthMission) {
    GBaseDir = dir_.string();
    MissionEnded(gmCampaign, rsVictory, 400);
    GCampaign.Code = 240;
    GCampaign.Name = "United Planets Campaign";
    GCampaign.Step = 4;
    GCampaign.Score = 900;
    // A debt is not taken along: from -250 the carried points come out as 0, checked at the end.
    GPlayerPP = -250;
    // The message window as the game has it, below the mission end's screens.
    DestroyAfterMissionScreens();
    // The in-mission screens must exist first, since the mission end's screens are built on top of
    // them to reach the message window.
    CreateInMissionScreens();
    CreateAfterMissionScreens(GetInMissionScreens());
    std::vector<std::string> order;
    steps["F70_PORUKA"] = [&](Form& f) {
        // Message and briefing write to one list, which proves their order as well as that each
        // came once.
        order.push_back("message");
        EXPECT_EQ(GMessageKind, 55);
        EXPECT_EQ(F70_PORUKA->LB1->Caption(), "INFORMATION");
        EXPECT_EQ(F70_PORUKA->LB3->Caption(), "YOUR NEXT MISSION:");
        EXPECT_EQ(F70_PORUKA->lb5->Caption(), "Stealth Offense");
        f.Close();
    };
    std::vector<std::uint8_t> briefings;
    // The scenario code is copied at the moment the briefing is asked for, which shows that the
    // next mission has been chosen by then.
    RecordBriefings(GetInMissionScreens(), [&] {
        order.push_back("briefing");
        briefings.push_back(GScenarioCode);
    });
    TF85_KRAJ& end = *F85_KRAJ;
    steps["F85_KRAJ"] = [&](Form&) {
        EXPECT_EQ(end.lbRANK->Caption(), "");  // no final rank yet
        // The mission's 400 and the victory bonus of 300 make 700; added to the 900 of the
        // campaign so far that gives 1600.
        EXPECT_EQ(end.lbmisSCORE->Caption(), "MISSION SCORE: 700");
        EXPECT_EQ(end.LBcamSCORE->Caption(), "CURRENT CAMPAIGN SCORE: 1600");
        // With more missions to come, OK leaves at once and asks for no name.
        Press(*end.SBtOK);
        EXPECT_FALSE(end.edIME->Visible());
    };
    EndCampaignMission();
    EXPECT_EQ(order, (std::vector<std::string>{"message", "briefing"}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(briefings, std::vector<std::uint8_t>{112});
    EXPECT_EQ(GGameMode, gmCampaign);
    // The win at step 4 leads to step 6, so step 5 is passed over, while the result is booked
    // under the mission just played, number 4.
    EXPECT_EQ(GCampaign.Step, 6);
    EXPECT_EQ(GCampaign.CarriedPP, 0);
    EXPECT_EQ(GCampaign.Missions[4].Result, rsVictory);
    EXPECT_FALSE(F85_KRAJ->Visible());
    // Taken down from the top: these screens hold on to the in-mission ones. TearDown calls the
    // same destroy function again, so it has to stand being called twice.
    DestroyAfterMissionScreens();
    DestroyInMissionScreens();
}

TEST_F(AfterMission, TheLastCampaignMissionWonGivesTheFinalRankAndAnEntry) {
    MissionEnded(gmCampaign, rsMajorVictory, 500);
    GCampaign.Code = 240;
    GCampaign.Name = "United Planets Campaign";
    GCampaign.Step = 12;
    GCampaign.Score = 4000;
    // Eleven earlier wins, each with a maximum of 550. The twelfth is left for EndMission() to
    // book, which brings the sum of the maxima to the 6600 used below.
    for (int s = 1; s <= 11; ++s) GCampaign.Missions[s] = {rsVictory, 360, 550};
    int briefings = 0;
    // No message window is given, because none should be needed: the counter has to stay at 0 when
    // the campaign is over.
    RecordBriefings(nullptr, [&] { ++briefings; });
    TF85_KRAJ& end = *F85_KRAJ;
    steps["F85_KRAJ"] = [&](Form&) {
        // T = 12 x 550 = 6600; 5000 lies below Q(22) = 5186 (and past Q(21) = 4950): 29 - 22.
        EXPECT_EQ(end.lbRANK->Caption(), "FINAL RANK: " + GetRankName(7));
        // 4000 so far, 500 for the mission and 500 for the major victory.
        EXPECT_EQ(end.LBcamSCORE->Caption(), "CURRENT CAMPAIGN SCORE: 5000");
        Press(*end.SBtOK);
        ASSERT_TRUE(end.edIME->Visible());
        Type(*end.edIME, "Commodore Vega", true);
        Press(*end.SBttOK2);
    };
    steps["F88_SKOR"] = [&](Form&) {
        EXPECT_EQ(GScoreTable, gmCampaign);
        Press(*F88_SKOR->btOK);
    };
    EndCampaignMission();
    EXPECT_EQ(shown, (std::vector<std::string>{"F85_KRAJ", "F88_SKOR"}));
    EXPECT_EQ(briefings, 0);
    const TScoreRec row = Row(gmCampaign, 1);
    EXPECT_EQ(row.PlayerName, "Commodore Vega");
    EXPECT_EQ(row.ScenarioCode, 240);
    EXPECT_EQ(row.Score, 5000);
    EXPECT_EQ(row.RankIndex, 7);
    // The eleven prepared missions count as plain victories and the last one as the single major
    // victory.
    EXPECT_EQ(row.Victories, 11);
    EXPECT_EQ(row.MajorVictories, 1);
    // The campaign in memory is blank again once the player has left, while its entry stays in the
    // table on disk.
    EXPECT_EQ(GCampaign, TCampaignRec{});
}

TEST_F(AfterMission, UnreadableTitlesAndTableEachShowOneBoxAndOkLeaves) {
    MissionEnded(gmMission, rsVictory, 321);
    fs::remove(dir_ / "BAZE" / "RANK");                 // no rank titles
    fs::create_directories(dir_ / "BAZE" / "SK2.OBJ");  // a folder where the table should be
    steps["F85_KRAJ"] = [&](Form&) {
        // The activation runs again after the box: the box is not shown again.
        EXPECT_EQ(boxes.size(), 1u);
        // Without titles the caption keeps its prefix and the window can still be used.
        EXPECT_EQ(F85_KRAJ->lbRANK->Caption(), "RANK: ");
        // OK after a victory would lead to the name entry, which needs the table. With the table
        // unreadable it shows the second box and leaves instead.
        Press(*F85_KRAJ->SBtOK);
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_FALSE(F85_KRAJ->edIME->Visible());
    };
    Screens().ShowMissionEnd();
    EXPECT_FALSE(F85_KRAJ->Visible());
}

TEST_F(AfterMission, HallOfFameSwitchesAndClearsTables) {
    TScoreRows rows;
    rows[1] = {"Someone", 3, 112, "Stealth Offense", gmDeathMatch, 700, 20, 0, 0, 16};
    WriteScoreTable(1, rows);
    // The file's bytes as written, to show that answering No leaves it exactly as it was.
    const auto before = ReadFileBytes(GBaseDir + "/BAZE/SK1.OBJ");
    std::vector<std::string> questions;
    steps["F88_SKOR"] = [&](Form&) {
        F88_SKOR->Repaint();
        EXPECT_EQ(F88_SKOR->lbIME->Caption(), "DEATH MATCH");
        // Set before the press, because the question opens and is answered inside it.
        boxAnswer = mrNo;
        Press(*F88_SKOR->btCLEAN);
        EXPECT_EQ(ReadFileBytes(GBaseDir + "/BAZE/SK1.OBJ"), before);
        boxAnswer = mrYes;
        Press(*F88_SKOR->btCLEAN);
        Press(*F88_SKOR->btCAM);
        EXPECT_EQ(F88_SKOR->lbIME->Caption(), "CAMPAIGN");
        Press(*F88_SKOR->btOK);
    };
    ShowHallOfFameFromMenu();
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "Are you sure you want to delete Death Match Score Table?",
                         "Are you sure you want to delete Death Match Score Table?"}));
    // Clearing keeps the file and fills its 780 bytes with zeros; it does not delete it.
    EXPECT_EQ(ReadFileBytes(GBaseDir + "/BAZE/SK1.OBJ"), std::vector<std::uint8_t>(780, 0));
    // The table switched to last stays the chosen one after the window has closed.
    EXPECT_EQ(GScoreTable, 3);
}

// Every box of the submission takes typing: the nick name from the start, the others by a click
// or by Tab and Shift+Tab in their order, round from the last to the first.
TEST_F(AfterMission, EverySubmissionBoxTakesTypingByClicksAndTab) {
    steps["FSUBMIT"] = [&](Form&) {
        TFSUBMIT& s = *FSUBMIT;
        Type(*s.edNAME, "Ace");
        Press(*s.edMAIL);
        Type(*s.edMAIL, "ace@example.org");
        Press(*s.ED2);
        Type(*s.ED2, "two");
        SendKey(Qt::Key_Tab);
        Type(*s.ED3, "three");
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift held. Two of them go
        // from ED3 over ED2 to ED1.
        SendKey(Qt::Key_Backtab, {}, Qt::ShiftModifier);
        SendKey(Qt::Key_Backtab, {}, Qt::ShiftModifier);
        Type(*s.ED1, "one");
        // From ED1 to ED2, to ED3, and past the end to the nick name.
        SendKey(Qt::Key_Tab);
        SendKey(Qt::Key_Tab);
        SendKey(Qt::Key_Tab);
        EXPECT_TRUE(s.edNAME->Focused()) << "Tab from the last goes round to the first";
        SendKey(Qt::Key_Backtab, {}, Qt::ShiftModifier);
        EXPECT_TRUE(s.ED3->Focused()) << "Shift+Tab from the first goes round to the last";
        // The body names each box's text in its own place, so a text that landed in another box
        // would show. The three tables are included without a click, as they start ticked.
        EXPECT_EQ(ScoreSubmissionBody(s.Contents()),
                  "NICK NAME:Ace EMAIL:ace@example.org Score included:MISSION DEATH-M CAMPAIGN "
                  " c1:one c2:two c3:three");
        Press(*s.btBACK);
    };
    // The window is opened on its own here, without a mission or the hall of fame before it.
    FSUBMIT->ShowModal();
}

TEST_F(AfterMission, SubmissionClearResetsTheForm) {
    steps["FSUBMIT"] = [&](Form&) {
        Type(*FSUBMIT->edNAME, "Ace");
        Press(*FSUBMIT->edMAIL);
        Type(*FSUBMIT->edMAIL, "ace@example.org");
        Press(*FSUBMIT->ED3);
        Type(*FSUBMIT->ED3, "x");
        // The boxes start ticked, so one press clears each and the body then names no table.
        for (CheckBox* b : {FSUBMIT->CB1.get(), FSUBMIT->CB2.get(), FSUBMIT->CB3.get()}) Press(*b);
        EXPECT_EQ(ScoreSubmissionBody(FSUBMIT->Contents()),
                  "NICK NAME:Ace EMAIL:ace@example.org Score included: c1: c2: c3:x");
        // Empties the texts and ticks the three tables again, but leaves the window open; btBACK
        // is what closes it.
        Press(*FSUBMIT->btCANCEL);
        EXPECT_EQ(ScoreSubmissionBody(FSUBMIT->Contents()),
                  "NICK NAME: EMAIL: Score included:MISSION DEATH-M CAMPAIGN  c1: c2: c3:");
        Press(*FSUBMIT->btBACK);
    };
    FSUBMIT->ShowModal();
    // The score address comes from the settings when they name one.
    std::ofstream(dir_ / "calderyn.ini") << "; settings\nScoreAddress = scores@example.org\n";
    EXPECT_EQ(ReadScoreAddress(), "scores@example.org");
}

TEST_F(AfterMission, TutorialPagesButtonsAndSounds) {
    // Collects the paths of the sounds asked for, so the steps below can count them.
    SoundRecorder sounds;
    TFTUTOR& t = *FTUTOR;
    const QImage station = LoadJpeg(GBaseDir + "\\BMP\\MENI\\ssStation.JPG");
    const QImage corner = LoadJpeg(GBaseDir + "\\BMP\\MENI\\SSCORNER.JPG");
    // Page 0 opens on the corner picture and comes back with the station picture: the rule across
    // the corner picture's top is where the two differ.
    const QPoint rule(135, 32);
    // Guards the checks below: if both pictures had the same colour at this point, comparing the
    // pixel would prove nothing.
    ASSERT_NE(corner.pixel(rule), station.pixel(rule)) << "the pictures no longer tell apart";
    // Fetched anew on each call, since the picture on page 0 is exchanged while the test runs.
    const auto pageZero = [&t] { return t.images[0]->Picture().image(); };
    steps["FTUTOR"] = [&](Form&) {
        EXPECT_EQ(t.Page(), 0);
        EXPECT_FALSE(t.btBACK->Enabled());
        EXPECT_TRUE(t.btNEXT->Enabled());
        EXPECT_EQ(pageZero().size(), corner.size());
        EXPECT_EQ(pageZero().pixel(rule), corner.pixel(rule));
        // The tabs take no click.
        ClickWidget(t.PC->Widget(), QPoint(107 * 3 + 50, 10));
        EXPECT_EQ(t.Page(), 0);
        std::vector<std::size_t> soundsAt;
        for (int i = 1; i <= 6; ++i) {
            Press(*t.btNEXT);
            EXPECT_EQ(t.Page(), i);
            // The running total after each press. Pages 1 to 5 leave it at 0 and page 6 brings it
            // to 1.
            soundsAt.push_back(sounds.paths.size());
        }
        EXPECT_EQ(soundsAt, (std::vector<std::size_t>{0, 0, 0, 0, 0, 1}));
        EXPECT_FALSE(t.btNEXT->Enabled());
        EXPECT_TRUE(t.PC->Page(6).Visible());
        for (int i = 5; i >= 0; --i) {
            Press(*t.btBACK);
            EXPECT_EQ(t.Page(), i);
        }
        // The way back adds one more sound, and closing the window adds the third counted after
        // ShowTutorial().
        EXPECT_EQ(sounds.paths.size(), 2u);
        EXPECT_FALSE(t.btBACK->Enabled());
        EXPECT_TRUE(t.btNEXT->Enabled());
        EXPECT_EQ(pageZero().size(), station.size());
        EXPECT_EQ(pageZero().pixel(rule), station.pixel(rule));
        // A page lies beyond number 6, but Next is disabled there, so it must stay hidden.
        EXPECT_FALSE(t.PC->Page(7).Visible());
        Press(*t.btCLOSE);
    };
    ShowTutorial();
    EXPECT_EQ(sounds.paths.size(), 3u);
    EXPECT_FALSE(t.Visible());
}

TEST_F(AfterMission, HelpPictureByTag) {
    struct Case {
        int tag;
        int width, height;
        const char* file;
    };
    // The expected sizes differ by tag, so a mixed-up picture is caught by the window's size
    // before its pixels are compared.
    for (const Case& c : {Case{1, 606, 540, "GAMEHELP.bmp"}, Case{2, 667, 492, "HELPBUY.bmp"}}) {
        Bitmap expected;
        expected.LoadFromFile(GBaseDir + "\\BMP\\MENI\\" + c.file);
        steps["Fhelp"] = [&](Form& f) {
            EXPECT_EQ(f.Width(), c.width);
            EXPECT_EQ(f.Height(), c.height);
            f.Repaint();
            // Images of different pixel formats do not compare equal even when they look alike, so
            // both are brought to one format first.
            EXPECT_EQ(f.Picture().image().convertToFormat(QImage::Format_RGB32),
                      expected.image().convertToFormat(QImage::Format_RGB32));
            // Five pixels inside the lower right corner, at (601, 535) for the first picture: a
            // click that far out still closes the window.
            ClickWidget(f.Widget(), QPoint(c.width - 5, c.height - 5));
        };
        ShowPictureHelp(c.tag);
        EXPECT_FALSE(Fhelp->Visible()) << c.tag;
    }
}

TEST_F(AfterMission, OrderOfBattleFillsEachBoxToItsCells) {
    GPlayerNation = 1;
    // 16 live destroyers, a destroyed one and an explorer, 9 fighters.
    int slot = 0;
    // Units stand from PlayerIdBase + 1 on without gaps, because the slot is raised before it is
    // used.
    const auto add = [&](int type, int alive) {
        TUnitRec& u = OBJ[PlayerIdBase + ++slot];
        u.TIP = static_cast<std::uint8_t>(type);
        u.BMP = GUnitTypes[type].SpriteRow;
        u.Alive = static_cast<std::uint8_t>(alive);
    };
    add(43, 0);
    // Sixteen is one more than the 15 cells of box 4, and the nine fighters below are one more
    // than the 8 cells of box 7.
    for (int i = 0; i < 16; ++i) add(43, 1);
    add(20, 1);
    for (int i = 0; i < 9; ++i) add(80, 1);
    // The number of the last slot filled, here 1 + 16 + 1 + 9 = 27, with the destroyed unit
    // included.
    GNOBROD = static_cast<std::uint8_t>(slot);
    steps["F90_FLOTA"] = [&](Form& f) {
        f.Repaint();
        const QImage img = f.Picture().image();
        // Counts the first `cells` places of a box that show something other than the empty
        // colour. It looks no further than that number, so a result equal to it means the box is
        // full.
        const auto filled = [&](int box, int cells) {
            int n = 0;
            for (int i = 0; i < cells; ++i) {
                int x = 0;
                int y = 0;
                // Fills in x and y for place i, counted from 0. The pixel looked at lies 21 to the
                // right of and below that corner.
                FleetCellPlace(box, i, x, y);
                // The empty cell's colour shows where no unit stands.
                if (img.pixel(x + 21, y + 21) != qRgb(52, 55, 80)) ++n;
            }
            return n;
        };
        EXPECT_EQ(filled(4, 15), 15);
        EXPECT_EQ(filled(7, 8), 8);
        EXPECT_EQ(filled(6, 15), 0);
        Press(*F90_FLOTA->btOK);
    };
    ShowFleetReport(kFleetOrderOfBattle);
    EXPECT_FALSE(F90_FLOTA->Visible());
}

TEST_F(AfterMission, LossesReportPicturesThreeCruisersInRowSix) {
    GPlayerNation = 1;
    GEnemyNation = 2;
    // Draws the report on a fresh grey page each time, so two results can differ only through the
    // loss list.
    const auto draw = [] {
        Bitmap page(800, 600);
        page.canvas().brush = {colors::kGray, BrushStyle::Solid};
        page.canvas().FillRect({0, 0, 800, 600});
        DrawLossesReport(page.canvas());
        // A deep copy, as the page it was drawn on ends with this function.
        return page.image().copy();
    };
    // Taken before the list is filled, as the background that the second drawing is compared with.
    const QImage none = draw();
    GLossList.Count = 5;
    for (int i = 1; i <= 3; ++i) GLossList.Entries[i] = {53, 1};
    GLossList.Entries[4] = {21, 1};  // an explorer: nowhere
    GLossList.Entries[5] = {95, 2};  // an auxiliary: nowhere
    const QImage three = draw();
    // Rows are 22 pixels high, so the sixth begins at 270 + 110 = 380, and this is 10 pixels into
    // it: 390.
    const int y = 270 + 22 * 5 + 10;
    for (int n = 0; n < 3; ++n) {
        // The icons stand 21 pixels apart, so the points looked at are x = 111, 132 and 153.
        EXPECT_NE(three.pixel(1 + 100 + 21 * n + 10, y), none.pixel(1 + 100 + 21 * n + 10, y))
            << "icon " << n;
        EXPECT_NE(three.pixel(1 + 100 + 21 * n + 10, y + 21),
                  none.pixel(1 + 100 + 21 * n + 10, y + 21))
            << "second half " << n;
    }
    // Where a fourth icon would stand, at x = 174, the page must be untouched: three losses give
    // three icons.
    EXPECT_EQ(three.pixel(1 + 100 + 21 * 3 + 10, y), none.pixel(1 + 100 + 21 * 3 + 10, y));
    // Nothing of the explorer or the auxiliary: the computer's column is unchanged.
    EXPECT_EQ(three.copy(400, 260, 400, 340), none.copy(400, 260, 400, 340));
}

// A loss counts in the cell of its type wherever that cell stands: the light and assault
// cruisers and motherships have their cells in the rows below their icons.
TEST_F(AfterMission, LossesCountInTheirTypesCellAnywhereInTheTable) {
    GLossList.Count = 0;
    const std::pair<std::uint8_t, std::uint8_t> losses[] = {{50, 1}, {52, 1}, {52, 1}, {70, 1},
                                                            {72, 1}, {53, 1}, {50, 2}, {21, 1}};
    // The count is raised before it is used as an index, so the entries start at 1.
    for (const auto& [type, side] : losses) GLossList.Entries[++GLossList.Count] = {type, side};
    struct Cell {
        const char* label;
        int row, cell, player, computer;
    };
    // Rows and cells are numbered from 1 here and lowered by one for the lookup. The last line
    // expects 0 for both sides, which shows that the counts beside it do not spill over.
    const Cell cells[] = {
        {"CL", 7, 2, 1, 1}, {"CA", 7, 1, 2, 0}, {"ML", 3, 2, 1, 0},
        {"MA", 3, 1, 1, 0}, {"Cr", 6, 4, 1, 0}, {"MM", 2, 4, 0, 0},
    };
    const TLossCounts player = CountLosses(1);
    const TLossCounts computer = CountLosses(2);
    // The player lost seven units, and the sum over the whole table is 6, as the explorer has no
    // cell. The second loss of type 50 is the computer's.
    int total = 0;
    for (const auto& row : player)
        for (int n : row) total += n;
    EXPECT_EQ(total, 6) << "the explorer counts nowhere";
    for (const Cell& c : cells) {
        EXPECT_EQ(player[c.row - 1][c.cell - 1], c.player) << c.label;
        EXPECT_EQ(computer[c.row - 1][c.cell - 1], c.computer) << c.label;
    }
}

}  // namespace

namespace {

// Every screen of these windows as the player sees it, written as pictures for looking at.
class AfterMissionPictures : public AfterMission {
  protected:
    // The screen as the player sees it, kept under `name` and written as a picture.
    void Shot(const std::string& name) {
        // The paint the event loop would give the form in front.
        if (Form* front = screen_->ActiveForm()) front->Repaint();
        // Must come before the grab, which would otherwise still show the screen as it was before
        // the last change.
        screen_->PresentPending();
        const QImage grab = screen_->Grab();
        // A grab of another size is not stored, so a later Part() on that name reports it as not
        // taken.
        ASSERT_EQ(grab.size(), QSize(800, 600)) << name;
        shots[name] = grab;
        const fs::path out = fs::path(CALDERYN_BUILD_DIR) / "after-mission-pictures";
        fs::create_directories(out);
        grab.save(QString::fromStdString((out / (name + ".png")).string()));
    }
    QImage Part(const std::string& name, const QRect& r) {
        // Asked before the lookup, because operator[] would add an empty image under a missing
        // name.
        EXPECT_TRUE(shots.count(name)) << name << " was not taken";
        return shots[name].copy(r);
    }
    static QRect Bounds(const Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }
    // Fills all 15 rows and writes them to disk, so an open hall of fame has to be repainted or
    // switched before it shows them.
    void FullTable(std::uint8_t table) {
        TScoreRows rows;
        // The last name holds a byte outside ASCII, so the table is also drawn with such a letter.
        const char* names[] = {
            "Admiral Kirsten", "Vega", "Ace",  "Jo Jo", "Nadia", "Tomas", "Lee",   "Marta",
            "Okoro",           "Sven", "Yuki", "Pavel", "Ines",  "Ravi",  "Zo\xEB"};
        for (int r = 1; r <= 15; ++r) {
            TScoreRec& row = rows[r];
            row.PlayerName = names[r - 1];
            // Runs through 1 to 12 and begins again at 1 in row 13.
            row.Nation = static_cast<std::uint8_t>(1 + (r - 1) % 12);
            row.ScenarioCode = 112;
            row.ScenarioName = table == 3 ? "United Planets Campaign" : "Stealth Offense";
            row.GameMode = table;
            // Falls from 2850 in row 1 to 750 in row 15, so the rows are already in the order of a
            // real table.
            row.Score = static_cast<std::uint16_t>(3000 - 150 * r);
            // In a mission table odd rows have one major victory and even rows one plain victory,
            // so a row stands for one won mission. Campaign rows mix all three kinds, with 20
            // major ones in row 1 as a long case.
            row.MajorVictories =
                static_cast<std::uint8_t>(table == 3 ? (r == 1 ? 20 : r % 4) : r % 2);
            row.Victories = static_cast<std::uint8_t>(table == 3 ? r % 3 : (r % 2 == 0));
            row.MinorVictories = static_cast<std::uint8_t>(table == 3 ? 1 : 0);
            // Campaign rows take the rank indexes 1 to 15 and the other tables 16 to 30, so the
            // two pictures cover thirty titles.
            row.RankIndex = static_cast<std::uint8_t>(table == 3 ? r : 15 + r);
        }
        WriteScoreTable(table, rows);
    }
    std::map<std::string, QImage> shots;
};

TEST_F(AfterMissionPictures, MissionEndHallOfFameAndSubmission) {
    for (int i = 1; i <= 30; ++i) {
        GLossList.Entries[i] = {static_cast<std::uint8_t>(i % 2 ? 53 : 43),
                                static_cast<std::uint8_t>(1 + i % 2)};
    }
    // MissionEnded() sets the loss list to two entries, so the thirty are written after it. Types
    // run round the list of twelve; odd entries fall to side 2 and even ones to side 1.
    const auto ended = [&](std::uint8_t result, std::uint16_t score) {
        MissionEnded(gmMission, result, score);
        GLossList.Count = 30;
        for (int i = 1; i <= 30; ++i) {
            const int types[] = {53, 43, 80, 63, 73, 36, 13, 30, 27, 88, 6, 42};
            GLossList.Entries[i] = {static_cast<std::uint8_t>(types[i % 12]),
                                    static_cast<std::uint8_t>(1 + (i * 7) % 2)};
        }
    };
    TF85_KRAJ& end = *F85_KRAJ;
    // Filled in by the steps while the windows are open and used after they have closed, so they
    // have to be declared out here.
    QRect nameBox;
    QRect nickBox;
    QRect mailBox;
    // A victory, the name entry, the empty and the full table, the submission.
    ended(rsVictory, 321);
    steps["F85_KRAJ"] = [&](Form&) {
        Shot("mission_end_victory");
        Press(*end.SBtOK);
        // Exactly 15 characters, the longest name allowed. Enter is held back so that the picture
        // shows the text still in the box.
        Type(*end.edIME, "Admiral Kirsten");
        nameBox = Bounds(*end.edIME);
        Shot("mission_end_name_entry");
        SendKey(Qt::Key_Return);
        Press(*end.SBttOK2);
    };
    steps["F88_SKOR"] = [&](Form&) {
        Shot("hall_of_fame_one_row");
        FullTable(2);
        // The file was written behind the open window, so it is painted again before the picture
        // is taken.
        F88_SKOR->Repaint();
        Shot("hall_of_fame_full");
        Press(*F88_SKOR->btSUBMIT);
        // Written before the switch, so that the campaign table is already full when it is chosen.
        FullTable(3);
        Press(*F88_SKOR->btCAM);
        Shot("hall_of_fame_campaign");
        boxAnswer = mrYes;
        // Empties the campaign table, the one on view, so the picture that follows is of an empty
        // table under the campaign's heading.
        Press(*F88_SKOR->btCLEAN);
        Shot("hall_of_fame_cleared");
        Press(*F88_SKOR->btOK);
    };
    steps["FSUBMIT"] = [&](Form&) {
        Type(*FSUBMIT->edNAME, "Kirsten");
        Press(*FSUBMIT->ED1);
        Type(*FSUBMIT->ED1, "Great game");
        Press(*FSUBMIT->CB2);
        nickBox = Bounds(*FSUBMIT->edNAME);
        mailBox = Bounds(*FSUBMIT->edMAIL);
        Shot("submission");
        Press(*FSUBMIT->btBACK);
    };
    Screens().ShowMissionEnd();

    // These results are left directly from the window, so no hall of fame is expected. If one
    // opened, it would be listed in `shown` but nothing would be pressed in it.
    steps.erase("F88_SKOR");
    for (std::uint8_t result : {rsDefeat, rsAborted, rsMinorVictory, rsMajorVictory}) {
        ended(result, 120);
        steps["F85_KRAJ"] = [&, result](Form&) {
            Shot("mission_end_result_" + std::to_string(result));
            // Leaves without pressing OK, which after a victory would ask for a name.
            end.FinishMissionEndScreen();
        };
        Screens().ShowMissionEnd();
    }
    // A campaign's final rank.
    ended(rsVictory, 500);
    // Set after ended(), which puts the mode back to a single mission. EndMission() is not run
    // here, so the finished mark and all twelve results are written by hand.
    GGameMode = gmCampaign;
    GCampaign.Code = 240;
    GCampaign.Step = 12;
    GCampaign.Score = 4000;
    GCampaign.Finished = 1;
    for (int s = 1; s <= 12; ++s) GCampaign.Missions[s] = {rsVictory, 360, 550};
    steps["F85_KRAJ"] = [&](Form&) {
        Shot("mission_end_final_rank");
        end.FinishMissionEndScreen();
    };
    Screens().ShowMissionEnd();

    // The name box comes up over the results with the name typed into it.
    ASSERT_FALSE(nameBox.isEmpty());
    EXPECT_NE(Part("mission_end_name_entry", nameBox), Part("mission_end_victory", nameBox));
    // Each victory shows its own medal.
    const QRect medal(362, 150, 70, 100);
    const std::string won[] = {"mission_end_victory",
                               "mission_end_result_" + std::to_string(rsMinorVictory),
                               "mission_end_result_" + std::to_string(rsMajorVictory)};
    // The names are compared as text so that each pair is tried once and none with itself: three
    // pairs here, ten for the five results below.
    for (const std::string& a : won)
        for (const std::string& b : won)
            if (a < b) {
                EXPECT_NE(Part(a, medal), Part(b, medal)) << a << " and " << b;
            }
    // Every result has its own screen.
    const std::string results[] = {"mission_end_result_" + std::to_string(rsDefeat),
                                   "mission_end_result_" + std::to_string(rsAborted), won[0],
                                   won[1], won[2]};
    for (const std::string& a : results)
        for (const std::string& b : results)
            if (a < b) {
                EXPECT_NE(shots[a], shots[b]) << a << " and " << b;
            }
    // Each entry shows in its row of the table, and an emptied table shows no row at all.
    const auto row = [](int r) { return QRect(2, 34 * r + 60, 796, 34); };
    EXPECT_NE(Part("hall_of_fame_one_row", row(1)), Part("hall_of_fame_cleared", row(1)));
    for (int r = 1; r <= 15; ++r) {
        if (r > 1) {
            // The one-row picture is of the mission table and the cleared one of the campaign
            // table, yet below the first row both must look the same.
            EXPECT_EQ(Part("hall_of_fame_one_row", row(r)), Part("hall_of_fame_cleared", row(r)))
                << "row " << r;
        }
        EXPECT_NE(Part("hall_of_fame_full", row(r)), Part("hall_of_fame_cleared", row(r)))
            << "row " << r;
        EXPECT_NE(Part("hall_of_fame_campaign", row(r)), Part("hall_of_fame_full", row(r)))
            << "row " << r;
    }
    // The nick-name typed shows in its box beside the empty address box.
    ASSERT_EQ(nickBox.size(), mailBox.size());
    EXPECT_NE(Part("submission", nickBox), Part("submission", mailBox));
}

TEST_F(AfterMissionPictures, ReportsTutorialAndHelp) {
    GPlayerNation = 1;
    GEnemyNation = 2;
    int slot = 0;
    // Thirty units of many types, including three of type 43, spread over the boxes of the report.
    for (int type : {73, 76, 63, 66, 68, 53, 56, 58, 43, 44, 46, 40, 30, 32, 25,
                     27, 10, 13, 16, 80, 81, 83, 86, 88, 35, 36, 37, 38, 43, 43}) {
        TUnitRec& u = OBJ[PlayerIdBase + ++slot];
        u.TIP = static_cast<std::uint8_t>(type);
        u.BMP = GUnitTypes[type].SpriteRow;
        u.Alive = 1;
    }
    GNOBROD = static_cast<std::uint8_t>(slot);
    GLossList.Count = 24;
    for (int i = 1; i <= 24; ++i) {
        const int types[] = {53, 43, 80, 63, 73, 36, 13, 30, 27, 88, 6, 42};
        // The list of types has an even length, so each type falls to the same side in both
        // rounds: the first of them to side 1, the second to side 2.
        GLossList.Entries[i] = {static_cast<std::uint8_t>(types[i % 12]),
                                static_cast<std::uint8_t>(1 + i % 2)};
    }
    // The picture is of the whole screen while cell places count from the report's corner, so the
    // corner is kept to add to them.
    QPoint reportAt;
    steps["F90_FLOTA"] = [&](Form& f) {
        f.Repaint();
        reportAt = {f.Left(), f.Top()};
        // One step serves both reports, and the mode tells which of them is open.
        Shot(F90_FLOTA->Mode == kFleetOrderOfBattle ? "fleet_order_of_battle" : "fleet_losses");
        Press(*F90_FLOTA->btOK);
    };
    ShowFleetReport(kFleetOrderOfBattle);
    ShowFleetReport(kFleetLosses);
    // Every unit stands in a cell of its class box; the empty cell's colour shows where none does.
    int wanted[9] = {};
    for (int i = 1; i <= slot; ++i) ++wanted[FleetBoxOfType(OBJ[PlayerIdBase + i].TIP)];
    // A reference into a std::map stays valid when later pictures are added.
    const QImage& order = shots["fleet_order_of_battle"];
    for (int box = 1; box <= 8; ++box) {
        int filled = 0;
        // Boxes 1 to 6 have 15 cells and the last two have 8. A class with more units than cells
        // is only expected to fill its box.
        for (int n = 0; n < std::min(wanted[box], box <= 6 ? 15 : 8); ++n) {
            int x = 0;
            int y = 0;
            FleetCellPlace(box, n, x, y);
            if (order.pixel(reportAt + QPoint(x + 21, y + 21)) != qRgb(52, 55, 80)) ++filled;
        }
        EXPECT_EQ(filled, std::min(wanted[box], box <= 6 ? 15 : 8)) << "box " << box;
    }
    EXPECT_NE(shots["fleet_order_of_battle"], shots["fleet_losses"]);

    steps["FTUTOR"] = [&](Form&) {
        for (int p = 0; p <= 6; ++p) {
            Shot("tutorial_page_" + std::to_string(p));
            // Seven pages need six presses, so the last page is pictured and then closed without
            // another Next.
            if (p < 6) Press(*FTUTOR->btNEXT);
        }
        Press(*FTUTOR->btCLOSE);
    };
    ShowTutorial();
    // Each Next shows a page of its own.
    for (int a = 0; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b)
            EXPECT_NE(shots["tutorial_page_" + std::to_string(a)],
                      shots["tutorial_page_" + std::to_string(b)])
                << "pages " << a << " and " << b;
    for (int tag : {1, 2}) {
        QRect at;
        // The rectangle is taken while the window is open; the step has finished when
        // ShowPictureHelp() returns, so `at` is filled for the check below.
        steps["Fhelp"] = [&, tag](Form& f) {
            at = {f.Left(), f.Top(), f.Width(), f.Height()};
            Shot("help_picture_" + std::to_string(tag));
            f.Close();
        };
        ShowPictureHelp(tag);
        // The help picture whole, where its window stands.
        Bitmap expected;
        expected.LoadFromFile(
            GBaseDir + (tag == 1 ? "\\BMP\\MENI\\GAMEHELP.bmp" : "\\BMP\\MENI\\HELPBUY.bmp"));
        // Cuts the window's rectangle out of the screen, so this checks the place as well as the
        // picture: a shift by one pixel would show.
        EXPECT_EQ(Part("help_picture_" + std::to_string(tag), at),
                  expected.image().convertToFormat(QImage::Format_RGB32))
            << tag;
    }
}

}  // namespace
