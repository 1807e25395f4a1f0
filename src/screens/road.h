// The road into a mission: the main menu, the loading screen, the difficulty screen, the
// scenario choice and the briefing, with the menu unit's start-up values. Screens pass nothing
// to each other but the shared game state; each is created once and lives for the run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/screen_files.h"
#include "platform/controls.h"
#include "platform/draw_grid.h"
#include "platform/progress_bar.h"
#include "platform/window.h"

// ---------------------------------------------------------------------------------------------
// The menu unit's values

extern std::uint8_t GSplashShown;    // 1 once the loading screen has been activated
extern std::uint8_t GBitmapsLoaded;  // 1 once the game's picture lists are loaded
extern std::uint8_t GDisplayChanged;
extern std::int32_t GScreenWidth;
extern std::int32_t GScreenHeight;
extern std::int64_t GScreenColors;  // 2 to the bits per pixel: 2^32 needs 64 bits
extern std::uint8_t GGameLoaded;    // 1 while the mission in hand comes from a saved game
extern std::uint8_t GQuickHelp;     // 1 while the briefing shows its quick help
extern std::string GVersion;
extern std::string GVersionSuffix;
extern std::uint8_t GVersionBuild;
// What the program ends with: 0, or 1 when it could not go on.
extern int GExitStatus;

void InitGameDefaults();

// The desktop is never switched: it holds the 800 x 600 game screen or the game cannot run.
void CheckAndSetScreenMode();
bool ChangeDisplayMode(std::int32_t width, std::int32_t height, std::int64_t colors);
void RefreshTaskbar();
// The desktop's display mode of the start, put back on leaving the game when it was changed.
void RestoreDisplayMode();
// 1.0, or 96 / ppi for 96 < ppi <= 120.
double FontScaleFor(int pixelsPerInch);

// ---------------------------------------------------------------------------------------------
// Windows

// The decorative titles the menu and the loading screen share, each a coloured copy over a
// blue one.
class TitleLabels {
  public:
    explicit TitleLabels(Form& form);
    // The red and maroon rules, the emblem, the logo and the flags, drawn by the form's paint.
    static void DrawTitle(Canvas& canvas);

  private:
    std::vector<std::unique_ptr<Label>> labels_;
};

class TF0_KARA : public Form {
  public:
    TF0_KARA();
    void FormActivate();
    void FormPaint();
    void Timer1Timer();

    std::unique_ptr<Label> lBLOAD;
    std::unique_ptr<Label> LBverzija;
    std::unique_ptr<Label> Label1;
    std::unique_ptr<ProgressBar> ProgressBar1;
    Timer Timer1;

  private:
    std::unique_ptr<TitleLabels> titles_;
};

class TF2_MENI : public Form {
  public:
    TF2_MENI();
    void FormCreate();
    void FormActivate();
    void FormPaint();
    void BTsSCENClick();
    void SBtCAMPClick();
    void SBtDEATHClick();
    void SBtLOADClick();
    void sbtTUTORClick();
    void SBtHELPClick();
    void sbSKORClick();
    void SBtABOUTClick();
    void SBtEXITClick();

    std::unique_ptr<SpeedButton> BTsSCEN, SBtCAMP, SBtDEATH, SBtLOAD, sbtTUTOR, SBtHELP, sbSKOR,
        SBtABOUT, SBtEXIT;
    std::unique_ptr<Label> lbVERZIJA;

    // The road came back without a battle: nothing of the half-started game stays.
    void BackAtMenu();

  private:
    void StartNewGame(std::uint8_t mode);
    std::unique_ptr<TitleLabels> titles_;
};

class TF130_TEKST : public Form {
  public:
    TF130_TEKST();
    void FormActivate();
    void FormPaint();
    void SBtCADClick();
    void SBtCAPClick();
    void SBtADMClick();
    void Button1Click();

    std::unique_ptr<SpeedButton> SBtCAD, SBtCAP, SBtADM;
    std::unique_ptr<Label> LbTEZINA;
    std::unique_ptr<Button> Button1;

  private:
    void MarkLevel(std::uint8_t level);
    ImageList insignia_;
};

// The legend of a level: the frames and the items of BAZE/LEVEL.TXT.
void DrawLevelLegend(Canvas& canvas, const ImageList& insignia);
// One item; false when it was skipped as undrawable.
bool DrawLevelLegendItem(Canvas& canvas, const ImageList& insignia, int k, int x, int y, int p);
void LoadRankInsigniaImages(ImageList& list);

struct TScenarioChoiceRec {
    std::uint16_t Number = 0;
    std::uint8_t Code = 0;
    std::string Name;
    std::uint8_t PlayerNation = 0;
    std::uint8_t EnemyNation = 0;
    std::uint16_t MapNumber = 0;
    std::uint8_t FirstMissionCode = 0;  // 0: the campaign names no mission with a record
    std::uint8_t FirstMissionStep = 0;
    std::uint16_t StartPP = 0;
};
constexpr int kScenarioChoiceRows = 56;
extern std::vector<TScenarioChoiceRec> GScenarioChoice;  // rows 1.. as elements 0..

void ResetScenarioTable();
void LoadScenarioList();
// The preview's cell size: 5 when the map's larger side is at most 60 fields, else 3.
int ScenarioPreviewCellSize(int width, int height);
// The map area of the preview in its 300 x 300 bitmap.
Rect ScenarioPreviewMapRect(int width, int height);
void DrawScenarioMapPreview(Bitmap& preview);
void DrawImplementedTechnologies(Canvas& canvas);

class TF04_SIDE : public Form {
  public:
    TF04_SIDE();
    void FormShow();
    void FormPaint();
    void dg1DrawCell(int col, int row, const Rect& rect);
    void dg1SelectCell(int col, int row);
    void SBtNEXTClick();
    void SBtBACKClick();
    void LoadRow(int row);
    void ShowScenarioDetails(std::uint16_t n);
    void DrawSideFlags(std::uint8_t player, std::uint8_t enemy);
    void SetScenarioGridColumns();
    // The labels and images that describe one scenario (hidden for a campaign).
    void SetSingleScenarioLabelsVisible(bool on);

    std::unique_ptr<Label> Label2, LBtipIGRE, LbVS, lbIME1, lbIME2, lbHUMAN, lbPC, lbOBJ1, lbCILJ1,
        lbOBJ2, lbCILJ2, lbTIME, lbVREME, Label1, lbPARE;
    std::unique_ptr<DrawGrid> dg1;
    std::unique_ptr<Image> IM1zastava, IM2zastava;
    std::unique_ptr<SpeedButton> SBtBACK, SBtNEXT;

    Bitmap Preview;
    bool RowLoaded = false;
};

class TF08_UVOD : public Form {
  public:
    TF08_UVOD();
    void FormShow();
    void FormActivate();
    void FormPaint();
    void SBTokClick();
    void FormClick();
    void Label19Click();
    void FillBriefingLabels();
    void StartMissionFromBriefing();
    void DrawCampaignMedals(Canvas& canvas);

    std::unique_ptr<Label> LbIMEkamp, lbKSC, LBvreme, LBtxSCEN, LbIMEsc, LBtextOBJ1, lbCILJ1,
        LBtextOBJ2, lbCILJ2, lbTXrest, lbREST1, lbREST2, Label20, lbPP, LBLEVtext, lbLEV, Label1,
        lbT1, Label2, lbT2, Label3, lbT3;
    std::unique_ptr<Image> IMzastava;
    std::unique_ptr<SpeedButton> SBTok;
    std::unique_ptr<Panel> pnHELP;
    std::unique_ptr<Label> Label19;  // " close help "

  private:
    void SetUpMission();
    bool setUpFailed_ = false;
    std::vector<std::unique_ptr<Label>> helpLabels_;
};

void LoadBriefingMedalImages(ImageList& list);

extern TF2_MENI* F2_MENI;
extern TF0_KARA* F0_KARA;
extern TF130_TEKST* F130_TEKST;
extern TF04_SIDE* F04_SIDE;
extern TF08_UVOD* F08_UVOD;

// Creates the windows of the road once, the menu first (its creation checks the desktop); false
// when the program must end at once.
bool CreateRoadWindows();
void DestroyRoadWindows();
// The desktop's close request on the road's windows: the game ends as EXIT GAME ends it.
void DesktopCloseEndsGame();
// Back at the menu without a battle: nothing of a half-started game stays.
void ResetToMenu();

// Small helpers of these screens.
std::unique_ptr<Label> MakeScreenLabel(Form& form, Panel* parent, const std::string& caption, int x,
                                       int y, const Font& font, bool transparent = true);
std::unique_ptr<SpeedButton> MakeScreenButton(Form& form, const std::string& caption, int x, int y,
                                              int w, int h, const Font& font,
                                              std::function<void()> click);
