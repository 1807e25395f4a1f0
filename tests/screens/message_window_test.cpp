// The message window: the kind table and the turn-start rule as functions, then the window
// itself shown modally on the offscreen screen: backgrounds, flags, closing, the link line and
// SAVE GAME.
#include "screens/message_window.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "data/map.h"
#include "data/message_kinds.h"
#include "data/saved_game.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "screens/road.h"
#include "screens_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Checks the message window in two halves: the texts, colours and flags that GetMessageContent
// derives from global game state, and the window itself run modally. Objective fills slot 1 of
// GObjectives. ShowKind sets GMessageKind, registers a callback for the window's loop and enters
// that loop, so a test's callback acts while the window is open. The globals a case depends on,
// such as GVREME, GScenario or GPlayerNation, must be set before the content is asked for or the
// window shown. Effects are read back from the fixture's recorders: log, opened and messages.
class MessageWindow : public ScreensFixture {
  protected:
    void Objective(std::uint8_t kind, int major, int victory, int minor, int limit = 0) {
        TObjectiveRec& o = GObjectives[1];
        // Cleared first, so that a field set by an earlier case cannot survive into this one.
        o = TObjectiveRec{};
        o.Kind = kind;
        // The record holds bytes, so an argument above 255 would wrap: 256 would become 0.
        o.MajorThreshold = static_cast<std::uint8_t>(major);
        o.VictoryThreshold = static_cast<std::uint8_t>(victory);
        o.MinorThreshold = static_cast<std::uint8_t>(minor);
        o.TurnLimit = static_cast<std::uint8_t>(limit);
    }

    // Shows the window for the kind and runs `inside` in its loop; closes it afterwards if
    // still open.
    void ShowKind(std::uint8_t kind, const std::function<void(Form&)>& inside) {
        GMessageKind = kind;
        // Registered before ShowModal, because that call returns only once the window has closed.
        InLoopOf("F70_PORUKA", [&](Form& f) {
            inside(f);
            // A callback that did not close the window would otherwise leave the modal loop
            // running and hang the test.
            if (f.Visible()) f.Close();
        });
        F70_PORUKA->ShowModal();
    }
};

TEST_F(MessageWindow, TurnStartLinesByObjectiveKind) {
    struct Case {
        const char* why;
        std::uint8_t kind;
        const char* scenario;
        std::array<std::string, 5> lines;
    };
    // For kinds 1, 3 and 5 a threshold is a turn, and the turns left are threshold - turn + 1. At
    // turn 5, 6 gives 2 TURNS, 5 gives 1, written LAST TURN, and 4 gives 0, written as a dash. For
    // kinds 2 and 4 the thresholds are counts and are printed as they are, while the limit of 6
    // gives the time left, again 2 turns.
    const Case cases[] = {
        {"kind 1 at t = 5 against 6/5/4: the current turn counts",
         otConquerStations,
         "Raid",
         {"TURN 5", "", "MAJOR VICTORY: 2 TURNS", "VICTORY: LAST TURN", "MINOR VICTORY: -"}},
        {"kind 3 in a free hunt",
         otEliminateUnits,
         "Free Hunt 3",
         {"TURN 5", "", "MAJOR VICTORY: Disabled in Free Hunt", "VICTORY: LAST TURN",
          "MINOR VICTORY: -"}},
        {"kind 5 in a free hunt",
         otDestroyAll,
         "Free Hunt",
         {"TURN 5", "", "MAJOR VICTORY: Disabled in Free Hunt", "VICTORY: LAST TURN",
          "MINOR VICTORY: -"}},
        {"kind 2 counts stations, free hunt or not",
         otDefendStations,
         "Free Hunt 9",
         {"TURN 5", "Time left: 2 TURNS", "Major victory: 6 friendly major stations",
          "Victory: 5 friendly major stations", "Minor victory: 4 friendly major stations"}},
        {"kind 4 counts escorted ships",
         otEscortUnits,
         "Free Hunt",
         {"TURN 5", "Time left: 2 TURNS", "Major victory: 6 escorted ships",
          "Victory: 5 escorted ships", "Minor victory: 4 escorted ships"}},
        {"kind 6 shows the turn only", otDestroyTransporters, "Raid", {"TURN 5", "", "", "", ""}},
    };
    GVREME = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The scenario's name is an input here: a free hunt disables the major victory for kinds 3
        // and 5 but leaves kinds 2 and 4 alone.
        GScenario.Name = c.scenario;
        Objective(c.kind, 6, 5, 4, 6);
        const TMessageContent m = GetMessageContent(mkTurnStart, "");
        EXPECT_EQ(m.Lines, c.lines);
        EXPECT_TRUE(m.SaveButton);
    }
    // A decided mission shows nothing and offers no save.
    GGameOver = 1;
    // The objective is still kind 6 from the last case, which gave a turn line and a save button a
    // moment ago, so their absence here comes from GGameOver alone.
    const TMessageContent over = GetMessageContent(mkTurnStart, "");
    EXPECT_EQ(over.Lines, (std::array<std::string, 5>{}));
    EXPECT_FALSE(over.SaveButton);
}

TEST_F(MessageWindow, KindTableLinesColoursAndBackgrounds) {
    GVREME = 12;
    // Kinds 103 and 133 below name this station: the kind itself carries the number, 100 + 3 when
    // it is liberated and 130 + 3 when it is conquered.
    PutStation(3, 5, 5, 1);
    const std::string label = GetStationLabel(3);
    struct Case {
        std::uint8_t kind;
        const char* line1;
        const char* line3;
        QColor colour1, colour3;
        const char* background;
    };
    const QColor Y = colors::kYellow;
    const Case cases[] = {
        {mkDeployDone, "INFORMATION", "Artillery and radar units will be", Y, Y, "AVIO.JPG"},
        {mkDeployHelp, "INFORMATION", "1. Left click to select unit", Y, Y, "AVIO.JPG"},
        {mkPlaceRule, "INFORMATION", "clear area in radius of 3 squares", Y, Y, "AVIO.JPG"},
        {mkOutOfResources, "INFORMATION", "OUT OF RESOURCES", Y, Y, "PORUKA.JPG"},
        {mkNextMission, "INFORMATION", "YOUR NEXT MISSION:", Y, Y, "PORUKA.JPG"},
        {103, "12. TURN", "You have liberated", colors::kBlack, colors::kNavy, "LUKAPC.JPG"},
        {133, "12. TURN", "Enemy has conquered", colors::kBlack, colors::kRed, "LUKA.JPG"},
        {mkNoFreeArea, "WARNING", "near your stations to deploy units.", Y, Y, "PORUKA.JPG"},
        {mkFactories, "WARNING", "You cant purchase any units in this mission.", Y, Y,
         "PORUKA.JPG"},
        {mkAsteroidStorm, "WARNING", "You cant have ftr/bom or motherships", Y, Y, "PORUKA.JPG"},
        {mkNoStation, "WARNING", "to deploy units around", Y, Y, "PORUKA.JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const TMessageContent m =
            GetMessageContent(c.kind, "A caption that is longer than forty characters");
        EXPECT_EQ(m.Lines[0], c.line1);
        EXPECT_EQ(m.Lines[2], c.line3);
        EXPECT_EQ(m.Colors[0].rgb(), c.colour1.rgb());
        EXPECT_EQ(m.Colors[2].rgb(), c.colour3.rgb());
        // The fifth line stays yellow for the station kinds too, whose heading is black.
        EXPECT_EQ(m.Colors[4].rgb(), Y.rgb());
        EXPECT_FALSE(m.SaveButton);
        EXPECT_EQ(MessageBackground(c.kind), std::string("\\BMP\\MENI\\") + c.background);
        if (c.kind == 103 || c.kind == 133) {
            EXPECT_EQ(m.Lines[3], label);
        }
    }
    // The next mission's caption goes to the fifth line and is cut at 40 characters, so 50 come
    // back as 40.
    EXPECT_EQ(GetMessageContent(mkNextMission, std::string(50, 'x')).Lines[4],
              std::string(40, 'x'));
    GVersion = "Ver 1.18";  // as the start-up sets it
    GVersionSuffix = ".0.";
    GVersionBuild = 1;
    const TMessageContent about = GetMessageContent(mkAbout, "");
    EXPECT_EQ(about.Lines[0], "CALDERYN Ver 1.18.0.1");
    EXPECT_TRUE(about.Link);
    EXPECT_EQ(about.Colors[1].rgb(), colors::kAqua.rgb());
}

TEST_F(MessageWindow, BackgroundsAndFlagsOnScreen) {
    // At scale 1 a pixel of the grab is a pixel of the window, which the fixed coordinates below
    // rely on.
    gameScreen->SetScale(1);
    GPlayerNation = 12;  // no large flag: its small flag, stretched
    GEnemyNation = 3;
    PutStation(2, 5, 5, 2);
    struct Case {
        std::uint8_t kind;
        bool light;
        int flagNation;
    };
    // Station 2 makes the kinds 102 and 132. Only 132, the enemy's conquest, shows the enemy's
    // flag (3); the others show the player's (12).
    for (const Case& c : {Case{mkTurnStart, false, 12}, Case{mkDeployHelp, false, 12},
                          Case{102, true, 12}, Case{132, true, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ShowKind(c.kind, [&](Form& f) {
            const QImage shot = GrabForm(f);
            // The background fills the window: dark or light in its empty lower corner.
            const QColor corner = shot.pixelColor(20, 200);
            EXPECT_EQ(c.light, qGray(corner.rgb()) > 150);
            // The flag: the nation's flag, drawn as DrawNationFlag draws it.
            Bitmap expected(50, 35);
            // Where the flag leaves pixels uncovered, black is expected, not the window's
            // background.
            expected.canvas().brush = {colors::kBlack, BrushStyle::Solid};
            expected.canvas().FillRect({0, 0, 50, 35});
            DrawNationFlag(expected.canvas(), 0, 0, c.flagNation);
            // QImage's comparison also looks at the pixel format, so the expected picture is
            // converted to the grab's format first.
            EXPECT_EQ(shot.copy(147, 20, 50, 35), expected.image().convertToFormat(shot.format()));
        });
    }
    // Nation 0 becomes nation 1 at the paint.
    GPlayerNation = 0;
    // The callback does nothing and no grab is taken, so the paint that changes the nation must
    // come from showing the window. ShowKind then closes it.
    ShowKind(mkAbout, [&](Form&) {});
    EXPECT_EQ(GPlayerNation, 1);
}

TEST_F(MessageWindow, ClicksKeysAndTheLinkLine) {
    struct Case {
        const char* why;
        std::uint8_t kind;
        std::function<void()> act;
        bool staysOpen;
        std::size_t opens;
    };
    // The last two cases click the same point, (170, 88), so the kind alone decides between
    // opening the address and closing the window.
    const Case cases[] = {
        {"a click on the free area", mkOutOfResources, [&] { F70_PORUKA->ClickAt(20, 200); }, false,
         0},
        {"a key", mkOutOfResources, [&] { F70_PORUKA->HandleKeyDown('A', 0); }, false, 0},
        {"the link line of the about message opens the address", mkAbout,
         [&] { F70_PORUKA->ClickAt(170, 88); }, true, 1},
        {"the second line of another kind closes", mkDeployHelp,
         [&] { F70_PORUKA->ClickAt(170, 88); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case counts from empty recorders; otherwise an opened address or a repaint of an
        // earlier case would be counted again.
        opened.clear();
        log.clear();
        bool open = false;
        ShowKind(c.kind, [&](Form& f) {
            c.act();
            // Read inside the loop, because ShowKind closes a window that is still open once the
            // callback returns.
            open = f.Visible();
        });
        EXPECT_EQ(open, c.staysOpen);
        EXPECT_EQ(opened.size(), c.opens);
        if (!c.staysOpen) {
            EXPECT_NE(std::find(log.begin(), log.end(), "map view repainted"), log.end());
        }
    }
    EXPECT_EQ(opened.size(), 0u);
}

TEST_F(MessageWindow, AboutWithoutAddressHasNoLink) {
    const ScratchFolder scratch;
    const std::filesystem::path dir = scratch.Root();
    {
        // The inner block ends the stream's life, so the file is flushed and closed before
        // GetMessageContent reads it.
        std::ofstream ini(dir / "calderyn.ini");
        ini << "[Calderyn]\nWebAddress=\nNoticeLine1=One\n";
    }
    GBaseDir = dir.string();
    // The empty address leaves the second line blank and drops the link, while the notice text
    // still reaches the fourth line.
    const TMessageContent m = GetMessageContent(mkAbout, "");
    EXPECT_EQ(m.Lines[1], "");
    EXPECT_EQ(m.Lines[3], "One");
    EXPECT_FALSE(m.Link);
}

TEST_F(MessageWindow, SaveGameStoresTheTurnBeforeAndGoesOn) {
    GVREME = 7;
    Objective(otConquerStations, 9, 8, 7);
    struct Case {
        const char* why;
        std::function<void(std::uint16_t)> save;
        std::size_t errors;
    };
    std::vector<std::uint16_t> stored;
    std::vector<int> turnDuringSave;
    // The hook stands in for the save. Returning without storing counts as a cancel, and an I/O
    // error must end in exactly one error box. In all three cases the window closes and the turn
    // stays 7.
    const Case cases[] = {
        {"saved",
         [&](std::uint16_t t) {
             stored.push_back(t);
             turnDuringSave.push_back(GVREME);
         },
         0},
        {"cancelled", [&](std::uint16_t) {}, 0},
        {"failing", [&](std::uint16_t) { RaiseIoError("Disk full"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        messages.messages.clear();
        GSaveGameAtTurn = c.save;
        bool buttonShown = false;
        bool open = true;
        ShowKind(mkTurnStart, [&](Form& f) {
            buttonShown = F70_PORUKA->BTsave->Visible();
            Click(*F70_PORUKA->BTsave);
            open = f.Visible();
        });
        EXPECT_TRUE(buttonShown);
        EXPECT_FALSE(open);
        EXPECT_FALSE(F70_PORUKA->BTsave->Visible());
        EXPECT_EQ(GVREME, 7);
        EXPECT_EQ(messages.Texts(MessageKind::Error).size(), c.errors);
    }
    // Only the first case stores anything. The hook is handed 6, the turn before, while GVREME
    // still reads 7 during the call.
    EXPECT_EQ(stored, std::vector<std::uint16_t>{6});
    EXPECT_EQ(turnDuringSave, std::vector<int>{7});
    // The hook is global and the lambdas refer to this test's locals, so the real function is put
    // back before those go out of scope.
    GSaveGameAtTurn = SaveGameAtTurn;
}

TEST_F(MessageWindow, RepaintsTheBattleWindowOnlyWhileItIsShown) {
    ShowKind(mkOutOfResources, [](Form&) {});
    EXPECT_NE(std::find(log.begin(), log.end(), "battle repainted"), log.end());
    battleWindow->Hide();
    // Without this the repaint logged by the first showing would still be found below.
    log.clear();
    ShowKind(mkOutOfResources, [](Form&) {});
    EXPECT_EQ(std::find(log.begin(), log.end(), "battle repainted"), log.end());
}

TEST_F(MessageWindow, TheEngineShowsAndClosesItThroughItsScreens) {
    GMessageKind = mkDeployDone;
    bool shown = false;
    InLoopOf("F70_PORUKA", [&](Form& f) {
        shown = f.Visible();
        // Called from within the modal loop: this close is what lets ShowMessageWindow return.
        Screens().CloseMessageWindow();
    });
    Screens().ShowMessageWindow();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(F70_PORUKA->Visible());
}

}  // namespace

namespace {

TEST_F(MessageWindow, SaveGameWritesTheTurnBeforeUnderItsName) {
    const ScratchFolder scratch;
    const std::filesystem::path dir = scratch.Root();
    std::filesystem::create_directories(dir / "SAVE");
    GBaseDir = dir.string();
    GScenario.Name = "Viking Hunt";
    GVREME = 7;
    GObjectives[1].Kind = otDestroyTransporters;
    std::string offered;
    int turnInDialog = 0;
    // Answers in place of the save dialog, noting the offered name and the turn at that moment.
    // The answer "Mine" ends up as mine.sav in the SAVE folder.
    GSaveDialogHook = [&](const std::string&, const std::string& name) {
        offered = name;
        turnInDialog = GVREME;
        return std::optional<std::string>("Mine");
    };
    ShowKind(mkTurnStart, [&](Form&) { Click(*F70_PORUKA->BTsave); });
    // The lambda refers to locals of this test, so it must not stay installed.
    GSaveDialogHook = nullptr;
    EXPECT_EQ(offered, "Viking Hunt T6");
    EXPECT_EQ(turnInDialog, 7);
    EXPECT_EQ(GVREME, 7);
    // The file is the one the game writes at turn 6.
    GVREME = 6;
    WriteSavedGame((dir / "reference.sav").string());
    GVREME = 7;
    // Byte equality shows that the save differs from the state at turn 7 in nothing but what turn
    // 6 itself changes.
    EXPECT_EQ(ReadFileBytes((dir / "SAVE" / "mine.sav").string()),
              ReadFileBytes((dir / "reference.sav").string()));
}

}  // namespace
