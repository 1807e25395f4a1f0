// The road into a mission driven through the real windows from start-up: each mode to the
// battle, loading once, setting up once, a saved game resumed, and what goes wrong on the way.
#include <QImage>
#include <algorithm>

#include "data/map.h"
#include "data/map_file.h"
#include "data/mission_setup.h"
#include "data/mission_texts.h"
#include "data/scenario.h"
#include "data/score_table.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "road_fixture.h"
#include "screens/after_mission_screens.h"
#include "support/looking_clock.h"

namespace {

// Turns a scenario number into its row in the side screen's grid. Row 0 is the heading, so list
// index 4 is row 5; a number that is not in the list gives -1. The list must already be loaded for
// the chosen mode.
int GridRowOfNumber(std::uint16_t number) {
    for (std::size_t i = 0; i < GScenarioChoice.size(); ++i)
        if (GScenarioChoice[i].Number == number) return static_cast<int>(i) + 1;
    return -1;
}

// The loading screen's pause runs no event loop: its picture, "LOADING..." and the bar as the
// load left it must be on the screen through it.
TEST_F(Road, TheLoadingScreenIsOnTheScreenThroughItsPause) {
    LookingClock looking;
    std::vector<QImage> shots;
    // Grabs the screen when the clock is asked to wait, and keeps the shot if the loading window
    // is up at that moment. Pauses elsewhere in the start-up leave no shot.
    looking.look = [&] {
        if (F0_KARA->Visible()) shots.push_back(screen->Grab());
    };
    SetClock(&looking);
    const bool started = Start();
    // The fixture's clock goes back before the first ASSERT, because a failed ASSERT leaves the
    // test and would leave the global clock pointing at a destroyed local.
    SetClock(&clock);
    ASSERT_TRUE(started);
    ASSERT_EQ(shots.size(), 1u) << "one pause: the one after the load";
    const QImage& shot = shots[0];
    const QImage intro = LoadScreenPicture("\\BMP\\MENI\\SSintro.JPG").image();
    // Three points away from the label and the bar, so they must match the picture file exactly.
    for (const QPoint p : {QPoint(100, 300), QPoint(300, 450), QPoint(700, 550)})
        EXPECT_EQ(shot.pixel(p), intro.pixel(p)) << "the picture at " << p.x() << "," << p.y();
    int yellow = 0;
    // Counts pure yellow pixels in the label's box, x 358 to 439 and y 514 to 529. The text is not
    // compared, so a font change does not break the test as long as more than 20 such pixels
    // remain.
    for (int y = 514; y < 530; ++y)
        for (int x = 358; x < 440; ++x) yellow += shot.pixelColor(x, y) == colors::kYellow;
    EXPECT_GT(yellow, 20) << "LOADING...";
    // The bar as the load left it: 16 steps of 17, navy blocks to near its right end.
    ASSERT_EQ(F0_KARA->ProgressBar1->Position(), 17);
    // Scans one pixel row through the bar and keeps the last navy x. The lower bound is 250 + 277
    // * 16 / 17 - 11 = 250 + 260 - 11 = 499 in integer arithmetic, and the upper one is 526, so
    // the bar must be nearly full but not touch its end.
    const int middle = 530 + 8;
    int right = 0;
    for (int x = 248; x < 248 + 281; ++x)
        if (shot.pixelColor(x, middle) == colors::kNavy) right = x;
    EXPECT_GE(right, 250 + 277 * 16 / 17 - 11);
    EXPECT_LT(right, 248 + 281 - 2);
}

TEST_F(Road, EveryModeReachesTheBattleAndASaveResumesThroughLoadGame) {
    ScratchGameFolder folder;  // the save goes into its SAVE, not the delivered folder
    // Must be set before Start, which loads from this folder.
    GBaseDir = folder.Root().string();
    ASSERT_TRUE(Start());
    EXPECT_EQ(GSplashShown, 1);
    EXPECT_EQ(GBitmapsLoaded, 1);
    EXPECT_EQ(F2_MENI, screen->ActiveForm());
    // A list the loading screen filled; were it loaded again it would be whole again.
    ASSERT_GT(GExplosionImages.Count(), 0);
    GExplosionImages.Clear();

    // A mission at ADMIRAL from row 5.
    Road_(*F2_MENI->BTsSCEN, F130_TEKST->SBtADM.get(), 5);
    ASSERT_EQ(battles.size(), 1u);
    // Row 5 is index 4. The record is copied, so later changes to the list cannot touch it.
    const TScenarioChoiceRec fifth = GScenarioChoice[4];
    EXPECT_EQ(battles[0].mode, gmMission);
    EXPECT_EQ(battles[0].difficulty, 3);
    EXPECT_EQ(battles[0].scenario, fifth.Number);
    EXPECT_EQ(battles[0].turn, 0);
    EXPECT_TRUE(battles[0].unitsPlaced);
    EXPECT_EQ(battles[0].prepared, 1);
    // The battle saves at its second turn and ends.
    GVREME = 2;
    const std::string save = "road test t2.sav";
    WriteSavedGame((fs::path(SaveFolderPath()) / save).string());
    // Taken before EndBattle clears the units. The check for 0 after it matters too: it shows that
    // the same X later on can only have come from the save.
    const std::uint16_t savedX = OBJ[kFirstUnitId].X;
    EndBattle();
    EXPECT_EQ(OBJ[kFirstUnitId].X, 0) << "back at the menu the game is reset";

    // A death match at the level the screen starts with.
    Road_(*F2_MENI->SBtDEATH, nullptr, 1);
    ASSERT_EQ(battles.size(), 2u);
    EXPECT_EQ(battles[1].mode, gmDeathMatch);
    // No level button is pressed this time, so level 2 is the one the screen itself sets, although
    // the mission before was played at 3.
    EXPECT_EQ(battles[1].difficulty, 2);
    EXPECT_TRUE(battles[1].unitsPlaced);
    EndBattle();

    // Campaign 240, its first mission with the campaign's points.
    answers["F130_TEKST"] = [](Form&) { F130_TEKST->Button1->Click(); };
    answers["F04_SIDE"] = [](Form&) {
        F04_SIDE->dg1->SetRow(GridRowOfNumber(48));
        // Goes back from grid row to list index to confirm that scenario 48 belongs to campaign
        // 240.
        EXPECT_EQ(GScenarioChoice[F04_SIDE->dg1->Row() - 1].Code, 240);
        // Set after the row is chosen and before START, so that the battle must open with the
        // scenario's own points plus these 300.
        GCampaign.CarriedPP = 300;
        F04_SIDE->SBtNEXT->Click();
    };
    PressMode(*F2_MENI->SBtCAMP);
    ASSERT_EQ(battles.size(), 3u);
    EXPECT_EQ(battles[2].mode, gmCampaign);
    EXPECT_EQ(battles[2].pp, GScenario.StartPP + 300);
    EXPECT_EQ(GCampaign.Code, 240);
    EXPECT_EQ(GCampaign.Step, 1);
    EXPECT_TRUE(battles[2].unitsPlaced);
    EndBattle();

    // LOAD GAME through the load dialog resumes the save at its turn.
    answers["load dialog"] = [&](Form& f) {
        // A failed ASSERT leaves just this lambda, not the test. The dialog would then get no OK,
        // and the battle count below would report it.
        ASSERT_TRUE(FileDialogPick(*AsFileDialog(f), save));
        FileDialogOk(*AsFileDialog(f));
    };
    answers["F08_UVOD"] = [](Form&) {
        EXPECT_EQ(F08_UVOD->LBvreme->Caption(), "2. TURN");
        F08_UVOD->SBTok->Click();
    };
    F2_MENI->SBtLOAD->Click();
    ASSERT_EQ(battles.size(), 4u);
    EXPECT_EQ(battles[3].turn, 2);
    EXPECT_EQ(battles[3].loaded, 0) << "cleared before the battle shows";
    EXPECT_EQ(OBJ[kFirstUnitId].X, savedX);
    EXPECT_EQ(GJustLoaded, 1);

    // The list was emptied right after start-up, so a count of 0 after four battles proves that
    // nothing filled it again.
    EXPECT_EQ(GExplosionImages.Count(), 0) << "the picture lists were loaded once";
    // The message after << is evaluated only if the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().second;

    // EXIT GAME ends the run, status 0.
    F2_MENI->SBtEXIT->Click();
    EXPECT_TRUE(screen->Terminated());
    EXPECT_EQ(GExitStatus, 0);
}

TEST_F(Road, ANextCampaignMissionOpenedInsideABattleIsSetUpOnceAtTurnOne) {
    ASSERT_TRUE(Start());
    // The mission end opens the briefing for the campaign's next code while the battle runs.
    int briefings = 0;
    onBattle = [&] {
        // The second battle opens from inside this hook and calls it again. The counter lets the
        // first call through and returns on the second; without it the briefings would nest
        // without end.
        if (++briefings > 1) return;
        battleShown = false;
        // The reset comes first, so that the step, code and points set below it are what the new
        // briefing finds.
        ResetGameState();
        GCampaign.Step = 2;
        GScenarioCode = 10;  // a mission code with a record
        GCampaign.CarriedPP = 450;
        F08_UVOD->ShowModal();
    };
    answers["F130_TEKST"] = [](Form&) { F130_TEKST->Button1->Click(); };
    answers["F04_SIDE"] = [](Form&) {
        F04_SIDE->dg1->SetRow(GridRowOfNumber(48));
        F04_SIDE->SBtNEXT->Click();
    };
    int computerUnits = -1;
    answers["F08_UVOD"] = [&](Form&) {
        // This answer serves both briefings. The first runs at step 1 and just presses OK; the
        // activation check is for the second, opened at step 2.
        if (GCampaign.Step == 2) {
            computerUnits = GComputerUnitCount;
            F08_UVOD->FormActivate();  // a second activation at turn 0 sets nothing up again
            EXPECT_EQ(GComputerUnitCount, computerUnits);
        }
        F08_UVOD->SBTok->Click();
    };
    PressMode(*F2_MENI->SBtCAMP);
    ASSERT_EQ(battles.size(), 2u);
    const std::uint16_t n = FindScenarioByCode(10);
    EXPECT_EQ(battles[1].scenario, n);
    // The 450 points must be added once. A repeated set-up could show here as well as in the unit
    // count.
    EXPECT_EQ(battles[1].pp, GScenario.StartPP + 450);
    EXPECT_EQ(battles[1].turn, 0) << "the battle window's start makes it turn 1";
    EXPECT_TRUE(battles[1].unitsPlaced);
}

TEST_F(Road, ModeButtonsSetTheModeTheLabelsAndTheScenarioNumber) {
    ASSERT_TRUE(Start());
    // One row for each mode button: what the difficulty screen must find when it opens.
    struct Case {
        SpeedButton* button;
        std::uint8_t mode;
        bool labels;
        std::uint8_t scenarioNo;  // NEW CAMPAIGN leaves it
        bool modal;               // NEW CAMPAIGN's difficulty screen is not modal
    };
    const Case cases[] = {{F2_MENI->BTsSCEN.get(), gmMission, true, 1, true},
                          {F2_MENI->SBtCAMP.get(), gmCampaign, false, 7, false},
                          {F2_MENI->SBtDEATH.get(), gmDeathMatch, true, 1, true}};
    for (const Case& c : cases) {
        // A value no button sets: the mission and death-match buttons must turn it into 1, while
        // the campaign button must leave the 7.
        GScenarioNo = 7;
        // The results start at the opposite of what is expected, so a case fails if the answer
        // below never runs.
        bool labels = !c.labels;
        bool startEnabled = true;
        std::uint8_t scenarioNo = 0;
        bool modal = !c.modal;
        // Reads the state while the difficulty screen is up. The side screen has not been shown
        // yet, but the mode button has already set its labels and disabled START.
        answers["F130_TEKST"] = [&](Form& f) {
            labels = F04_SIDE->lbOBJ1->Visible() && F04_SIDE->IM2zastava->Visible();
            startEnabled = F04_SIDE->SBtNEXT->Enabled();
            scenarioNo = GScenarioNo;
            modal = f.IsModal();
            EXPECT_TRUE(f.IsActive());
            f.Close();
        };
        c.button->Click();
        // Without modality the menu's handler has returned with the screen still up.
        EXPECT_EQ(F130_TEKST->Visible(), !c.modal);
        // A modal screen was answered inside Click. The campaign's is still waiting here and has
        // to be answered by hand, or the checks below would see the starting values.
        if (F130_TEKST->Visible()) Respond(*F130_TEKST);
        EXPECT_EQ(modal, c.modal);
        EXPECT_EQ(GGameMode, c.mode);
        EXPECT_EQ(labels, c.labels);
        EXPECT_FALSE(startEnabled);
        EXPECT_EQ(scenarioNo, c.scenarioNo);
    }
}

TEST_F(Road, TheFirstRowShowsBothFlagsAtOnce) {
    ASSERT_TRUE(Start());
    bool flags = false;
    answers["F130_TEKST"] = [](Form&) { F130_TEKST->Button1->Click(); };
    answers["F04_SIDE"] = [&](Form& f) {
        EXPECT_TRUE(F04_SIDE->SBtNEXT->Enabled()) << "row 1 is loaded without a click";
        const QImage one = F04_SIDE->IM1zastava->Picture().image();
        const QImage two = F04_SIDE->IM2zastava->Picture().image();
        // The mask drops the alpha byte, because an opaque black pixel is 0xFF000000 and would
        // otherwise count as drawn. The null checks come first, as a null image has no pixel to
        // read.
        flags = !one.isNull() && !two.isNull() && (one.pixel(25, 17) & 0xFFFFFF) != 0 &&
                (two.pixel(25, 17) & 0xFFFFFF) != 0;
        f.SetModalResult(mrCancel);
    };
    F2_MENI->SBtDEATH->Click();
    EXPECT_TRUE(flags);
}

TEST_F(Road, DifficultyStartsAtCaptainAndTakesTheLevelPressed) {
    ASSERT_TRUE(Start());
    // Pairs each level button, as a pointer to member, with its level. The members are looked up
    // when the screen is open.
    for (auto [button, level] : {std::pair{&TF130_TEKST::SBtCAD, 1},
                                 {&TF130_TEKST::SBtCAP, 2},
                                 {&TF130_TEKST::SBtADM, 3}}) {
        // Differs from the default, so the 2 seen inside the screen must have been set on the way
        // in.
        GDifficulty = 1;
        answers["F130_TEKST"] = [&, button = button](Form& f) {
            EXPECT_EQ(GDifficulty, 2);
            EXPECT_FALSE(F130_TEKST->SBtCAP->Visible()) << "the paint shows the buttons";
            F130_TEKST->Repaint();
            EXPECT_TRUE(F130_TEKST->SBtCAP->Visible());
            (F130_TEKST->*button)->Click();
            // The chosen level is yellow and the others red: after CAPTAIN is pressed its own
            // button is yellow, after either of the others it is red.
            EXPECT_EQ(F130_TEKST->SBtCAP->GetFont().color.rgb(),
                      (level == 2 ? colors::kYellow : colors::kRed).rgb());
            f.SetModalResult(mrCancel);
        };
        F2_MENI->BTsSCEN->Click();
        // Cancelling drops the choice: pressing the third button and leaving must give 2 again,
        // not 3.
        EXPECT_EQ(GDifficulty, 2) << "back at the menu without a game";
    }
}

TEST_F(Road, BackToMenuAndAFailedCampaignSetUpLeaveAResetGame) {
    ASSERT_TRUE(Start());
    answers["F130_TEKST"] = [](Form&) { F130_TEKST->Button1->Click(); };
    answers["F04_SIDE"] = [](Form&) {
        F04_SIDE->dg1->SetRow(4);
        F04_SIDE->SBtBACK->Click();
    };
    F2_MENI->BTsSCEN->Click();
    EXPECT_EQ(F04_SIDE->dg1->Row(), 1) << "BACK TO MENU selects row 1 again";
    EXPECT_EQ(OBJ[kFirstUnitId].X, 0);
    EXPECT_TRUE(battles.empty());

    // A campaign whose mission code names no record: one box, a reset game, OK to the menu.
    answers["F04_SIDE"] = [](Form&) {
        F04_SIDE->dg1->SetRow(GridRowOfNumber(48));
        // Must follow SetRow, which loads the row and with it a valid code; in the other order the
        // bad code would be overwritten.
        GScenarioCode = 251;
        F04_SIDE->SBtNEXT->Click();
    };
    answers["F08_UVOD"] = [](Form&) {
        F08_UVOD->FormActivate();  // no retry
        F08_UVOD->SBTok->Click();
    };
    PressMode(*F2_MENI->SBtCAMP);
    // The briefing was activated once by being shown and once by hand, yet the failure may be
    // reported a single time.
    EXPECT_EQ(messages.Texts(MessageKind::Error).size(), 1u);
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(OBJ[kFirstUnitId].X, 0);
    EXPECT_EQ(GMissionPrepared, 0);
    EXPECT_EQ(GCampaign.Code, 0);
}

TEST_F(Road, AMissingSheetEndsTheProgramAfterOneBox) {
    // The braces name the files the scratch folder is built without.
    ScratchGameFolder folder({"BMP/MR_BUM.BMP"});
    GBaseDir = folder.Root().string();
    EXPECT_FALSE(Start());
    ASSERT_EQ(messages.Texts(MessageKind::Error).size(), 1u);
    EXPECT_NE(messages.Texts(MessageKind::Error)[0].find("MR_BUM"), std::string::npos);
    EXPECT_EQ(GExitStatus, 1);
    EXPECT_TRUE(screen->Terminated());
}

TEST_F(Road, AMissingMenuPictureShowsOneBoxAndTheButtonsWork) {
    ScratchGameFolder folder({"BMP/MENI/SSmeni.bmp"});
    GBaseDir = folder.Root().string();
    ASSERT_TRUE(Start());
    // Two paints in a row: the failed picture must be remembered, or each repaint would bring up
    // another box.
    F2_MENI->Repaint();
    F2_MENI->Repaint();
    EXPECT_EQ(messages.Texts(MessageKind::Error).size(), 1u);
    bool reached = false;
    answers["F130_TEKST"] = [&](Form& f) {
        reached = true;
        f.SetModalResult(mrCancel);
    };
    F2_MENI->SBtDEATH->Click();
    EXPECT_TRUE(reached);
}

TEST_F(Road, HelpTutorialHallOfFameAndAboutOpenTheirWindows) {
    ASSERT_TRUE(Start());
    CreateAfterMissionScreens();
    answers["FTUTOR"] = [](Form& f) { f.SetModalResult(mrOk); };
    answers["F88_SKOR"] = [](Form& f) { f.SetModalResult(mrOk); };
    // Any value but 1, so that the 1 checked below must come from the button.
    GScoreTable = 3;
    F2_MENI->sbtTUTOR->Click();
    F2_MENI->sbSKOR->Click();
    DestroyAfterMissionScreens();
    // The windows in the order they were shown, with the loading screen from Start first. The help
    // page is missing from the list because it goes to the desktop's opener.
    EXPECT_EQ(shown, (std::vector<std::string>{"F0_KARA", "FTUTOR", "F88_SKOR"}));
    EXPECT_EQ(GScoreTable, 1) << "the death-match table first";
    F2_MENI->SBtHELP->Click();
    ASSERT_EQ(shell.size(), 1u);
    ASSERT_EQ(shell[0].size(), 2u);
    EXPECT_EQ(shell[0][0], "xdg-open");
    EXPECT_TRUE(fs::exists(shell[0][1]));
    EXPECT_EQ(fs::path(shell[0][1]).filename(), "help.htm");
    // Stands in for the game's screens and notes the message kind at the moment the window is
    // asked for.
    struct Recorder : GameScreens {
        int shown = 0;
        std::uint8_t kind = 0;
        void ShowMessageWindow() override {
            ++shown;
            kind = GMessageKind;
        }
    } recorder;
    SetGameScreens(&recorder);
    F2_MENI->SBtABOUT->Click();
    // Unhooked right after the click, since the recorder is a local and the global pointer must
    // not outlive it.
    SetGameScreens(nullptr);
    EXPECT_EQ(recorder.shown, 1);
    EXPECT_EQ(recorder.kind, 53);
}

TEST_F(Road, DesktopsThatHoldTheScreenRunAndASmallerOneEnds) {
    struct Case {
        int w, h;
        bool runs;
    };
    for (const Case c : {Case{800, 600, true}, Case{1024, 768, true}, Case{640, 480, false}}) {
        // The framework has already run SetUp once and will run TearDown once more at the end.
        // Tearing down first in each round keeps the pairs balanced and gives every case a fresh
        // start.
        TearDown();
        SetUp();
        // Set after SetUp and before Start, which reads it.
        desktop = {c.w, c.h, 32, 96};
        MessageRecorder box;
        EXPECT_EQ(Start(), c.runs) << c.w;
        EXPECT_EQ(GScreenWidth, c.w);
        // 32 bits per pixel give 2^32 colours, which needs the 64-bit type; a plain int shift
        // would overflow.
        EXPECT_EQ(GScreenColors, std::int64_t{1} << 32);
        EXPECT_EQ(GDisplayChanged, 0);
        if (!c.runs) {
            ASSERT_EQ(box.Texts(MessageKind::Notice).size(), 1u);
            EXPECT_EQ(box.Texts(MessageKind::Notice)[0],
                      " AUTOMATIC CHANGE FAILED!\rYOU MUST MANUALLY CHANGE\r    SCREEN RESOLUTION "
                      "TO\r  800x600 WITH 256 COLORS\r AND START PROGRAM AGAIN");
            EXPECT_EQ(GExitStatus, 1);
        }
    }
}

TEST_F(Road, FontScaleFollowsTheLogicalResolution) {
    // The scale is 96 / ppi for 110 and 120, so 120 gives 0.8. At 144 it is 1.0 again and not
    // 0.667.
    for (auto [ppi, scale] : {std::pair{96, 1.0}, {110, 96.0 / 110}, {120, 0.8}, {144, 1.0}}) {
        TearDown();
        SetUp();
        desktop.pixelsPerInch = ppi;
        ASSERT_TRUE(Start());
        EXPECT_DOUBLE_EQ(GFontScale, scale) << ppi;
    }
}

}  // namespace

namespace {

// A scratch folder whose scenario file is the records given.
void WriteScenarios(const fs::path& root, const std::vector<TScenarioRec>& records) {
    // On the first call there is no file yet; remove then returns false and does not fail.
    fs::remove(root / "BAZE" / "SCEN" / "SCENARIO.FLS");
    std::vector<std::uint8_t> bytes;
    for (const TScenarioRec& r : records) {
        const std::vector<std::uint8_t> one = EncodeScenarioRecord(r);
        // Records are laid end to end in the order given, so a record's place in the file follows
        // from its place in the vector.
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    WriteFileBytes((root / "BAZE" / "SCEN" / "SCENARIO.FLS").string(), bytes);
}

TEST_F(Road, TheListKeepsItsModeAtMost56RowsAndACampaignsFirstPlayableCode) {
    ScratchGameFolder folder({"BAZE/SCEN/SCENARIO.FLS"});
    GBaseDir = folder.Root().string();
    const TScenarioRec model = [] {
        GBaseDir = CALDERYN_GAME_DIR;
        return ReadScenarioFileRecord(1);
    }();
    // The lambda above switched the base folder to the delivered game to borrow a real record, so
    // it has to be set back here.
    GBaseDir = folder.Root().string();
    std::vector<TScenarioRec> records;
    auto add = [&](std::uint8_t kind, std::uint8_t code, const std::string& name) {
        TScenarioRec r = model;
        // Numbers count from 1 and match the record's place in the file.
        r.Number = static_cast<std::uint16_t>(records.size() + 1);
        r.Kind = kind;
        r.Code = code;
        r.Name = name;
        records.push_back(r);
        // The pointer is good only until the next add, as push_back may move the records. Both
        // campaigns are therefore filled in before anything else is added.
        return &records.back();
    };
    add(gmDeathMatch, 1, "Duel");
    // Makes 57 missions, one more than the list may hold, with codes 10 to 66. The last one, M56,
    // must be cut.
    for (int i = 0; i < 57; ++i)
        add(gmMission, static_cast<std::uint8_t>(10 + i), "M" + std::to_string(i));
    TScenarioRec* campaign = add(gmCampaign, 200, "Campaign");
    campaign->CampaignCodes = {};
    campaign->CampaignCodes[1] = 250;  // no record has it
    // Code 12 is mission M2. The search must pass over 250 in slot 1 and stop here, giving code 12
    // and step 2.
    campaign->CampaignCodes[2] = 12;
    TScenarioRec* lost = add(gmCampaign, 201, "Lost Campaign");
    lost->CampaignCodes = {};
    lost->CampaignCodes[1] = 251;
    WriteScenarios(folder.Root(), records);

    struct Case {
        std::uint8_t mode;
        std::size_t rows;
        std::string first;
    };
    for (const Case& c : {Case{gmDeathMatch, 1, "Duel"}, Case{gmMission, 56, "M0"},
                          Case{gmCampaign, 2, "Campaign"}}) {
        GScenarioChoice.clear();
        GGameMode = c.mode;
        LoadScenarioList();
        // The size is asserted, so an empty list ends the test before element 0 is read. The cast
        // makes the mode print as a number and not as a character.
        ASSERT_EQ(GScenarioChoice.size(), c.rows) << int(c.mode);
        EXPECT_EQ(GScenarioChoice[0].Name, c.first);
    }
    // The loop ended with the campaign mode, so the list still holds the two campaigns.
    EXPECT_EQ(GScenarioChoice[0].FirstMissionCode, 12);
    EXPECT_EQ(GScenarioChoice[0].FirstMissionStep, 2);
    EXPECT_EQ(GScenarioChoice[1].FirstMissionCode, 0);

    // A campaign that names no playable mission: START stays disabled.
    ASSERT_TRUE(Start());
    bool enabled = true;
    answers["F130_TEKST"] = [](Form&) { F130_TEKST->Button1->Click(); };
    answers["F04_SIDE"] = [&](Form& f) {
        EXPECT_TRUE(F04_SIDE->SBtNEXT->Enabled());
        // Row 2 is the lost campaign, whose one code has no record. Row 1 was playable, so START
        // has to change from enabled to disabled.
        F04_SIDE->dg1->SetRow(2);
        enabled = F04_SIDE->SBtNEXT->Enabled();
        f.SetModalResult(mrCancel);
    };
    PressMode(*F2_MENI->SBtCAMP);
    EXPECT_FALSE(enabled);

    // No scenario of the mode: an empty grid, nothing loaded, nothing to start.
    WriteScenarios(folder.Root(), {records[0]});
    int gridRows = 0;
    bool loaded = true;
    answers["F04_SIDE"] = [&](Form& f) {
        gridRows = F04_SIDE->dg1->RowCount();
        loaded = F04_SIDE->RowLoaded || GScenarioCode != 0;
        enabled = F04_SIDE->SBtNEXT->Enabled();
        f.SetModalResult(mrCancel);
    };
    F2_MENI->BTsSCEN->Click();
    EXPECT_EQ(gridRows, 1) << "the heading row alone";
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(loaded);
}

TEST_F(Road, TheBriefingSetsUpOnlyANewMissionAtTurnZero) {
    ASSERT_TRUE(Start());
    GGameMode = gmMission;
    // The two conditions that must each block a set-up, next to the case where neither holds.
    struct Case {
        const char* why;
        std::uint8_t loaded;
        std::uint16_t turn;
        bool setUp;
    };
    for (const Case& c : {Case{"new mission", 0, 0, true}, Case{"loaded game", 1, 0, false},
                          Case{"from the headquarters at turn 5", 0, 5, false}}) {
        // Each case starts from an empty game; the loaded flag and the turn are set after the
        // reset so that they are still in place when the briefing opens.
        ResetGameState();
        ApplyScenarioRow(10, 5, 30, 1, 2, 1800);
        GGameLoaded = c.loaded;
        GVREME = c.turn;
        answers["F08_UVOD"] = [](Form& f) {
            // Activates a second time on top of ShowModal; neither call may set up a loaded or
            // running game.
            F08_UVOD->FormActivate();
            f.SetModalResult(mrCancel);
        };
        F08_UVOD->ShowModal();
        EXPECT_EQ(OBJ[kFirstUnitId].X != 0, c.setUp) << c.why;
        EXPECT_EQ(GMissionPrepared, c.setUp ? 1 : 0) << c.why;
        // Turn 0 is shown as turn 1, since the battle has not begun; later turns are shown as they
        // are, 5 as "5. TURN".
        EXPECT_EQ(F08_UVOD->LBvreme->Caption(), c.turn == 5 ? "5. TURN" : "1. TURN") << c.why;
    }
    // Globals outlive the test, so the last case's turn 5 must not be left behind.
    GGameLoaded = 0;
    GVREME = 0;
}

TEST_F(Road, ABrokenForcesFileShowsOneBoxAndOkGoesBackToTheMenu) {
    ScratchGameFolder folder({"BAZE/TAKT.TXT"});
    // One meaningless line in place of the forces file: it opens, but its content cannot be used.
    WriteFileBytes((folder.Root() / "BAZE" / "TAKT.TXT").string(), {'x', '\n'});
    GBaseDir = folder.Root().string();
    ASSERT_TRUE(Start());
    answers["F130_TEKST"] = [](Form&) { F130_TEKST->Button1->Click(); };
    answers["F04_SIDE"] = [](Form&) { F04_SIDE->SBtNEXT->Click(); };
    answers["F08_UVOD"] = [](Form&) { F08_UVOD->SBTok->Click(); };
    F2_MENI->BTsSCEN->Click();
    EXPECT_EQ(messages.Texts(MessageKind::Error).size(), 1u);
    // OK on the briefing must not lead into a battle after a failed set-up; the menu is active
    // again and no unit is left placed.
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(OBJ[kFirstUnitId].X, 0);
    EXPECT_EQ(F2_MENI, screen->ActiveForm());
}

}  // namespace
