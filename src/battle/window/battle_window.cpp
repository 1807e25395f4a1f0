/*
 * Builds the battle window, wires its controls and timers to handlers, and registers itself as the
 * screen port and battle window through which the turn and drawing code reach it. ShowForBattle
 * starts or resumes a battle; FormPaint then redraws the maps and panels from the global game
 * state and brings the buttons into line with it. Clicks and timers act on those same globals,
 * mostly after testing input mode, deploy mode or enemy phase. WaitForPlayerShot runs a nested
 * event loop, so handlers can run while an order is still in progress.
 */
#include "battle/window/battle_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <utility>

#include "battle/capture.h"
#include "battle/cell_drawing.h"
#include "battle/engine_signals.h"
#include "battle/game_screens.h"
#include "battle/info_panel.h"
#include "battle/map_views.h"
#include "battle/orders.h"
#include "battle/services.h"
#include "battle/turns.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/unit_ids.h"
#include "platform/dialogs.h"
#include "platform/dispatch.h"
#include "platform/io_error.h"

std::uint16_t GScrollDir = 0;
TBandPoint GBandStart;
TBandPoint GBandEnd;
// Flipped by TblinkTimer: 1 while the selected unit is drawn without its marker, 0 while it is
// drawn as its record says.
std::uint8_t GBlinkPhase = 0;
// Set by ShowForBattle when a battle starts and cleared by CloseBattleWindow, so showing the
// window after that starts a battle again.
std::uint8_t GBattleStarted = 0;
TForm1* Form1 = nullptr;

namespace {

const QColor kWindowGrey{128, 128, 128};

}  // namespace

TForm1::TForm1()
    : Form("Form1"),
      EKR(*this),
      ISPIS(*this),
      PBAVION(*this),
      SMPBox(*this),
      Plevi(*this),
      Pgore(*this),
      Pdole(*this),
      Pdesni(*this),
      Panel1(*this),
      IMAGEpaneL(*this, &Panel1),
      btHQ(*this, &Panel1),
      sbtSTR(*this, &Panel1),
      LBinfo(*this, &Panel1),
      lbT(*this, &Panel1),
      LBpare(*this, &Panel1),
      lbX(*this, &Panel1),
      lbY(*this, &Panel1),
      lbENDTURNPORUKA(*this, &Panel1),
      btSTAND(*this),
      BtREPAIR(*this),
      btHELP(*this),
      btDeployLater(*this),
      btDeployPage(*this) {
    SetColor(kWindowGrey);
    KeyPreview = true;
    GetCanvas().font = Font::Pixels("Courier New", 12, false, colors::kBlack);

    // 588 pixels hold 14 tactical fields of 42 pixels or 28 strategic fields of 21, so both views
    // fill the box exactly.
    EKR.SetBounds(1, 1, 588, 588);
    EKR.SetColor(colors::kBlack);
    EKR.SetCursor(TCursor::Cross);
    ISPIS.SetBounds(590, 200, 205, 257);
    ISPIS.SetColor(colors::kNavy);
    // As wide as the selection line it holds, so a long name is not cut.
    PBAVION.SetBounds(590, 208, 205, 255);
    PBAVION.SetColor(colors::kNavy);
    PBAVION.GetCanvas().font = Font::Pixels("Courier New", 13, true, colors::kYellow);
    PBAVION.Hide();
    SMPBox.SetBounds(608, 32, 81, 73);
    SMPBox.SetColor(colors::kBlack);
    SMPBox.SetCursor(TCursor::Cross);
    struct Strip {
        PaintBox* box;
        Rect r;
        TCursor cursor;
    };
    // Four transparent strips, 4 pixels thick, along the window edges. The rectangles are left,
    // top, right, bottom: Pgore runs from x 4 to 796 and is 792 wide and 4 high. Moving the
    // pointer over a strip goes to its own handler, while the other controls mostly stop the
    // scrolling.
    for (const Strip& s : {Strip{&Plevi, {0, 0, 4, 590}, TCursor::SizeWE},
                           Strip{&Pgore, {4, 0, 796, 4}, TCursor::SizeNS},
                           Strip{&Pdole, {4, 596, 796, 600}, TCursor::SizeNS},
                           Strip{&Pdesni, {796, 0, 800, 600}, TCursor::SizeWE}}) {
        s.box->SetBounds(s.r.left, s.r.top, s.r.Width(), s.r.Height());
        s.box->SetTransparent(true);
        s.box->SetCursor(s.cursor);
    }

    Panel1.SetBounds(590, 466, 207, 131);
    Panel1.SetColor(colors::kSilver);
    Panel1.SetFont(Font::Pixels("Arial", 12, true, colors::kBlack));
    IMAGEpaneL.SetBounds(0, 131 - 39, 201, 39);
    btHQ.SetBounds(158, 4, 44, 17);
    btHQ.SetCaption("HQ");
    btHQ.SetHint("HQ Window");
    sbtSTR.SetBounds(116, 4, 39, 17);
    sbtSTR.SetFont(Font::Pixels("Courier New", 12, true, colors::kBlack));
    sbtSTR.SetCaption("STR");
    sbtSTR.SetHint("Switch to Strategic/Tactical view");
    LBinfo.SetBounds(1, 23, 200, 74);
    LBinfo.SetColor(kWindowGrey);
    LBinfo.SetFont(Font::Pixels("Small Fonts", 9, true, colors::kYellow));
    LBinfo.SetItemHeight(11);
    const Font aqua = Font::Pixels("Arial", 13, true, colors::kAqua);
    lbT.SetPosition(15, 98);
    lbT.SetFont(aqua);
    lbT.SetTransparent(true);
    lbT.SetCaption("1.turn");
    LBpare.SetPosition(70, 98);
    LBpare.SetFont(Font::Pixels("Arial", 12, true, colors::kYellow));
    LBpare.SetTransparent(true);
    LBpare.SetCaption("PP:0");
    LBpare.SetHint("Production Points");
    // A right-aligned label keeps its right edge: each coordinate's box starts at its place and
    // is as wide as the widest coordinate, so shorter ones end there and points of five or six
    // figures stay clear of them.
    for (auto [l, x] : {std::pair{&lbX, 138}, std::pair{&lbY, 167}}) {
        // The order matters: the caption "100" gives the label its width before right alignment
        // fixes the edge, and the text is emptied last.
        l->SetFont(Font::Pixels("Arial", 12, true, colors::kAqua));
        l->SetTransparent(true);
        l->SetCaption("100");
        l->SetPosition(x, 98);
        l->SetAlignment(TAlignment::Right);
        l->SetCaption("");
    }
    lbX.SetHint("Current cursor X coordinate");
    lbY.SetHint("Current cursor Y coordinate");
    lbENDTURNPORUKA.SetAutoSize(false);
    lbENDTURNPORUKA.SetBounds(0, 118, 200, 16);
    lbENDTURNPORUKA.SetAlignment(TAlignment::Centre);
    lbENDTURNPORUKA.SetColor(colors::kYellow);
    lbENDTURNPORUKA.SetFont(Font::Pixels("Arial", 13, true, colors::kBlack));
    lbENDTURNPORUKA.SetCaption(" END OF PLAYER PHASE ");
    lbENDTURNPORUKA.Hide();

    const Font commands = Font::Pixels("Arial", 12, true, colors::kBlack);
    btSTAND.SetBounds(592, 470, 44, 17);
    btSTAND.SetFont(commands);
    btSTAND.SetCaption("STAND");
    btSTAND.SetHint("Unit stands and turns on radar");
    BtREPAIR.SetBounds(639, 470, 50, 17);
    BtREPAIR.SetFont(commands);
    BtREPAIR.SetCaption("REPAIR");
    BtREPAIR.SetHint("Repair unit");
    btHELP.SetBounds(773, 338, 22, 19);
    btHELP.SetFont(Font::Pixels("Arial", 15, true, colors::kBlack));
    btHELP.SetCaption("?");
    // Takes the same place as btSTAND, as btDeployPage does that of BtREPAIR. SyncDeployControls
    // shows one pair or the other, never both.
    btDeployLater.SetBounds(592, 470, 44, 17);
    btDeployLater.SetFont(commands);
    btDeployLater.SetCaption("LATER");
    btDeployLater.SetHint("Place the remaining units in a later turn");
    btDeployLater.Hide();
    btDeployPage.SetBounds(639, 470, 50, 17);
    btDeployPage.SetFont(commands);
    btDeployPage.SetCaption("PAGE");
    btDeployPage.SetHint("Next page of units to place");
    btDeployPage.Hide();

    // T1SKROL is given its interval here but stays off; the constructor switches on just Tblink
    // and TMavion, as its last step. The marker needs two ticks of Tblink for a full cycle, one on
    // and one off.
    T1SKROL.SetInterval(30);
    Tblink.SetInterval(300);
    TMavion.SetInterval(10);

    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClose = [this] { FormClose(); };
    OnKeyDown = [this](std::uint16_t& key, TShiftState shift) { FormKeyDown(key, shift); };
    OnMouseMove = [this](TShiftState, int, int) { StopEdgeScroll(); };
    btSTAND.OnClick = [this] { btSTANDClick(); };
    BtREPAIR.OnClick = [this] { BtREPAIRClick(); };
    sbtSTR.OnClick = [this] { sbtSTRClick(); };
    btHQ.OnClick = [this] { btHQClick(); };
    btHELP.OnClick = [this] { btHELPClick(); };
    btDeployLater.OnClick = [this] { btDeployLaterClick(); };
    btDeployPage.OnClick = [this] { btDeployPageClick(); };
    Tblink.OnTimer = [this] { TblinkTimer(); };
    TMavion.OnTimer = [this] { TMavionTimer(); };
    T1SKROL.OnTimer = [this] { T1SKROLTimer(); };
    EKR.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
        EKRMouseDown(b, s, x, y);
    };
    EKR.OnMouseMove = [this](TShiftState s, int x, int y) { EKRMouseMove(s, x, y); };
    EKR.OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { EKRMouseUp(b, s, x, y); };
    Plevi.OnMouseMove = [this](TShiftState, int, int) { PleviMouseMove(); };
    Pgore.OnMouseMove = [this](TShiftState, int, int) { PgoreMouseMove(); };
    Pdole.OnMouseMove = [this](TShiftState, int, int) { PdoleMouseMove(); };
    Pdesni.OnMouseMove = [this](TShiftState, int, int) { PdesniMouseMove(); };
    SMPBox.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
        SMPBoxMouseDown(b, s, x, y);
    };
    PBAVION.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
        PBAVIONMouseDown(b, s, x, y);
    };
    // The controls lying on the form need the stop handler as well as the form itself, so that
    // edge scrolling ends whichever of them the pointer enters from a strip.
    const auto stop = [this](TShiftState, int, int) { StopEdgeScroll(); };
    SMPBox.OnMouseMove = stop;
    Panel1.OnMouseMove = stop;
    PBAVION.OnMouseMove = stop;
    ISPIS.OnMouseMove = stop;
    LBinfo.OnMouseMove = stop;
    for (Button* b : {static_cast<Button*>(&btHQ), static_cast<Button*>(&sbtSTR), &btSTAND,
                      &BtREPAIR, &btHELP, &btDeployLater, &btDeployPage})
        b->OnMouseMove = stop;

    // The window is made known to the rest of the program once its controls are set up and wired,
    // and the timers start after that.
    Form1 = this;
    SetScreenPort(this);
    SetBattleWindow(&access_);
    Tblink.SetEnabled(true);
    TMavion.SetEnabled(true);
}

// Timers stop first, so no tick comes in during the teardown. Each global pointer is cleared only
// if it still refers to this window; one that another window has taken over is left alone.
TForm1::~TForm1() {
    T1SKROL.SetEnabled(false);
    Tblink.SetEnabled(false);
    TMavion.SetEnabled(false);
    if (&Port() == this) SetScreenPort(nullptr);
    if (&BattleWindow() == &access_) SetBattleWindow(nullptr);
    if (Form1 == this) Form1 = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Battle start, activation and paint

void TForm1::LoadWindowPictures() {
    if (picturesTried_) return;
    // Set before loading, so a failed attempt also counts and is not repeated at the next battle.
    picturesTried_ = true;
    ++panelLoads;
    // Loaded once for the window's life; a picture that fails is reported once.
    try {
        LoadPanelBitmaps();
    } catch (const IoError& e) {
        ShowErrorBox(e.what());
    }
    // A separate try, so that a failure of the panel bitmaps does not keep the strip from loading.
    try {
        strip_.LoadFromFile(GBaseDir + "\\BMP\\MENI\\MALIbrod.BMP");
    } catch (const IoError& e) {
        // An empty bitmap makes FormPaint skip SetPicture.
        strip_ = Bitmap();
        ShowErrorBox(e.what());
    }
}

void TForm1::ShowForBattle() {
    LoadWindowPictures();
    // A new mission (turn 0) or a game just loaded starts; a second call only shows.
    const bool start = GBattleStarted == 0 || GVREME == 0 || GJustLoaded != 0;
    Show();
    if (!start) return;
    GBattleStarted = 1;
    ++battleStarts;
    deployPage = 1;
    deployDeferred = false;
    GMapView = TMapView::Tactical;
    SyncViewControls();
    SyncDeployControls();
    StartBattle();
    // Repeated because the STR/TAC button depends on the map size and the view, which are settled
    // once StartBattle has run.
    SyncViewControls();
}

void TForm1::FormActivate() {
    lbENDTURNPORUKA.Hide();
    // Painted from the event loop: the battle start has laid the buffers by then.
    Invalidate();
}

// Does more than draw: it ends a leftover drag box, enters air deployment when GDeployMode is set,
// and finishes a load by clearing GJustLoaded. A state change that calls Invalidate relies on this
// to bring the window up to date.
void TForm1::FormPaint() {
    DrawMiniMap();
    DrawUnitStatusStrip();
    SyncDeployControls();
    if (GDeployMode == 0) {
        PBAVION.Hide();
        ISPIS.Show();
        DrawUnitInfoPanel(GMARKobj, 1);
        // Toggling the box again with unchanged corners takes it off the map. GRubberBand must
        // still be set until then, and is cleared afterwards so that a later redraw does not put
        // the box back.
        if (GRubberBand != 0) {
            ToggleBand();
            GRubberBand = 0;
        }
    } else {
        BeginAirDeployment();
    }
    IMAGEpaneL.SetBounds(0, Panel1.Height() - 39, 201, 39);
    if (!strip_.Empty()) IMAGEpaneL.SetPicture(strip_);
    // A consistency check only: the view rules never give a negative origin.
    if (GViewX < 0 || GViewY < 0) std::fprintf(stderr, "GLAVNI PAINT GME XY <0\n");
    SyncViewControls();
    if (GMapView == TMapView::Tactical)
        DrawTacticalView();
    else
        DrawStrategicView();
    // Runs at the first paint after a load, once the view is drawn. Living units on the map with a
    // type of 50 to 79 and an odd heading get their overlays renewed: type 60 with heading 3
    // qualifies, with heading 4 it does not.
    if (GJustLoaded != 0) {
        const auto replace = [](std::uint16_t id) {
            const TUnitRec& u = OBJ[id];
            if (u.Alive && u.X >= 1 && u.TIP >= 50 && u.TIP <= 79 && (u.Heading % 2) == 1)
                UpdateTwoCellOverlays(id, false);
        };
        for (const std::uint16_t id : PlayerUnitIds()) replace(id);
        for (const std::uint16_t id : ComputerUnitIds()) replace(id);
        GJustLoaded = 0;
    }
    LBpare.SetCaption("PP:" + std::to_string(GPlayerPP));
    // The turn shows from the first paint of a turn, not only once the pointer crosses the map.
    if (GVREME > 0) lbT.SetCaption(std::to_string(GVREME) + ". turn");
}

// Reached by each Close. With closingByGame_ set, the close came from QuitGame or
// CloseBattleWindow and nothing more than the scroll timer has to stop; otherwise the whole game
// ends.
void TForm1::FormClose() {
    T1SKROL.SetEnabled(false);
    if (closingByGame_) return;
    // The desktop asked the active battle window to close: as Alt+F4.
    QuitGame();
}

void TForm1::QuitGame() {
    // Never reset, so a second request, even one arriving while the message is up, does nothing.
    if (quitting_) return;
    quitting_ = true;
    ShowMessage("GAME OVER. NEXT TIME USE EXIT BUTTON");
    // The game-over mark and the closing signal come before Close, so that turn code still on the
    // call stack finds IsClosing set and returns. closingByGame_ keeps FormClose from calling back
    // here.
    GGameOver = 1;
    SignalClosing();
    closingByGame_ = true;
    if (Visible()) Close();
    if (GameScreen* screen = GameScreen::Instance()) screen->Terminate();
}

void TForm1::FormKeyDown(std::uint16_t& key, TShiftState shift) {
    // The mask ignores other state bits such as mouse buttons, but Shift or Ctrl held together
    // with Alt does not count as Alt+F4.
    if (key == VK_F4 && (shift & (ssShift | ssAlt | ssCtrl)) == ssAlt) QuitGame();
}

void TForm1::SyncViewControls() {
    const bool strategic = GMapView == TMapView::Strategic;
    // The caption names the view a click leads to, not the one in use.
    sbtSTR.SetCaption(strategic ? "TAC" : "STR");
    // A map with 18 fields in either direction has no view switch.
    sbtSTR.SetEnabled(GMapWidth != 18 && GMapHeight != 18);
    if (strategic) {
        btSTAND.SetEnabled(false);
        BtREPAIR.SetEnabled(false);
    } else {
        // REPAIR is not enabled here, since that depends on the selected unit; UpdateRepairButton
        // decides it.
        btSTAND.SetEnabled(true);
    }
}

void TForm1::SyncDeployControls() {
    const bool deploying = GDeployMode != 0;
    btSTAND.SetVisible(!deploying);
    BtREPAIR.SetVisible(!deploying);
    btDeployLater.SetVisible(deploying);
    btDeployPage.SetVisible(deploying &&
                            static_cast<int>(DeployLookup().size()) > kDeployRowsPerPage);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TForm1::btSTANDClick() {
    // OrderStand plays the click and tests the unit.
    OrderStand();
}

void TForm1::BtREPAIRClick() {
    if (GGroupMode == grSelected) return;
    OrderRepair();
}

void TForm1::sbtSTRClick() {
    PlaySoundEffect(seClick);
    if (GInputMode != imOrders) return;
    // The frame is a toggled overlay, so it has to be taken off at the old origin before GViewX
    // and GViewY change; the call at the end puts it on at the new one.
    DrawMiniMapViewFrame(GViewX, GViewY);
    // The lower limit is tested last, so a map smaller than the span ends at 0: size 24 and span
    // 28 give -4, then 0.
    const auto clampAxis = [](std::int32_t origin, std::int32_t size, int span) {
        if (origin > size - span) origin = size - span;
        if (origin < 0) origin = 0;
        return origin;
    };
    if (GMapView == TMapView::Tactical) {
        // Seven is half the difference between 28 and 14 fields, which keeps the centre of the
        // view in place: origin 10 becomes 3, and 10 again on the way back. Near an edge the clamp
        // wins: origin 2 becomes 0 and returns as 7.
        GViewX = clampAxis(GViewX - 7, GMapWidth, 28);
        GViewY = clampAxis(GViewY - 7, GMapHeight, 28);
        GMapView = TMapView::Strategic;
        SyncViewControls();
        DrawStrategicView();
    } else {
        GMapView = TMapView::Tactical;
        GViewX = GMapWidth == 24 ? 0 : clampAxis(GViewX + 7, GMapWidth, 14);
        GViewY = GMapHeight == 24 ? 0 : clampAxis(GViewY + 7, GMapHeight, 14);
        SyncViewControls();
        // Must follow the change of GMapView, because SetButtonEnabled refuses to enable REPAIR
        // outside the tactical view.
        UpdateRepairButton(GMARKobj);
        DrawTacticalView();
    }
    DrawMiniMapViewFrame(GViewX, GViewY);
}

void TForm1::btHQClick() {
    PlaySoundEffect(seClick);
    PlaySoundEffect(seHQOpen);
    // Both sounds have played by now, even when the headquarters stays shut because an order is
    // under way or units are being placed.
    if (GInputMode != imOrders || GDeployMode != 0) return;
    Screens().ShowHeadquarters();
}

void TForm1::btHELPClick() {
    Screens().ShowMapHelp();
}

void TForm1::TblinkTimer() {
    if (GBlinkOn == 0 || !IsPlayerUnitId(GMARKobj) || GGroupMode != grNone || !IsBattleActive() ||
        GEnemyPhase != 0 || GMapView != TMapView::Tactical)
        return;
    TUnitRec& u = OBJ[GMARKobj];
    if (u.Alive == 0 || u.X < 1 || u.Y < 1) return;
    GBlinkPhase = GBlinkPhase == 0 ? 1 : 0;
    // Selected is 0 just for this one drawing and is put back at once, so other code never sees
    // the blinking unit as unselected between ticks.
    if (GBlinkPhase == 1) {
        u.Selected = 0;
        DrawUnitCell(GMARKobj);
        CopyCellToMapView(u.X, u.Y);
        u.Selected = 1;
    } else {
        DrawUnitCell(GMARKobj);
        CopyCellToMapView(u.X, u.Y);
    }
}

// Opens the deployment prompt, either for a deployment already under way or for one put off to a
// later turn. A postponed one waits until the turn number differs from deferredTurn: put off in
// turn 3, it is first looked at in turn 4.
void TForm1::TMavionTimer() {
    // Only at rest, so no prompt ever opens inside an order.
    if (!IsBattleActive() || GInputMode != imOrders || GEnemyPhase != 0) return;
    if (GDeployMode == 0 && deployDeferred) {
        if (GVREME == deferredTurn) return;
        bool waiting = false;
        for (const std::uint16_t id : PlayerUnitIds()) {
            if (!IsDeployableUnit(id)) continue;
            waiting = true;
            break;
        }
        // No unit is left to place, so the postponement is dropped and the timer rests until
        // StartDeploymentPrompt enables it.
        if (!waiting) {
            deployDeferred = false;
            TMavion.SetEnabled(false);
            return;
        }
        // Without a free cell the postponement stays and the next tick tries again.
        if (!HasFreeCellNearPlayerStation()) return;
        deployDeferred = false;
        // Back in deploy mode: the requested paint calls BeginAirDeployment, and control runs on
        // to the prompt below.
        GDeployMode = 1;
        deployPage = 1;
        Invalidate();
    }
    if (GDeployMode == 0) return;
    // Switched off before the window opens, so that further ticks cannot open a second prompt.
    TMavion.SetEnabled(false);
    GMessageKind = mkDeployHelp;
    Screens().ShowMessageWindow();
}

// ---------------------------------------------------------------------------------------------
// What the other screens ask of the window

void TForm1::ScreensAccess::ShowForBattle() {
    form_.ShowForBattle();
}
void TForm1::ScreensAccess::Show() {
    form_.Show();
}
void TForm1::ScreensAccess::Hide() {
    form_.Hide();
}
bool TForm1::ScreensAccess::Shown() {
    return form_.Visible();
}
void TForm1::ScreensAccess::Repaint() {
    form_.Repaint();
}
void TForm1::ScreensAccess::RepaintMapView() {
    // The whole window is repainted, since FormPaint picks the view that is in use.
    form_.Repaint();
}
void TForm1::ScreensAccess::ResetViewMode() {
    GMapView = TMapView::Tactical;
    // Just the caption is set here; STAND and the button's enabled state follow at the next
    // SyncViewControls, which FormPaint calls.
    form_.sbtSTR.SetCaption("STR");
}
void TForm1::ScreensAccess::EnableHQ() {
    // Skips the deploy-mode test that SetButtonEnabled makes, but btHQClick still refuses to open
    // the headquarters during deployment.
    form_.btHQ.SetEnabled(true);
}
void TForm1::ScreensAccess::StartDeploymentPrompt() {
    form_.TMavion.SetEnabled(true);
}
void TForm1::ScreensAccess::DesktopClose() {
    form_.QuitGame();
}

// ---------------------------------------------------------------------------------------------
// The screen port

Canvas& TForm1::MapCanvas() {
    return EKR.GetCanvas();
}
Canvas& TForm1::MiniMapCanvas() {
    return SMPBox.GetCanvas();
}
Canvas& TForm1::InfoPanelCanvas() {
    return ISPIS.GetCanvas();
}
Canvas& TForm1::WindowCanvas() {
    return GetCanvas();
}
void TForm1::SetInfoPanelSize(int width, int height) {
    if (ISPIS.Width() != width || ISPIS.Height() != height) ISPIS.SetSize(width, height);
}
void TForm1::SetMiniMapBounds(const Rect& bounds) {
    SMPBox.SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
}

// Clearing the overlays also removes radar ellipses, so one that should remain after a redraw has
// to be toggled on again.
void TForm1::MapViewRedrawn() {
    EKR.ClearOverlays();
    // A box being dragged stays: its figure is not part of the picture.
    if (GRubberBand != 0) ToggleBand();
}

void TForm1::MiniMapRedrawn() {
    SMPBox.ClearOverlays();
}

void TForm1::SetLabelCaption(BattleLabel label, const std::string& caption) {
    // LBpare is the one label handled; a request for another is ignored.
    if (label == BattleLabel::LBpare) LBpare.SetCaption(caption);
}

// Turning a button off is always carried out, while turning it on is subject to the view for
// REPAIR and to deploy mode for HQ.
void TForm1::SetButtonEnabled(BattleButton button, bool on) {
    switch (button) {
        case BattleButton::BtREPAIR:
            BtREPAIR.SetEnabled(on && GMapView == TMapView::Tactical);
            break;
        case BattleButton::btHQ:
            btHQ.SetEnabled(on && GDeployMode == 0);
            break;
    }
}

void TForm1::ToggleRadarRange(const Rect& ellipse) {
    EKR.ToggleOverlay({OverlayShape::Ellipse, ellipse, colors::kBlack});
}

void TForm1::ToggleMiniMapViewFrame(const Rect& frame) {
    SMPBox.ToggleOverlay({OverlayShape::Rectangle, frame, colors::kRed});
}

// Shows the box, or removes it when called again with the same corners, so the old box must be
// toggled off before a corner changes. The drag may go in any direction: from (100, 80) to (40,
// 120) gives left 40, top 80, right 100, bottom 120. A box without width or height is skipped both
// times, which keeps the calls paired.
void TForm1::ToggleBand() {
    const Rect r{std::min(GBandStart.x, GBandEnd.x), std::min(GBandStart.y, GBandEnd.y),
                 std::max(GBandStart.x, GBandEnd.x), std::max(GBandStart.y, GBandEnd.y)};
    if (r.Width() == 0 || r.Height() == 0) return;
    EKR.ToggleOverlay({OverlayShape::Rectangle, r, colors::kBlack});
}

void TForm1::InsertLogLine(int index, const std::string& text) {
    // An index outside the log is moved to its nearest end: 5 in a log of three lines appends at
    // 3.
    if (index < 0) index = 0;
    if (index > LBinfo.Count()) index = LBinfo.Count();
    LBinfo.Insert(index, text);
}

void TForm1::ClearLog() {
    LBinfo.Clear();
}

void TForm1::SetBanner(const std::string& text, const QColor& textColor, const QColor& background,
                       bool visible) {
    Font f = lbENDTURNPORUKA.GetFont();
    f.color = textColor;
    lbENDTURNPORUKA.SetFont(f);
    lbENDTURNPORUKA.SetColor(background);
    lbENDTURNPORUKA.SetCaption(text);
    lbENDTURNPORUKA.SetVisible(visible);
    // Shown at once, because EndPlayerPhase changes banners and pauses within a single call.
    PresentPendingDrawing();
}

// Holds the caller until an event handler takes GInputMode out of imFire, or the program closes.
// Events are handled inside the loop, so clicks, paints and timers go on working meanwhile.
ShotWaitResult TForm1::WaitForPlayerShot() {
    GameScreen* screen = GameScreen::Instance();
    while (GInputMode == imFire) {
        // A missing or terminated game screen is treated as closing and signalled, so the callers
        // up the stack stop too.
        if (IsClosing() || screen == nullptr || screen->Terminated()) {
            SignalClosing();
            return ShotWaitResult::Closing;
        }
        PresentPendingDrawing();
        // With a hook set, each round must come back to it, so events are handled without
        // blocking; otherwise the loop sleeps until one arrives.
        if (OnShotWaitRound) {
            OnShotWaitRound();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    }
    // Tested again, because the event that ended fire mode may also have closed the program.
    return IsClosing() ? ShotWaitResult::Closing : ShotWaitResult::Fired;
}

bool TForm1::IsBattleActive() {
    // A visible window that is not the active one gives false, and BeginPlayerTurn and
    // SelectNextUnmovedUnit then do nothing.
    return Visible() && IsActive();
}

void TForm1::CloseBattleWindow() {
    GBattleStarted = 0;
    // Raised just around Close, so that FormClose does not end the game now, yet a later close by
    // the desktop still does.
    closingByGame_ = true;
    Close();
    closingByGame_ = false;
}

void TForm1::PresentPending() {
    PresentPendingDrawing();
}

// Turns a pointer position in pixels into a map cell counted from 1; origin is the number of cells
// before the visible window. The division rounds up: with size 42 and origin 5, pixel 42 gives
// cell 6 and pixel 43 gives cell 7. Positions outside the box or map end at the nearest valid
// cell, and the lower limit wins if mapSize is below 1.
std::int32_t PointerToCell(int p, int size, std::int32_t origin, std::int32_t mapSize) {
    if (p < 1) p = 1;
    std::int32_t cell = (p + size - 1) / size + origin;
    if (cell > mapSize) cell = mapSize;
    if (cell < 1) cell = 1;
    return cell;
}
