// The battle map window TForm1: the map view with its edge strips, the minimap, the unit info
// panel, the deployment list, the battle log and the command buttons. It is the battle engine's
// screen port and the other screens' battle window for its whole life, so the engine draws on it
// as soon as it exists; the screens it opens (HQ, HELP, messages) it reaches through Screens().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/screen_port.h"
#include "battle/window/battle_window_access.h"
#include "data/message_kinds.h"
#include "platform/controls.h"
#include "platform/window.h"

// Message kinds the battle window shows.

// Edge-scroll direction: 1 left, 2 right, 3 up, 4 down.
extern std::uint16_t GScrollDir;
struct TBandPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
extern TBandPoint GBandStart;
extern TBandPoint GBandEnd;
extern std::uint8_t GBlinkPhase;
// 1 once the battle of the running mission has been started in the window.
extern std::uint8_t GBattleStarted;

// Rows of the deployment list shown at a time.
inline constexpr int kDeployRowsPerPage = 10;

class TForm1 : public Form, public ScreenPort {
  public:
    TForm1();
    ~TForm1() override;

    // The one entry into a battle: a new mission or a loaded game. Shows the window and starts
    // the battle once per mission; a later call only shows it.
    void ShowForBattle();

    // Components, in the order they stack (later ones above).
    PaintBox EKR;
    PaintBox ISPIS;
    PaintBox PBAVION;
    PaintBox SMPBox;
    PaintBox Plevi;
    PaintBox Pgore;
    PaintBox Pdole;
    PaintBox Pdesni;
    Panel Panel1;
    Image IMAGEpaneL;
    SpeedButton btHQ;
    SpeedButton sbtSTR;
    ListBox LBinfo;
    Label lbT;
    Label LBpare;
    Label lbX;
    Label lbY;
    Label lbENDTURNPORUKA;
    Button btSTAND;
    Button BtREPAIR;
    Button btHELP;
    // Deployment commands, in the places of STAND and REPAIR while units are placed.
    Button btDeployLater;
    Button btDeployPage;
    Timer T1SKROL;
    Timer Tblink;
    Timer TMavion;

    // Handlers.
    void FormActivate();
    void FormPaint();
    void FormClose();
    void FormKeyDown(std::uint16_t& key, TShiftState shift);
    void btSTANDClick();
    void BtREPAIRClick();
    void sbtSTRClick();
    void btHQClick();
    void btHELPClick();
    void TblinkTimer();
    void TMavionTimer();
    void EKRMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void EKRMouseMove(TShiftState shift, int x, int y);
    void EKRMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void PleviMouseMove();
    void PgoreMouseMove();
    void PdoleMouseMove();
    void PdesniMouseMove();
    void T1SKROLTimer();
    void SMPBoxMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    // The pointer moved over another part of the window: edge scrolling stops.
    void StopEdgeScroll();
    void PBAVIONMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void btDeployLaterClick();
    void btDeployPageClick();

    // The deployment list's page (from 1) and the waiting units of the running deployment in
    // row order, placed ones included (0 for a row whose unit is gone).
    int deployPage = 1;
    std::vector<std::uint16_t> DeployLookup() const;
    // The deployment was put off in this turn; TMavion reopens it later.
    bool deployDeferred = false;
    std::uint16_t deferredTurn = 0;

    // Tests: called at every round of the fire-mode wait, before it waits for events.
    std::function<void()> OnShotWaitRound;
    // How many times the battle start ran, and how often the panel pictures were loaded.
    int battleStarts = 0;
    int panelLoads = 0;

    // The screen port.
    Canvas& MapCanvas() override;
    Canvas& MiniMapCanvas() override;
    Canvas& InfoPanelCanvas() override;
    Canvas& WindowCanvas() override;
    void SetInfoPanelSize(int width, int height) override;
    void SetMiniMapBounds(const Rect& bounds) override;
    void MapViewRedrawn() override;
    void MiniMapRedrawn() override;
    void SetLabelCaption(BattleLabel label, const std::string& caption) override;
    void SetButtonEnabled(BattleButton button, bool on) override;
    void ToggleRadarRange(const Rect& ellipse) override;
    void ToggleMiniMapViewFrame(const Rect& frame) override;
    void InsertLogLine(int index, const std::string& text) override;
    void ClearLog() override;
    void SetBanner(const std::string& text, const QColor& textColor, const QColor& background,
                   bool visible) override;
    ShotWaitResult WaitForPlayerShot() override;
    bool IsBattleActive() override;
    void CloseBattleWindow() override;
    void PresentPending() override;

    // The selection box's figure on the map view, while one is dragged.
    void ToggleBand();
    // The STR/TAC caption and the buttons that go with the view in use.
    void SyncViewControls();
    // STAND and REPAIR, or the deployment commands, as the deployment says.
    void SyncDeployControls();
    // Alt+F4 or the desktop's close request: the program ends inside whatever runs.
    void QuitGame();

  private:
    void LoadWindowPictures();
    bool picturesTried_ = false;
    Bitmap strip_;  // MALIbrod.BMP
    bool closingByGame_ = false;
    bool quitting_ = false;

    // What the other screens ask of the window.
    class ScreensAccess : public BattleWindowAccess {
      public:
        explicit ScreensAccess(TForm1& form) : form_(form) {}
        void ShowForBattle() override;
        void Show() override;
        void Hide() override;
        bool Shown() override;
        void Repaint() override;
        void RepaintMapView() override;
        void ResetViewMode() override;
        void EnableHQ() override;
        void StartDeploymentPrompt() override;
        void DesktopClose() override;

      private:
        TForm1& form_;
    };
    ScreensAccess access_{*this};
};

extern TForm1* Form1;

// The cell of the map under pixel p of the view along one axis (cells of `size` pixels from
// the view's origin), kept inside 1..mapSize.
std::int32_t PointerToCell(int p, int size, std::int32_t origin, std::int32_t mapSize);
// The view column or row that a scroll step d exposes: 0 for -1 or 0, 13 for 14.
int GetScrollEdgeIndex(int d);
// Moves the tactical view's picture by one cell and draws the exposed row or column; called
// before the origin changes.
void ScrollTacticalView(std::int32_t vx, std::int32_t vy, int dx, int dy);

// The deployment of bought air and land units.
void BeginAirDeployment();
void DrawDeployListRow(std::uint16_t id, std::uint8_t show);
void EndAirDeployment();
// Ends the running deployment with the units not yet placed waiting off the map; TMavion opens
// it again once the turn has moved on and a field is free.
void DeferAirDeployment();
// A player slot whose unit may be placed now: alive, of types 80..89 or 100..109, off the map.
bool IsDeployableUnit(std::uint16_t id);
