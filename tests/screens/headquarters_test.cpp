// The headquarters: the roster's rows and columns, its objective line and pixels, and the exits
// (RETURN, EXIT TO MENU, EXIT TO WINDOWS, HELP) driven by mouse clicks on the buttons.
#include "screens/headquarters.h"

#include <filesystem>

#include "battle/mission_checks.h"
#include "data/message_kinds.h"
#include "screens/after_mission_screens.h"
#include "screens/fleet_report.h"
#include "screens/message_window.h"
#include "screens/road.h"
#include "screens/tutorial.h"
#include "screens/unit_purchase.h"
#include "screens_fixture.h"

namespace {

class Headquarters : public ScreensFixture {
  protected:
    void AliveSlots(const std::vector<int>& list, int type = 40) {
        for (int slot : list) {
            TUnitRec& u = OBJ[PlayerIdBase + slot];
            u = TUnitRec{};
            u.TIP = static_cast<std::uint8_t>(type);
            u.Alive = 1;
            u.IME = "U" + std::to_string(slot);
            u.PALJBA = 2;
            u.oklop = 3;
            u.SPEED = 4;
            u.ENERGY = 30;
            if (GNOBROD < slot) GNOBROD = static_cast<std::uint8_t>(slot);
        }
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }

    // Runs the headquarters modally as the battle window's HQ button does: after its
    // ShowModal, nothing more when a mission ended inside.
    void RunHQ(const std::function<void(Form&)>& inside) {
        InLoopOf("F95_HQ", [&](Form& f) {
            inside(f);
            if (f.Visible() && !gameScreen->Terminated()) f.Close();
        });
        MissionEndWatch watch;
        F95_HQ->ShowModal();
        if (watch.Fired()) return;
        log.push_back("HQ button goes on");
    }
};

TEST_F(Headquarters, RosterRowsAndColumns) {
    struct Case {
        const char* why;
        std::vector<int> alive;
        std::vector<int> dead;
        std::vector<THQRosterRow> expected;  // first rows, and the last one
        std::size_t rows;
    };
    const Case cases[] = {
        {"21 alive: one column", Range(1, 21), {}, {{1, 10, 72}, {21, 10, 572}}, 21},
        {"a 22nd in slot 22 starts the second column",
         Range(1, 22),
         {},
         {{1, 10, 72}, {22, 340, 72}},
         22},
        {"slot 22 destroyed: slot 23 starts it",
         Range(1, 23),
         {22},
         {{1, 10, 72}, {23, 340, 72}},
         22},
        {"a destroyed unit leaves no gap", {1, 2, 3}, {2}, {{1, 10, 72}, {3, 10, 97}}, 2},
        {"slots above 42 are never shown", {1, 42, 43}, {}, {{1, 10, 72}, {42, 340, 72}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ResetGameState();
        GNOBROD = 0;
        AliveSlots(c.alive);
        for (int d : c.dead) OBJ[PlayerIdBase + d].Alive = 0;
        const std::vector<THQRosterRow> rows = HQRosterLayout();
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.front().Slot, c.expected.front().Slot);
        EXPECT_EQ(rows.front().Y, c.expected.front().Y);
        EXPECT_EQ(rows.back().Slot, c.expected.back().Slot);
        EXPECT_EQ(rows.back().X0, c.expected.back().X0);
        EXPECT_EQ(rows.back().Y, c.expected.back().Y);
    }
}

TEST_F(Headquarters, RosterPixelsAndTheSecondColumnHeads) {
    gameScreen->SetScale(1);
    AliveSlots(Range(1, 21));
    PlaceUnit(PlayerIdBase + 23, 50, 10, 10);  // a cruiser: two halves
    OBJ[PlayerIdBase + 23].PALJBA = 2;
    RunHQ([&](Form& f) {
        const QImage shot = GrabForm(f);
        // Row 1: the code on yellow, three red, blue and aqua squares 4 pixels apart.
        EXPECT_EQ(shot.pixelColor(10, 73).rgb(), colors::kYellow.rgb());
        for (int b = 0; b < 2; ++b)
            EXPECT_EQ(shot.pixelColor(182 + 4 * b, 72 + 7).rgb(), colors::kRed.rgb());
        EXPECT_EQ(shot.pixelColor(182 + 4 * 2, 79).rgb(), colors::kBlack.rgb());
        EXPECT_EQ(shot.pixelColor(215 + 4 * 2, 79).rgb(), colors::kBlue.rgb());
        EXPECT_EQ(shot.pixelColor(268 + 4 * 3, 79).rgb(), colors::kAqua.rgb());
        // The second column exists: its red line and second heads.
        EXPECT_EQ(shot.pixelColor(328, 300).rgb(), colors::kRed.rgb());
        EXPECT_EQ(shot.pixelColor(340 + 172, 72 + 7).rgb(), colors::kRed.rgb());
        // The cruiser shows both halves: something drawn left of the usual picture too.
        bool leftHalf = false;
        for (int x = 340 + 120; x < 340 + 141; ++x)
            for (int y = 72 - 2; y < 72 + 19; ++y)
                if (shot.pixelColor(x, y).rgb() != colors::kBlack.rgb()) leftHalf = true;
        EXPECT_TRUE(leftHalf);
    });
    // With one column there is no line.
    OBJ[PlayerIdBase + 23].Alive = 0;
    RunHQ([&](Form& f) { EXPECT_NE(GrabForm(f).pixelColor(328, 300).rgb(), colors::kRed.rgb()); });
}

TEST_F(Headquarters, ObjectiveLine) {
    GObjectives[1].Kind = otEliminateUnits;
    EXPECT_EQ(HQObjectiveLine(), "");
    GObjectives[1].Kind = otEscortUnits;
    EXPECT_EQ(HQObjectiveLine(), "MISSION OBJECTIVE: Safely escorted ships: 0");
    GObjectives[1].Kind = otDestroyAll;
    PlaceUnit(ComputerIdBase + 1, 40, 5, 5);
    PlaceUnit(ComputerIdBase + 2, 40, 7, 5);
    PlaceUnit(ComputerIdBase + 3, 40, 9, 5);
    OBJ[ComputerIdBase + 2].Alive = 0;
    EXPECT_EQ(HQObjectiveLine(), "TOTAL ACTIVE ENEMY UNITS: 2");
}

TEST_F(Headquarters, ReturnToGameKeepsTheTurn) {
    GVREME = 4;
    battleWindow->Hide();
    RunHQ([&](Form& f) {
        Click(*F95_HQ->btRETURN);
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_EQ(GVREME, 4);
    EXPECT_TRUE(battleWindow->Visible());
    EXPECT_TRUE(battleWindow->IsActive());
    EXPECT_NE(std::find(log.begin(), log.end(), "HQ button goes on"), log.end());
}

// A mission end that starts the campaign's next mission from inside, as the real one does.
struct NextMissionEnd : GameScreens {
    std::function<void()> start;
    void ShowMissionEnd() override { start(); }
};

TEST_F(Headquarters, ExitToMenu) {
    // Answered No: the mission goes on.
    messages.answer = false;
    RunHQ([&](Form& f) {
        Click(*F95_HQ->btEND);
        EXPECT_TRUE(f.Visible());
    });
    EXPECT_EQ(messages.Texts(MessageKind::YesNo),
              std::vector<std::string>{"Are you sure you want to quit the mission?"});
    EXPECT_EQ(GGameOver, 0);
    EXPECT_TRUE(battleWindow->Visible());

    // Answered Yes: aborted, both windows closed, the mission end runs and starts the next
    // mission; nothing of the old chain happens after it.
    DestroyInMissionScreens();
    NextMissionEnd end;
    std::uint8_t resultSeen = 0;
    end.start = [&] {
        resultSeen = GResult;
        log.push_back("next mission");
        GGameOver = 0;
        GVREME = 1;
        battleWindow->Show();
    };
    SetGameScreens(&end);
    CreateInMissionScreens();
    messages.answer = true;
    GVREME = 9;
    log.clear();
    RunHQ([&](Form&) { Click(*F95_HQ->btEND); });
    EXPECT_EQ(resultSeen, rsAborted);
    EXPECT_GE(screen.closes, 1);           // closed before the mission end, which closes it too
    EXPECT_TRUE(battleWindow->Visible());  // the next mission's
    EXPECT_EQ(std::count(log.begin(), log.end(), "next mission"), 1);
    EXPECT_EQ(std::find(log.begin(), log.end(), "HQ button goes on"), log.end());
    EXPECT_FALSE(F95_HQ->Visible());
    EXPECT_EQ(GVREME, 1);
}

TEST_F(Headquarters, ExitToWindowsEndsTheProgramWithoutAMissionEnd) {
    bool restored = false;
    // The start switched the display: putting it back asks the desktop again.
    GDisplayChanged = 1;
    SetDesktopQueryHook([&] {
        restored = true;
        return DesktopInfo{1280, 1024, 24, 96};
    });
    const std::uint32_t ends = MissionEndCount();
    RunHQ([&](Form&) { Click(*F95_HQ->btWIN); });
    SetDesktopQueryHook(nullptr);
    GDisplayChanged = 0;
    EXPECT_EQ(GGameOver, 1);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(IsClosing());
    EXPECT_TRUE(gameScreen->Terminated());
    EXPECT_EQ(MissionEndCount(), ends);
    EXPECT_FALSE(battleWindow->Visible());
    EXPECT_EQ(screen.closes, 1);
}

TEST_F(Headquarters, HelpOpensThePageOrNamesItMissing) {
    RunHQ([&](Form&) { Click(*F95_HQ->btHELP); });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("help.htm"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(opened[0]));
    GBaseDir = "/nonexistent-calderyn";
    RunHQ([&](Form&) { Click(*F95_HQ->btHELP); });
    GBaseDir = CALDERYN_GAME_DIR;
    EXPECT_EQ(opened.size(), 1u);
    const auto errors = messages.Texts(MessageKind::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("help.htm"), std::string::npos);
}

TEST_F(Headquarters, OtherWindowsOpenModallyOverIt) {
    CreateAfterMissionScreens(GetInMissionScreens());
    std::vector<std::string> shown;
    gameScreen->ModalResponder = [&](Form& modal) {
        if (modal.Name() == "F90_FLOTA") {
            shown.push_back("fleet report " + std::to_string(F90_FLOTA->Mode));
        } else if (modal.Name() == "Fhelp") {
            shown.push_back("help " + std::to_string(Fhelp->Tag));
        } else if (modal.Name() == "FTUTOR") {
            shown.push_back("tutorial");
        } else {
            return;
        }
        modal.Close();
    };
    AliveSlots({1});
    RunHQ([&](Form& hq) {
        Click(*F95_HQ->btORDER);
        EXPECT_EQ(GFleetReportMode, frOrderOfBattle);
        Click(*F95_HQ->btLOSSES);
        EXPECT_EQ(GFleetReportMode, frLosses);
        Click(*F95_HQ->sbtTUTOR);
        InLoopOf("F6_KUPI", [&](Form& p) {
            Click(*F6_KUPI->btHELP);
            p.Close();
        });
        Click(*F95_HQ->btBUY);
        EXPECT_TRUE(hq.IsActive());
    });
    EXPECT_EQ(shown,
              (std::vector<std::string>{"fleet report 1", "fleet report 2", "tutorial", "help 2"}));
    DestroyAfterMissionScreens();
}

}  // namespace

namespace {

// OBJECTIVE in a running battle: the briefing over the headquarters, not modal, its labels
// filled for the running turn and nothing set up again; each way of closing it goes back to the
// headquarters, and the battle goes on at the same turn.
TEST_F(Headquarters, ObjectiveShowsTheBriefingOverItAndClosesBackToIt) {
    ASSERT_TRUE(CreateRoadWindows());
    int battleStarts = 0;
    battleAccess.onShowForBattle = [&] { ++battleStarts; };
    GVREME = 5;
    GMissionPrepared = 1;
    GPlayerPP = 1234;
    const std::uint8_t units = GNOBROD;
    const std::int32_t firstX = OBJ[kFirstUnitId].X;
    struct Closer {
        const char* why;
        std::function<void()> close;
    };
    const Closer closers[] = {
        {"OK", [] { Click(*F08_UVOD->SBTok); }},
        {"a click on the window", [] { ClickWidget(F08_UVOD->Widget(), 600, 400); }},
        {"the desktop's close request", [this] { gameScreen->DesktopClose(); }},
    };
    for (const Closer& c : closers) {
        SCOPED_TRACE(c.why);
        RunHQ([&](Form& hq) {
            Click(*F95_HQ->BTobj);
            ASSERT_TRUE(F08_UVOD->Visible());
            EXPECT_TRUE(F08_UVOD->IsActive());
            EXPECT_FALSE(F08_UVOD->IsModal());
            EXPECT_TRUE(hq.Visible()) << "the headquarters stays open underneath";
            Process();
            EXPECT_EQ(F08_UVOD->LBvreme->Caption(), "5. TURN");
            EXPECT_EQ(F08_UVOD->lbPP->Caption(), "1234 PP");
            c.close();
            EXPECT_FALSE(F08_UVOD->Visible());
            EXPECT_TRUE(hq.IsActive());
            EXPECT_FALSE(gameScreen->Terminated());
            Click(*F95_HQ->btRETURN);
        });
        EXPECT_EQ(GVREME, 5);
        EXPECT_EQ(GNOBROD, units);
        EXPECT_EQ(OBJ[kFirstUnitId].X, firstX);
        EXPECT_EQ(GPlayerPP, 1234);
        EXPECT_TRUE(battleWindow->IsActive());
    }
    EXPECT_EQ(battleStarts, 0);
    battleAccess.onShowForBattle = nullptr;
    DestroyRoadWindows();
}

TEST_F(Headquarters, TheDesktopsCloseRequestDoesWhatTheBattleWindowDoes) {
    int requests = 0;
    battleAccess.onDesktopClose = [&] { ++requests; };
    AliveSlots({1});
    // On the headquarters, and on the purchase over it; their own exits do not count.
    RunHQ([&](Form&) {
        InLoopOf("F6_KUPI", [&](Form&) { gameScreen->DesktopClose(); });
        Click(*F95_HQ->btBUY);
        EXPECT_EQ(requests, 1);
        gameScreen->DesktopClose();
    });
    EXPECT_EQ(requests, 2);
    RunHQ([&](Form&) {
        InLoopOf("F6_KUPI", [&](Form&) { Click(*F6_KUPI->BTfinish); });
        Click(*F95_HQ->btBUY);
        Click(*F95_HQ->btRETURN);
    });
    EXPECT_EQ(requests, 2);
}

}  // namespace
