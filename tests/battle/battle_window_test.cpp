// The battle map window driven through its widgets on the offscreen platform: the real window is
// the screen port, the stand-in screens answer through the layer's modal responder, and mouse
// events go to the paint boxes and buttons as the desktop would send them.
#include "battle/window/battle_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine_signals.h"
#include "battle/info_panel.h"
#include "battle/map_views.h"
#include "battle/turns.h"
#include "battle_fixture.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "stand_in_screens.h"
#include "support/looking_clock.h"

namespace {

// Three passes rather than one, so that events posted while earlier ones are handled, such as
// paints asked for by a handler, get their turn too.
void ProcessEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// x and y are local to the control's own widget. The event is sent, not posted, so the handlers
// have finished when this returns and a test can check the result at once. `button` is the one
// that changed with this event, `held` the ones down during it; a move therefore passes NoButton
// and, for a drag, the held button.
void Mouse(Control& control, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton,
           Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* w = control.Widget();
    QMouseEvent e(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), button, held, modifiers);
    QApplication::sendEvent(w, &e);
}

// Press and release fall on the same point with no move between them, so the map sees a click and
// not a drag. The release reports no button held, as Qt does once the last one is up.
void Click(Control& control, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(control, QEvent::MouseButtonPress, x, y, button, button);
    Mouse(control, QEvent::MouseButtonRelease, x, y, button, Qt::NoButton);
}

// A ship that moves, sees and fires, and no stealth.
std::uint8_t ShipType() {
    // Takes the first fitting type from 20 to 49, so tests do not depend on one table row.
    // Two-cell types are passed over because the tests count on the ship filling just the field it
    // is placed on. The result is 0 when no type fits.
    for (int t = 20; t <= 49; ++t) {
        const TUnitTypeRec& u = GUnitTypes[t];
        if (u.Speed >= 3 && u.Radar > 0 && u.Fire > 0 && !IsTwoCellType(t))
            return static_cast<std::uint8_t>(t);
    }
    return 0;
}

// The pixel in the middle of field (x, y) of the tactical view.
int Px(int field, int origin) {
    // Works on one axis, so callers use it once for x and once for y. Fields count from 1 and the
    // origin is the number of fields scrolled off before the view. With cells of 42 pixels, field
    // 5 at origin 0 gives 4 * 42 + 21 = 189, the middle of pixels 169 to 210.
    return (field - origin - 1) * CellSize + 21;
}

// Puts the real window on a GameScreen layer and answers each modal form at once, so no test
// blocks on one. What was opened is kept as text in `modals`, which tests compare as a whole list;
// a form too many fails them just like a missing one.
class BattleWindowTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BuildRadarPatterns();
        layer = std::make_unique<GameScreen>();
        layer->SetScale(1);
        AttachStandInScreens(standIns);
        // Runs for each modal form the layer opens. The entry is written before the form is
        // closed, while its text and the global message kind still belong to it.
        layer->ModalResponder = [this](Form& f) {
            if (AsMessageBox(f) != nullptr) {
                // Logged as "box " and the text, and answered with mrOk, whatever keepModalOpen
                // says.
                modals.push_back("box " + MessageBoxText(f));
                f.SetModalResult(mrOk);
            } else {
                // The message window is one form for many messages, so it is logged by its kind,
                // as "message 52"; other forms are logged by name, as "F95_HQ".
                modals.push_back(f.Name() == "F70_PORUKA"
                                     ? "message " + std::to_string(GMessageKind)
                                     : f.Name());
                if (!keepModalOpen) f.Close();
            }
        };
        window = std::make_unique<TForm1>();
        // Ticks come from the tests only, never from the clock.
        for (Timer* t : {&window->Tblink, &window->TMavion, &window->T1SKROL})
            t->SetInterval(1 << 30);
        // The battle counts as already begun, so showing the window does not run a turn start. The
        // battle start test sets this back to 0.
        GBattleStarted = 1;
        GBlinkOn = 1;
    }

    void TearDown() override {
        window.reset();
        SetGameScreens(nullptr);
        layer.reset();
        GBattleStarted = 0;
        BattleFixture::TearDown();
    }

    // The window shown over the map as it stands, its first paint done.
    void ShowWindow() {
        // Tests change the map size and call this again within one test, so the minimap is set up
        // anew each time before the window paints. The map, the origin and the view mode must be
        // set before the call.
        SetUpMiniMap();
        window->Show();
        window->Repaint();
        ProcessEvents();
    }

    // Draws the whole view at the current origin and returns the picture. It paints over what the
    // box held, so a picture to compare with must be taken before the call.
    QImage FullRedraw() {
        DrawTacticalView();
        return window->EKR.Composed();
    }

    std::unique_ptr<GameScreen> layer;
    StandInScreens standIns;
    std::unique_ptr<TForm1> window;
    // One entry for each modal form in the order of opening: "box <text>", "message <kind>" or the
    // form's name.
    std::vector<std::string> modals;
    // When true, a form that is not a message box is logged but left open by the responder.
    bool keepModalOpen = false;
};

// ---------------------------------------------------------------------------------------------
// Battle start

TEST_F(BattleWindowTest, TheBattleStartsOncePerMissionWhateverShowsTheWindow) {
    PlaceUnit(60001, 1, 4, 4);
    // Undoes the fixture's setting. With the turn at 0 as well, the first ShowForBattle has to
    // start the battle and raise the turn to 1.
    GBattleStarted = 0;
    GVREME = 0;
    int hqs = 0;
    // Opens a real modal form over the battle window, so the test covers the window coming back
    // from under one; that must not count as another start.
    standIns.onHeadquarters = [&] {
        ++hqs;
        Form hq("F95_HQ");
        hq.ShowModal();
    };
    standIns.onMapHelp = [&] { ShowMessage("help"); };
    window->ShowForBattle();
    ProcessEvents();
    EXPECT_EQ(window->battleStarts, 1);
    EXPECT_EQ(GVREME, 1);
    // A copy, because the headquarters form and the help box add to `modals` later.
    const std::vector<std::string> firstStart = modals;
    EXPECT_EQ(firstStart, std::vector<std::string>{"message 1"});  // one turn start

    window->ShowForBattle();
    window->btHQ.Click();
    window->btHELP.Click();
    ProcessEvents();
    EXPECT_EQ(hqs, 1);
    window->ShowForBattle();
    EXPECT_EQ(window->battleStarts, 1);
    EXPECT_EQ(GVREME, 1);
    EXPECT_EQ(window->panelLoads, 1);

    // The mission ends; a saved game of turn 7 is loaded and shown.
    window->CloseBattleWindow();
    // The turn start adds one, so a game loaded at turn 7 is played on as turn 8, just as 0 became
    // 1 above.
    GVREME = 7;
    GJustLoaded = 1;
    // Leaves only the second start's entries for the last check, which again allows a single
    // message 1.
    modals.clear();
    window->ShowForBattle();
    ProcessEvents();
    EXPECT_EQ(window->battleStarts, 2);
    EXPECT_EQ(GVREME, 8);
    EXPECT_EQ(GJustLoaded, 0);  // the first paint came inside the turn start
    window->ShowForBattle();
    EXPECT_EQ(window->battleStarts, 2);
    // The panel was loaded for the first battle and is kept for the second, so the count does not
    // follow battleStarts.
    EXPECT_EQ(window->panelLoads, 1);
    EXPECT_EQ(modals, std::vector<std::string>{"message 1"});
}

// ---------------------------------------------------------------------------------------------
// The command panel's texts

TEST_F(BattleWindowTest, PanelTextsStayInsideTheirPlacesAtScaleOneAndTwo) {
    PlaceUnit(60001, 1, 4, 4);
    ShowWindow();
    // A destroyed unit's line with a long name, in a log long enough to scroll.
    const std::string line = "MM Swagman Thunder     destroyed at 96-96";
    // Twelve entries overflow the list and bring up its scroll bar. The bar narrows the viewport,
    // so the width check below is made in the tighter case.
    for (int i = 0; i < 12; ++i) window->InsertLogLine(0, line);
    for (int k : {1, 2}) {
        // The events are run after the change of scale so that the widgets have their new sizes
        // and fonts before they are measured.
        layer->SetScale(k);
        ProcessEvents();
        // Tries each points text with each coordinate text. The points label grows to the right
        // towards the x label, and the x label towards the y label, so both gaps are measured for
        // every pair.
        for (const char* points : {"PP:15000", "PP:-15000", "PP:150000"})
            for (const char* cell : {"8", "96", "100"}) {
                window->LBpare.SetCaption(points);
                window->lbX.SetCaption(cell);
                window->lbY.SetCaption(cell);
                const Label& pp = window->LBpare;
                const Label& x = window->lbX;
                const Label& y = window->lbY;
                // Apart by more than a blank, so they never read as one number.
                EXPECT_GE(x.Left() - (pp.Left() + pp.Width()), 5) << points << " " << cell;
                EXPECT_GE(y.Left() - (x.Left() + x.Width()), 5) << cell;
                EXPECT_LE(y.Left() + y.Width(), window->Panel1.Width()) << cell;
            }
        // The cast gives null if the control is built on another widget; the assertion then ends
        // the test before the pointer is used.
        auto* list = qobject_cast<QListWidget*>(window->LBinfo.Widget());
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->verticalScrollBar()->isVisible());
        // Measures with the widget's own font, which grows with the scale. The bound for a blank
        // therefore grows too: 4 pixels at scale 1, 8 at scale 2.
        const QFontMetrics metrics(list->font());
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(line)), list->viewport()->width())
            << "at scale " << k;
        // A blank still reads as one: "End of 1. turn" never runs together as "End of1.".
        EXPECT_GE(metrics.horizontalAdvance(QStringLiteral("of 1")) -
                      metrics.horizontalAdvance(QStringLiteral("of1")),
                  4 * k)
            << "at scale " << k;
    }
}

// ---------------------------------------------------------------------------------------------
// Pauses

// The pauses of the end of the player phase run no event loop; each banner must be on the screen
// while its pause lasts, in its colours and with its text.
TEST_F(BattleWindowTest, EachPhaseBannerIsOnTheScreenThroughItsPause) {
    PlaceUnit(60001, ShipType(), 4, 4).Moved = 1;
    ShowWindow();
    // The banner label's place on the form, used below to cut just the banner out of each picture
    // of the layer.
    const Rect r = window->lbENDTURNPORUKA.FormBounds();
    std::vector<std::string> seen;
    LookingClock looking;
    // Names what stands in the banner's place at this moment by ground and ink: yellow strokes on
    // navy become "navy/yellow". It is run by the clock, so it sees the screen as it is during a
    // pause.
    looking.look = [&] {
        const QImage shot = layer->Grab().copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
        // A pixel close to the corner lies outside the text and gives the ground colour. Neither
        // navy nor red means that no banner is up, and the look is dropped.
        const QColor ground = shot.pixelColor(1, 1);
        std::string name = ground == colors::kNavy ? "navy" : ground == colors::kRed ? "red" : "";
        if (name.empty()) return;  // no banner up
        // The text's colour: the pixels of its strokes.
        const std::pair<const char*, QColor> inks[] = {
            {"yellow", colors::kYellow}, {"aqua", colors::kAqua}, {"black", colors::kBlack}};
        for (const auto& [ink, colour] : inks) {
            // Counts pixels within 40 of the ink on each channel, which takes in strokes slightly
            // blended with the ground. More than 20 are needed, so a few stray pixels of a like
            // colour do not name an ink.
            int strokes = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor p = shot.pixelColor(x, y);
                    strokes += std::abs(p.red() - colour.red()) < 40 &&
                               std::abs(p.green() - colour.green()) < 40 &&
                               std::abs(p.blue() - colour.blue()) < 40;
                }
            if (strokes > 20) name += std::string("/") + ink;
        }
        // Looks that repeat the last name are merged, so the list does not depend on how often a
        // pause is looked at. A banner that returns after a different one is listed again, which
        // is why "red/yellow" stands twice in the expected list.
        if (seen.empty() || seen.back() != name) seen.push_back(name);
    };
    SetClock(&looking);
    EndPlayerPhase();
    // Gives the fixture's clock back before the local one goes out of scope.
    SetClock(&clock);
    EXPECT_EQ(seen, (std::vector<std::string>{"navy/yellow", "navy/aqua", "red/yellow", "red/black",
                                              "red/yellow"}));
}

// ---------------------------------------------------------------------------------------------
// View switch

TEST_F(BattleWindowTest, ViewSwitchKeepsTheCentreAndClampsTheOriginIntoTheMap) {
    struct Case {
        int w, h, x, y;
        int sx, sy;  // strategic origin
        int tx, ty;  // tactical origin after switching back
        const char* why;
    };
    // The tactical window is 14 fields wide and the strategic one 28, so keeping the centre means
    // origin + 7 - 14 one way and + 14 - 7 back, each held inside the map. From 3: -4 becomes 0,
    // and back gives 7, not 3. From 82: 75 is held to 96 - 28 = 68, and back gives 75. An origin
    // that was clamped is thus not restored, while 50 goes to 43 and returns.
    const Case cases[] = {
        {96, 96, 3, 50, 0, 43, 7, 50, "the example: the left edge stops the wider window"},
        {96, 96, 82, 82, 68, 68, 75, 75, "bottom-right corner: map size - 28"},
        {24, 96, 10, 30, 0, 23, 0, 30, "a 24-cell axis stays at 0 both ways"},
        {30, 30, 16, 16, 2, 2, 9, 9, "a map a little wider than the window"},
    };
    for (const Case& k : cases) {
        // This also sets the origin to (0, 0), so the case's origin must be set after it.
        SetMapSize(k.w, k.h);
        GMapView = TMapView::Tactical;
        GViewX = k.x;
        GViewY = k.y;
        ShowWindow();
        window->sbtSTR.Click();
        EXPECT_EQ(GMapView, TMapView::Strategic) << k.why;
        EXPECT_EQ(window->sbtSTR.Caption(), "TAC") << k.why;
        EXPECT_EQ(GViewX, k.sx) << k.why;
        EXPECT_EQ(GViewY, k.sy) << k.why;
        EXPECT_FALSE(window->btSTAND.Enabled()) << k.why;
        EXPECT_FALSE(window->BtREPAIR.Enabled()) << k.why;
        // Exactly one overlay after each switch: the window's frame on the minimap is replaced,
        // not added to.
        EXPECT_EQ(window->SMPBox.Overlays().size(), 1u) << k.why;
        window->sbtSTR.Click();
        EXPECT_EQ(GMapView, TMapView::Tactical) << k.why;
        EXPECT_EQ(window->sbtSTR.Caption(), "STR") << k.why;
        EXPECT_EQ(GViewX, k.tx) << k.why;
        EXPECT_EQ(GViewY, k.ty) << k.why;
        EXPECT_TRUE(window->btSTAND.Enabled()) << k.why;
        EXPECT_EQ(window->SMPBox.Overlays().size(), 1u) << k.why;
    }

    // An 18-cell map has the tactical view only.
    SetMapSize(18, 40);
    ShowWindow();
    EXPECT_FALSE(window->sbtSTR.Enabled());
    // The click is sent although the button is disabled; it must leave the view alone.
    window->sbtSTR.Click();
    EXPECT_EQ(GMapView, TMapView::Tactical);
}

// ---------------------------------------------------------------------------------------------
// Pointer to cell

TEST_F(BattleWindowTest, PointerNamesTheFieldDrawnUnderItAndStaysInsideTheMap) {
    SetMapSize(30, 30);
    struct Case {
        int x, origin, cell;
    };
    // Pixels count from 1 and a field is 42 wide, so the field is (pixel - 1) / 42 + 1 + origin.
    // At origin 0 pixel 42 is still field 1 and 43 is field 2; 588 = 14 * 42 is the last pixel of
    // the view. At origin 10 pixel 43 is field 12. Both axes get the same values.
    const Case cases[] = {{1, 0, 1},   {42, 0, 1},   {43, 0, 2},   {84, 0, 2},   {588, 0, 14},
                          {1, 10, 11}, {42, 10, 11}, {43, 10, 12}, {84, 10, 12}, {588, 10, 24}};
    for (const Case& k : cases) {
        GViewX = k.origin;
        GViewY = k.origin;
        ShowWindow();
        Mouse(window->EKR, QEvent::MouseMove, k.x, k.x);
        EXPECT_EQ(window->lbX.Caption(), std::to_string(k.cell)) << k.x << " at " << k.origin;
        EXPECT_EQ(window->lbY.Caption(), std::to_string(k.cell)) << k.x << " at " << k.origin;
    }

    // A box dragged past the view: the coordinates stay on the map. An own unit outside the
    // view keeps the mission going after the empty box.
    SetMapSize(20, 20);
    PlaceUnit(60001, ShipType(), 18, 18);
    ShowWindow();
    Mouse(window->EKR, QEvent::MouseButtonPress, 100, 100, Qt::LeftButton, Qt::LeftButton);
    Mouse(window->EKR, QEvent::MouseMove, -20, -20, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->lbX.Caption(), "1");
    EXPECT_EQ(window->lbY.Caption(), "1");
    // Both points lie beyond the 14 fields of the view. x = 900 would be field 22 and is held to
    // the map's 20; y = 700 is field 17, which the map has, so it stands.
    Mouse(window->EKR, QEvent::MouseMove, 900, 700, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->lbX.Caption(), "20");
    EXPECT_EQ(window->lbY.Caption(), "17");
    Mouse(window->EKR, QEvent::MouseButtonRelease, 900, 700, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(GRubberBand, 0);
    EXPECT_TRUE(window->EKR.Overlays().empty());

    // In a 24-cell map's strategic view the margin names no field.
    SetMapSize(24, 24);
    GMapView = TMapView::Strategic;
    ShowWindow();
    // The 24 fields are centred in the 28-field window, which leaves 2 fields of 21 pixels, 42 in
    // all, on each side. x = 20 lies in that margin. Below, x = 43 is the first pixel of field 1
    // and y = 64 the first of field 2.
    Mouse(window->EKR, QEvent::MouseMove, 20, 300);
    EXPECT_EQ(window->lbX.Caption(), "");
    Mouse(window->EKR, QEvent::MouseMove, 43, 43 + 21);
    EXPECT_EQ(window->lbX.Caption(), "1");
    EXPECT_EQ(window->lbY.Caption(), "2");
}

// ---------------------------------------------------------------------------------------------
// Selection and boxes

TEST_F(BattleWindowTest, ClickingEitherFieldOfACruiserSelectsItsFirstId) {
    PlaceUnit(60003, 50, 6, 5, hdEast);  // second field at (5, 5)
    ShowWindow();
    Click(window->EKR, Px(5, 0), Px(5, 0));
    EXPECT_EQ(GMARKobj, 60003);
    // Cleared so that the second click has to set the id itself and cannot pass on the first one's
    // result.
    GMARKobj = 0;
    Click(window->EKR, Px(6, 0), Px(5, 0));
    EXPECT_EQ(GMARKobj, 60003);
}

TEST_F(BattleWindowTest, HoveringEitherFieldOfAShownEnemyCruiserShowsItsFirstId) {
    PlaceUnit(60203, 50, 6, 5, hdEast);  // second field at (5, 5)
    ShowWindow();
    Mouse(window->EKR, QEvent::MouseMove, Px(5, 0), Px(5, 0));
    EXPECT_EQ(GHoverUnit, 60203);
    // An empty field must clear the hover, which also makes the next check independent of the
    // first.
    Mouse(window->EKR, QEvent::MouseMove, Px(1, 0), Px(1, 0));
    EXPECT_EQ(GHoverUnit, 0);
    Mouse(window->EKR, QEvent::MouseMove, Px(6, 0), Px(5, 0));
    EXPECT_EQ(GHoverUnit, 60203);
}

TEST_F(BattleWindowTest, ABoxOverSixtyIdleShipsTakesTheFirstFortyNineInRowOrder) {
    // Rows 2..6, columns 1..12 hold ships, but an air unit and a ship that has acted sit among
    // them and are passed over. The box starts on the empty row 1.
    std::vector<std::uint16_t> expected;
    std::uint16_t id = 60001;
    // Ids run along the rows: 60001 to 60012 on row 2, up to 60060 at the end of row 6. With 60002
    // (air) and 60003 (already acted) left out, 58 ships qualify, and the forty-ninth of them is
    // 60051.
    for (int y = 2; y <= 6; ++y) {
        for (int x = 1; x <= 12; ++x, ++id) {
            const bool air = x == 2 && y == 2;
            TUnitRec& u = PlaceUnit(id, air ? 80 : 1, x, y);
            if (x == 3 && y == 2) u.Moved = 1;
            if (!air && u.Moved == 0 && expected.size() < 49) expected.push_back(id);
        }
    }
    ShowWindow();
    Mouse(window->EKR, QEvent::MouseButtonPress, 5, 5, Qt::LeftButton, Qt::LeftButton);
    Mouse(window->EKR, QEvent::MouseMove, 300, 300, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(window->EKR.Overlays().size(), 1u);  // the box as it is dragged
    // Dragged past the edge of the view so that the box covers all five rows. The overlay count
    // stays at one: each move replaces the drawn box.
    Mouse(window->EKR, QEvent::MouseMove, 900, 700, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(window->EKR.Overlays().size(), 1u);
    Mouse(window->EKR, QEvent::MouseButtonRelease, 900, 700, Qt::LeftButton, Qt::NoButton);

    EXPECT_TRUE(window->EKR.Overlays().empty());
    EXPECT_EQ(GGroupMode, grSelected);
    // Element 0 holds the number of members and the ids start at element 1, hence the i - 1 into
    // `expected`. The assertion ends the test early if the count is wrong, before the members are
    // compared.
    ASSERT_EQ(GGroupList[0], 49);
    for (int i = 1; i <= 49; ++i) {
        EXPECT_EQ(GGroupList[i], expected[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_EQ(OBJ[GGroupList[i]].Selected, 1) << i;
    }
    EXPECT_EQ(OBJ[60060].Selected, 0);  // the sixtieth stayed out

    // A left click on an own unit drops the group for the single selection.
    Click(window->EKR, Px(1, 0), Px(2, 0));
    EXPECT_EQ(GGroupMode, grNone);
    EXPECT_EQ(GGroupList[0], 0);
    // 60030 was a member, so this shows that dropping the group also clears the marks on its
    // ships, not just the list.
    EXPECT_EQ(OBJ[60030].Selected, 0);
    EXPECT_EQ(GMARKobj, 60001);
}

TEST_F(BattleWindowTest, RightClicksMoveOnlyAtRestInTheTacticalView) {
    struct Case {
        const char* why;
        std::function<void()> set;
        bool moves;
    };
    const Case cases[] = {
        {"a reachable free field", [] {}, true},
        {"the strategic view", [] { GMapView = TMapView::Strategic; }, false},
        {"a deployment", [] { GDeployMode = 1; }, false},
        {"the fire-mode wait", [] { GInputMode = imFire; }, false},
    };
    // Each case changes globals and may move the ship, so everything is put back first: the map is
    // emptied, the modes are reset and the ships are placed anew.
    for (const Case& k : cases) {
        SetMapSize(20, 20);
        GMapView = TMapView::Tactical;
        GDeployMode = 0;
        GInputMode = imOrders;
        PlaceUnit(60001, ShipType(), 3, 3);
        PlaceUnit(60002, ShipType(), 12, 12);
        ShowWindow();
        // Selected before the case's state is set, while clicks still act normally; afterwards
        // only the right click is under test.
        Click(window->EKR, Px(3, 0), Px(3, 0));
        ASSERT_EQ(GMARKobj, 60001) << k.why;
        k.set();
        if (GInputMode == imFire) {
            // The wait sees the right click as a shot at an empty field: nothing.
            window->OnShotWaitRound = [&] {
                Click(window->EKR, Px(5, 0), Px(3, 0), Qt::RightButton);
                GInputMode = imOrders;
            };
            window->WaitForPlayerShot();
            // The hook would otherwise stay on the window for later waits.
            window->OnShotWaitRound = nullptr;
        } else {
            Click(window->EKR, Px(5, 0), Px(3, 0), Qt::RightButton);
        }
        EXPECT_EQ(OBJ[60001].X, k.moves ? 5 : 3) << k.why;
        GDeployMode = 0;
        GInputMode = imOrders;
    }
}

TEST_F(BattleWindowTest, AShotInTheWaitFiresAtAShownEnemyTheUnitCanDetect) {
    PlaceUnit(60001, ShipType(), 3, 3);
    TUnitRec& enemy = PlaceUnit(60201, ShipType(), 4, 3);
    PlaceUnit(60202, ShipType(), 4, 4, hdEast, 0);  // hidden
    ShowWindow();
    GMARKobj = 60001;
    GInputMode = imFire;
    GDeployMode = 1;  // a waiting deployment never blocks the shot
    // Copied before the shot, since `enemy` refers to the live record.
    const std::uint8_t shield = enemy.oklop;
    int round = 0;
    // One try in each round, as the wait goes on after a click it ignores. A right click on the
    // hidden ship and a left click on the shown one must do nothing, so the wait has to end in
    // round 3 exactly. The limit of 10 ends it if no shot is ever taken, so the test fails instead
    // of hanging.
    window->OnShotWaitRound = [&] {
        ++round;
        if (round == 1) Click(window->EKR, Px(4, 0), Px(4, 0), Qt::RightButton);  // hidden
        if (round == 2) Click(window->EKR, Px(4, 0), Px(3, 0), Qt::LeftButton);   // left
        if (round == 3) Click(window->EKR, Px(4, 0), Px(3, 0), Qt::RightButton);  // the shot
        if (round > 10) GInputMode = imOrders;
    };
    EXPECT_EQ(window->WaitForPlayerShot(), ShotWaitResult::Fired);
    EXPECT_EQ(round, 3);
    EXPECT_EQ(GInputMode, imOrders);
    // A hit either lowers the value or destroys the ship; both count.
    EXPECT_TRUE(enemy.oklop < shield || enemy.Alive == 0);
    EXPECT_TRUE(window->btHQ.Enabled() || GDeployMode != 0);
}

// ---------------------------------------------------------------------------------------------
// Scrolling and the minimap

TEST_F(BattleWindowTest, AScrollStepEqualsAFullRedrawAtTheNewOrigin) {
    SetMapSize(40, 40);
    // 7 and 11 share no factor with 40, so the remainders run through all values and every row and
    // column gets an obstacle. For i = 1 the fields are (1, 8) and (12, 1). A strip drawn one
    // field off therefore shows up in the picture comparison.
    for (int i = 1; i <= 40; ++i) {
        PutObstacle(i, (i * 7) % 40 + 1);
        PutObstacle((i * 11) % 40 + 1, i);
    }
    std::uint8_t radarType = 0;
    // The first one-cell type with a radius of at least 2, so that there is a visible range to
    // draw; the loop stops as soon as one is found.
    for (int t = 1; t <= 79 && radarType == 0; ++t)
        if (GUnitTypes[t].RadarRadius >= 2.0f && !IsTwoCellType(t))
            radarType = static_cast<std::uint8_t>(t);
    ASSERT_NE(radarType, 0);
    PlaceUnit(60001, radarType, 17, 17);
    // At origin 10 the view shows fields 11 to 24. This ship at column 10 comes in with the step
    // to the left, and the hidden one at column 25 with the step to the right, so the newly drawn
    // strips hold units as well as terrain.
    PlaceUnit(60202, 1, 10, 24);
    PlaceUnit(60203, 1, 25, 11, hdEast, 0);  // hidden: terrain shows

    struct Strip {
        PaintBox* box;
        int dx, dy;
    };
    // Everything is done twice, without and with the unit's range shown, because the range is an
    // overlay that has to stay right after the step.
    for (bool range : {false, true}) {
        const Strip strips[] = {{&window->Plevi, -1, 0},
                                {&window->Pdesni, 1, 0},
                                {&window->Pgore, 0, -1},
                                {&window->Pdole, 0, 1}};
        for (const Strip& s : strips) {
            GViewX = 10;
            GViewY = 10;
            GMARKobj = range ? 60001 : 0;
            GRadarShown = range ? 1 : 0;
            ShowWindow();
            // Moving onto a strip only arms the timer. Its interval was made huge in SetUp, so the
            // view moves by one step for the Trigger below and no more.
            Mouse(*s.box, QEvent::MouseMove, 2, 2);
            ASSERT_TRUE(window->T1SKROL.Enabled());
            window->T1SKROL.Trigger();
            EXPECT_EQ(GViewX, 10 + s.dx);
            EXPECT_EQ(GViewY, 10 + s.dy);
            // Taken before FullRedraw paints the box again; otherwise the picture of the scroll
            // step would be lost.
            const QImage scrolled = window->EKR.Composed();
            EXPECT_EQ(window->EKR.Overlays().size(), range ? 1u : 0u);
            EXPECT_EQ(window->SMPBox.Overlays().size(), 1u);
            EXPECT_TRUE(scrolled == FullRedraw()) << s.dx << "," << s.dy << " range " << range;
            // Any other movement stops it.
            Mouse(window->SMPBox, QEvent::MouseMove, 1, 1);
            EXPECT_FALSE(window->T1SKROL.Enabled());
        }
    }

    // At the edge of the map a strip does not start the timer; in the strategic view the
    // timer moves nothing.
    GViewX = 0;
    GViewY = 0;
    ShowWindow();
    Mouse(window->Plevi, QEvent::MouseMove, 2, 2);
    EXPECT_FALSE(window->T1SKROL.Enabled());
    window->sbtSTR.Click();
    Mouse(window->Pdesni, QEvent::MouseMove, 2, 2);
    // The strategic view could move right on this map, from 0 up to 40 - 28 = 12, so an origin
    // still at 0 shows that the tick did nothing.
    window->T1SKROL.Trigger();
    EXPECT_EQ(GViewX, 0);
}

TEST_F(BattleWindowTest, MinimapCornersPutTheWindowAtTheMapCorners) {
    SetMapSize(96, 96);
    ShowWindow();
    // The cases below depend on this: 192 pixels for 96 fields make 2 pixels a field.
    ASSERT_EQ(window->SMPBox.Width(), 192);
    struct Case {
        bool strategic;
        int x, y, vx, vy;
    };
    // A click centres the window on the field under it: 40 / 2 = 20, less half the tactical
    // window, 7, gives 13, and 100 gives 50 - 7 = 43. Pixel 191 gives 95 - 7 = 88, held to 96 - 14
    // = 82, or in the strategic view 95 - 14 = 81, held to 68.
    const Case cases[] = {{false, 0, 0, 0, 0},
                          {false, 191, 191, 82, 82},
                          {false, 40, 100, 13, 43},
                          {true, 0, 0, 0, 0},
                          {true, 191, 191, 68, 68}};
    for (const Case& k : cases) {
        if ((GMapView == TMapView::Strategic) != k.strategic) window->sbtSTR.Click();
        Click(window->SMPBox, k.x, k.y);
        EXPECT_EQ(GViewX, k.vx) << k.x;
        EXPECT_EQ(GViewY, k.vy) << k.y;
        EXPECT_EQ(window->SMPBox.Overlays().size(), 1u);
    }
}

// ---------------------------------------------------------------------------------------------
// Alt+F4, timers

TEST_F(BattleWindowTest, OnlyAltF4AndTheCloseRequestEndTheProgram) {
    ShowWindow();
    // Alt must be the only key held: F4 alone, with Ctrl, or with a further key beside Alt does
    // not close, and no box may open either.
    for (TShiftState shift : {TShiftState(0), TShiftState(ssAlt | ssCtrl),
                              TShiftState(ssAlt | ssShift), TShiftState(ssCtrl)}) {
        window->HandleKeyDown(VK_F4, shift);
        EXPECT_FALSE(layer->Terminated()) << int(shift);
        EXPECT_TRUE(modals.empty());
    }
    window->HandleKeyDown('X', ssAlt);
    EXPECT_FALSE(layer->Terminated());

    window->HandleKeyDown(VK_F4, ssAlt);
    EXPECT_EQ(modals, std::vector<std::string>{"box GAME OVER. NEXT TIME USE EXIT BUTTON"});
    EXPECT_EQ(GGameOver, 1);
    EXPECT_TRUE(IsClosing());
    EXPECT_TRUE(layer->Terminated());
}

TEST_F(BattleWindowTest, TheDesktopCloseRequestIsAltF4) {
    ShowWindow();
    QCloseEvent close;
    // The request goes to the layer's own top window, as from the desktop, and must lead to the
    // same box and closing signal as the key.
    QApplication::sendEvent(layer->Window(), &close);
    EXPECT_EQ(modals, std::vector<std::string>{"box GAME OVER. NEXT TIME USE EXIT BUTTON"});
    EXPECT_TRUE(IsClosing());
    EXPECT_TRUE(layer->Terminated());
}

TEST_F(BattleWindowTest, TheBlinkActsOnlyOnAnOwnUnitAtRestInTheTacticalView) {
    PlaceUnit(60001, 1, 3, 3).Selected = 1;
    PlaceUnit(60201, 1, 9, 9);
    struct Case {
        const char* why;
        std::function<void()> set;
        bool blinks;
    };
    // After the first, each case breaks a single condition, so a failure names the one that is not
    // checked.
    const Case cases[] = {
        {"at rest", [] {}, true},
        {"blink off", [] { GBlinkOn = 0; }, false},
        {"a computer unit", [] { GMARKobj = 60201; }, false},
        {"a group", [] { GGroupMode = grSelected; }, false},
        {"enemy phase", [] { GEnemyPhase = 1; }, false},
        {"strategic view", [] { GMapView = TMapView::Strategic; }, false},
        {"destroyed", [] { OBJ[60001].Alive = 0; }, false},
    };
    for (const Case& k : cases) {
        GMapView = TMapView::Tactical;
        ShowWindow();
        // Set after ShowWindow, just before the case's own change, so the tick meets exactly this
        // state.
        GMARKobj = 60001;
        GBlinkOn = 1;
        GGroupMode = grNone;
        GEnemyPhase = 0;
        OBJ[60001].Alive = 1;
        k.set();
        const std::uint8_t before = GBlinkPhase;
        window->Tblink.Trigger();
        EXPECT_EQ(GBlinkPhase != before, k.blinks) << k.why;
        // A tick switches only the phase; the unit stays selected in both halves of the blink.
        EXPECT_EQ(OBJ[60001].Selected, 1) << k.why;
        GEnemyPhase = 0;
    }
    // Under a modal window it rests.
    GMARKobj = 60001;
    GMapView = TMapView::Tactical;
    const std::uint8_t before = GBlinkPhase;
    layer->ModalResponder = [&](Form& f) {
        window->Tblink.Trigger();
        f.Close();
    };
    standIns.ShowMessageWindow();
    EXPECT_EQ(GBlinkPhase, before);
}

TEST_F(BattleWindowTest, TheDeploymentPromptOpensOnlyAtRest) {
    GDeployMode = 1;
    ShowWindow();
    struct Case {
        const char* why;
        std::function<void()> set;
    };
    const Case waits[] = {
        {"fire-mode wait", [] { GInputMode = imFire; }},
        {"enemy phase", [] { GEnemyPhase = 1; }},
    };
    for (const Case& k : waits) {
        GInputMode = imOrders;
        GEnemyPhase = 0;
        k.set();
        window->TMavion.Trigger();
        EXPECT_TRUE(modals.empty()) << k.why;
        // A tick that comes at a bad moment leaves the timer running, so the prompt is put off and
        // not lost. Once the prompt has been shown, the timer is stopped.
        EXPECT_TRUE(window->TMavion.Enabled()) << k.why;
    }
    GInputMode = imOrders;
    GEnemyPhase = 0;
    // A hidden window must not prompt either, even with the orders mode and the player's phase
    // restored.
    window->Hide();
    window->TMavion.Trigger();
    EXPECT_TRUE(modals.empty());
    window->Show();
    window->TMavion.Trigger();
    EXPECT_EQ(modals, std::vector<std::string>{"message 52"});
    EXPECT_FALSE(window->TMavion.Enabled());
}

// ---------------------------------------------------------------------------------------------
// The fire-mode wait

TEST_F(BattleWindowTest, TheFireModeWaitTakesOnlyTheShotAndPointerMovesAndEndsOnAltF4) {
    PlaceUnit(60001, 1, 3, 3);
    PlaceUnit(60002, 1, 5, 5);
    ShowWindow();
    GMARKobj = 60001;
    int helps = 0;
    standIns.onMapHelp = [&] { ++helps; };
    int hqs = 0;
    standIns.onHeadquarters = [&] { ++hqs; };
    GInputMode = imFire;
    int round = 0;
    // Round 1 sends everything that could disturb the wait, and the state is checked after it
    // ends. Of the buttons only help acts; the view switch and headquarters do nothing. The
    // pointer move still updates the coordinates, to field (7, 8).
    window->OnShotWaitRound = [&] {
        ++round;
        if (round == 1) {
            Click(window->EKR, Px(5, 0), Px(5, 0));  // another own unit: not selected
            Click(window->EKR, Px(9, 0), Px(9, 0));  // empty field: no box
            window->sbtSTR.Click();
            window->btHQ.Click();
            window->btHELP.Click();
            Mouse(window->EKR, QEvent::MouseMove, Px(7, 0), Px(8, 0));
        } else if (round == 2) {
            // Closing the program must end the wait from inside, with the result Closing, so round
            // 3 never comes.
            window->HandleKeyDown(VK_F4, ssAlt);
        } else {
            GInputMode = imOrders;  // never reached: the wait ended
        }
    };
    EXPECT_EQ(window->WaitForPlayerShot(), ShotWaitResult::Closing);
    EXPECT_EQ(round, 2);
    EXPECT_EQ(GMARKobj, 60001);
    EXPECT_EQ(GRubberBand, 0);
    EXPECT_EQ(GMapView, TMapView::Tactical);
    EXPECT_EQ(hqs, 0);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(window->lbX.Caption(), "7");
    EXPECT_EQ(window->lbY.Caption(), "8");
}

// ---------------------------------------------------------------------------------------------
// Deployment list

class DeploymentTest : public BattleWindowTest {
  protected:
    // n units of `type` waiting off the map in the slots after the ships.
    void Waiting(int first, int n, std::uint8_t type) {
        // Ids are PlayerIdBase plus the slot, so Waiting(3, 1, 100) fills 60003. Each record is
        // reset first, which leaves the unit without a place on the map, and GNOBROD is only ever
        // raised to the highest slot in use. Call this before ShowWindow, as it also turns on the
        // deployment mode that the list is shown in.
        for (int i = 0; i < n; ++i) {
            TUnitRec& u = OBJ[static_cast<std::uint16_t>(PlayerIdBase + first + i)];
            u = TUnitRec{};
            u.TIP = type;
            u.Alive = 1;
            u.oklop = 1;
            u.IME = "Wing " + std::to_string(first + i);
            if (GNOBROD < first + i) GNOBROD = static_cast<std::uint8_t>(first + i);
        }
        GDeployMode = 1;
    }
    // Rows are 23 pixels high and count from 1; the point is 10 pixels into the row, so row 2 is
    // at 33 and row 3 at 56.
    int RowY(int row) { return 23 * (row - 1) + 10; }
};

TEST_F(DeploymentTest, RowsKeepTheirPlacesAndAClickPicksTheUnitOfTheRow) {
    Waiting(1, 2, 80);
    Waiting(3, 1, 100);
    ShowWindow();
    EXPECT_TRUE(window->PBAVION.Visible());
    EXPECT_FALSE(window->ISPIS.Visible());
    EXPECT_FALSE(window->btHQ.Enabled());
    // Y2 holds the unit's row in the list while it waits, and 0 once it is placed.
    EXPECT_EQ(OBJ[60001].Y2, 1);
    EXPECT_EQ(OBJ[60002].Y2, 2);
    EXPECT_EQ(OBJ[60003].Y2, 3);
    EXPECT_EQ(GDeployLeft, 3);

    Click(window->PBAVION, 50, RowY(2));
    EXPECT_EQ(GDeployUnit, 60002);
    Click(window->PBAVION, 50, RowY(3));
    EXPECT_EQ(GDeployUnit, 60003);
    Click(window->PBAVION, 50, RowY(5));  // below the last row
    EXPECT_EQ(GDeployUnit, 60003);

    // Row 2's unit placed off-screen; a repaint keeps rows 1 and 3 where they were.
    OBJ[60002].X = 9;
    OBJ[60002].Y = 9;
    OBJ[60002].Y2 = 0;
    window->Repaint();
    EXPECT_EQ(OBJ[60001].Y2, 1);
    EXPECT_EQ(OBJ[60003].Y2, 3);
    EXPECT_EQ(GDeployLeft, 2);
    Click(window->PBAVION, 50, RowY(2));  // the row of a placed unit
    // The gap left by a placed unit is not filled and picks nothing, so the earlier pick stays.
    EXPECT_EQ(GDeployUnit, 60003);
    Click(window->PBAVION, 50, RowY(1));
    EXPECT_EQ(GDeployUnit, 60001);
}

TEST_F(DeploymentTest, PlacingPutsThePickedUnitOnAFreeObstacleNearAnOwnStation) {
    // The station is what allows the two obstacles at row 7, each within two fields of it on both
    // axes; the one at (15, 15) is ten fields away.
    PutStation(1, 5, 5, 1);
    PutObstacle(6, 7);
    PutObstacle(7, 7);
    PutObstacle(15, 15);  // too far from the station
    Waiting(1, 1, 80);
    Waiting(2, 1, 100);
    PlaceUnit(60010, 1, 3, 3);
    ShowWindow();

    Click(window->EKR, Px(6, 0), Px(7, 0));  // nothing picked: nothing happens
    EXPECT_TRUE(modals.empty());
    Click(window->PBAVION, 50, RowY(2));
    struct Refusal {
        int x, y;
        const char* why;
    };
    for (const Refusal& r : {Refusal{6, 6, "open space"}, Refusal{15, 15, "too far"},
                             Refusal{3, 3, "a unit's field"}}) {
        // Each refusal must open its own message 54, so the list is emptied before every try.
        modals.clear();
        Click(window->EKR, Px(r.x, 0), Px(r.y, 0));
        EXPECT_EQ(modals, std::vector<std::string>{"message 54"}) << r.why;
        EXPECT_EQ(GDeployUnit, 60002) << r.why;  // the pick stays
    }
    modals.clear();
    Click(window->EKR, Px(6, 0), Px(7, 0));
    EXPECT_EQ(OBJ[60002].X, 6);
    EXPECT_EQ(OBJ[60002].Y, 7);
    EXPECT_EQ(OBJ[60002].Moved, 1);  // artillery waits for the next turn
    EXPECT_EQ(GM(6, 7), 60002);
    EXPECT_EQ(GDeployUnit, 0);
    // One unit still waits, so the mode goes on and no closing message comes yet. Placing the last
    // one below opens message 51, ends the mode and puts the normal panel back.
    EXPECT_EQ(GDeployMode, 1);
    EXPECT_TRUE(modals.empty());

    Click(window->PBAVION, 50, RowY(1));
    Click(window->EKR, Px(7, 0), Px(7, 0));
    EXPECT_EQ(OBJ[60001].X, 7);
    EXPECT_EQ(OBJ[60001].Moved, 0);  // an air unit may act at once
    EXPECT_EQ(modals, std::vector<std::string>{"message 51"});
    EXPECT_EQ(GDeployMode, 0);
    EXPECT_FALSE(window->PBAVION.Visible());
    EXPECT_TRUE(window->ISPIS.Visible());
    EXPECT_TRUE(window->btHQ.Enabled());
    EXPECT_EQ(OBJ[60001].CornerOverlay, 0);
    EXPECT_EQ(OBJ[60001].Y2, 0);
}

TEST_F(DeploymentTest, PagesLetEveryWaitingUnitBePicked) {
    for (int n : {13, 20}) {
        // The first round's units would still be waiting in the second, so the slots and the count
        // are cleared before each.
        for (int s = 1; s <= 30; ++s) OBJ[static_cast<std::uint16_t>(PlayerIdBase + s)] = {};
        GNOBROD = 0;
        Waiting(1, n, 80);
        window->deployPage = 1;
        ShowWindow();
        EXPECT_TRUE(window->btDeployPage.Visible()) << n;
        EXPECT_TRUE(window->btDeployLater.Visible()) << n;
        EXPECT_FALSE(window->btSTAND.Visible()) << n;
        window->btDeployPage.Click();
        // A page has 10 rows, so unit n stands on row n - 10 of page 2: row 3 for 13 units, row 10
        // for 20. The row after it is empty, or below the list for 20, and must leave the pick
        // alone.
        Click(window->PBAVION, 50, RowY(n - 10));
        EXPECT_EQ(GDeployUnit, PlayerIdBase + n) << n;
        Click(window->PBAVION, 50, RowY(n - 9));  // past the last row of page 2
        EXPECT_EQ(GDeployUnit, PlayerIdBase + n) << n;
        // From the last page the button leads round to the first, where row 10 is unit 10.
        window->btDeployPage.Click();  // back to page 1
        Click(window->PBAVION, 50, RowY(10));
        EXPECT_EQ(GDeployUnit, PlayerIdBase + 10) << n;
    }
}

TEST_F(DeploymentTest, LaterEndsTheDeploymentAndItReopensInALaterTurn) {
    PutStation(1, 5, 5, 1);
    for (int x = 3; x <= 7; ++x) PutObstacle(x, 8);
    Waiting(1, 2, 80);
    ShowWindow();
    window->btDeployLater.Click();
    EXPECT_EQ(GDeployMode, 0);
    EXPECT_FALSE(window->PBAVION.Visible());
    EXPECT_TRUE(window->ISPIS.Visible());
    EXPECT_TRUE(window->btSTAND.Visible());
    // The timer keeps running after "later", because it is what brings the prompt back.
    EXPECT_TRUE(window->TMavion.Enabled());
    EXPECT_EQ(OBJ[60001].X, 0);

    window->TMavion.Trigger();  // the same turn: nothing
    EXPECT_EQ(GDeployMode, 0);
    EXPECT_TRUE(modals.empty());
    // Only the change of turn lets the same tick open the prompt again. Both units were left off
    // the map, so they return to rows 1 and 2.
    ++GVREME;
    window->TMavion.Trigger();
    EXPECT_EQ(GDeployMode, 1);
    EXPECT_EQ(modals, std::vector<std::string>{"message 52"});
    // The list comes back and numbers its rows through events, so they are run before it is
    // checked.
    ProcessEvents();
    EXPECT_TRUE(window->PBAVION.Visible());
    EXPECT_EQ(OBJ[60001].Y2, 1);
    EXPECT_EQ(OBJ[60002].Y2, 2);
}

}  // namespace
