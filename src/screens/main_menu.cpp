// The main menu: the program's hub, under every other screen for the whole run.
#include "battle/game_screens.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "battle/window/battle_window_access.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/saved_game.h"
#include "data/unit_types.h"
#include "opponent/groups.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/picture.h"
#include "screens/after_mission_screens.h"
#include "screens/in_mission_screens.h"
#include "screens/road.h"

// Stays 0 until the loading screen is first activated. The desktop check and the menu's first
// activation both depend on it.
std::uint8_t GSplashShown = 0;
std::uint8_t GBitmapsLoaded = 0;
std::uint8_t GDisplayChanged = 0;
std::int32_t GScreenWidth = 0;
std::int32_t GScreenHeight = 0;
// Holds two to the power of the colour depth, so 24 bits give 16777216. A depth of 32 gives
// 4294967296, which needs the 64-bit type.
std::int64_t GScreenColors = 0;
std::uint8_t GGameLoaded = 0;
std::uint8_t GQuickHelp = 1;
std::string GVersion;
std::string GVersionSuffix;
std::uint8_t GVersionBuild = 0;
// RunProgram returns this when the event loop itself ends with 0, so a failed start still reaches
// the caller.
int GExitStatus = 0;

// The road windows are created with new in CreateRoadWindows and deleted in DestroyRoadWindows;
// the pointers are null outside that span.
TF2_MENI* F2_MENI = nullptr;
TF0_KARA* F0_KARA = nullptr;
TF130_TEKST* F130_TEKST = nullptr;
TF04_SIDE* F04_SIDE = nullptr;
TF08_UVOD* F08_UVOD = nullptr;

// The caller must keep the returned pointer, as dropping it destroys the label.
std::unique_ptr<Label> MakeScreenLabel(Form& form, Panel* parent, const std::string& caption, int x,
                                       int y, const Font& font, bool transparent) {
    auto l = std::make_unique<Label>(form, parent);
    l->SetFont(font);
    l->SetTransparent(transparent);
    l->SetCaption(caption);
    l->SetPosition(x, y);
    return l;
}

std::unique_ptr<SpeedButton> MakeScreenButton(Form& form, const std::string& caption, int x, int y,
                                              int w, int h, const Font& font,
                                              std::function<void()> click) {
    auto b = std::make_unique<SpeedButton>(form);
    b->SetFont(font);
    b->SetCaption(caption);
    b->SetFlat(true);
    b->SetBounds(x, y, w, h);
    b->OnClick = std::move(click);
    return b;
}

// ---------------------------------------------------------------------------------------------
// Titles

TitleLabels::TitleLabels(Form& form) {
    // Makes each title from two labels, a blue shade and the coloured text. For "Calderyn" the
    // shade goes to (509, 2) and the yellow copy to (507, 0). The shade is made first.
    auto twice = [&](const std::string& text, int x, int y, const Font& font, int dx, int dy,
                     int centreWidth = 0) {
        Font shade = font;
        shade.color = colors::kBlue;
        for (int copy = 0; copy < 2; ++copy) {
            auto l = MakeScreenLabel(form, nullptr, text, x + (copy == 0 ? dx : 0),
                                     y + (copy == 0 ? dy : 0), copy == 0 ? shade : font);
            if (centreWidth > 0) {
                // Automatic sizing is turned off before the bounds are set, so that the label
                // keeps the given width and the text has room to be centred in it.
                l->SetAutoSize(false);
                l->SetAlignment(TAlignment::Centre);
                l->SetBounds(l->Left(), l->Top(), centreWidth, l->Height() + 8);
            }
            labels_.push_back(std::move(l));
        }
    };
    twice("Calderyn", 507, 0, Font::Pixels("Arial", 40, true, colors::kYellow), 2, 2, 275);
    twice("V O R L A T H E", 570, 42, Font::Pixels("Arial", 13, true, colors::kRed), 1, 1);
    twice("BATTLESHIPS IN SPACE", 531, 61, Font::Pixels("Arial", 19, true, colors::kYellow), 2, 1);
    Font series = Font::Pixels("Arial", 13, true, colors::kMaroon);
    series.italic = true;
    twice("E m b e r l y n", 570, 287, series, 1, 1);
    twice("S e r i e s", 569, 304, series, 1, 1, 152);
}

// Paints straight over what the canvas holds, so both the menu and the loading screen fill their
// background and draw their main picture before calling it.
void TitleLabels::DrawTitle(Canvas& canvas) {
    canvas.Fill({510, 60, 510 + 268, 62}, colors::kRed);
    canvas.Fill({569, 305, 569 + 152, 306}, colors::kMaroon);
    Bitmap sign = LoadScreenPicture("\\BMP\\MENI\\SSZNAK.BMP");
    sign.SetTransparent(true);
    canvas.Draw(561, 109, sign);
    Bitmap logo = LoadScreenPicture("\\BMP\\MENI\\LOGO.BMP");
    logo.SetTransparent(true);
    canvas.Draw(611, 257, logo);
    Bitmap flags = LoadScreenPicture("\\BMP\\MENI\\MENUFLAGS.BMP");
    // This picture names magenta as its transparent colour, while the two above it leave the
    // choice to the bitmap.
    flags.SetTransparentColor(QColor(255, 0, 255));
    flags.SetTransparent(true);
    canvas.Draw(533, 87, flags);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void InitGameDefaults() {
    // The game folder, the current directory at start, is set by the program's start before.
    GSplashShown = 0;
    // These defaults must be set before any window exists: the menu's constructor already reads
    // GVersion for its label and GSplashShown for the desktop check.
    GBitmapsLoaded = 0;
    GVersion = "Ver 1.18";
    GVersionSuffix = ".0.";
    GVersionBuild = 1;
    InitUnitTypeTable();
    GInputMode = imOrders;
    GQuickHelp = 1;
    ResetGameState();
    ResetCampaignState();
}

// Takes the same steps as EXIT GAME, without the click sound and with a test for a missing game
// screen.
void DesktopCloseEndsGame() {
    RestoreDisplayMode();
    Port().CloseBattleWindow();
    if (GameScreen* s = GameScreen::Instance()) s->Terminate();
}

void ResetToMenu() {
    ResetGameState();
    ResetCampaignState();
    GGameLoaded = 0;
}

bool CreateRoadWindows() {
    F2_MENI = new TF2_MENI();
    // Building the menu runs the desktop check, which can terminate the program. In that case the
    // other windows are not built, and false keeps RunProgram out of its event loop.
    if (GameScreen::Instance()->Terminated()) return false;
    F0_KARA = new TF0_KARA();
    F04_SIDE = new TF04_SIDE();
    F08_UVOD = new TF08_UVOD();
    F130_TEKST = new TF130_TEKST();
    return true;
}

// Windows go in the reverse order of their creation, the menu last.
void DestroyRoadWindows() {
    delete F130_TEKST;
    delete F08_UVOD;
    delete F04_SIDE;
    delete F0_KARA;
    delete F2_MENI;
    F130_TEKST = nullptr;
    F08_UVOD = nullptr;
    F04_SIDE = nullptr;
    F0_KARA = nullptr;
    F2_MENI = nullptr;
}

// ---------------------------------------------------------------------------------------------
// TF2_MENI

TF2_MENI::TF2_MENI() : Form("F2_MENI") {
    SetColor(colors::kBlack);
    const Font yellow = Font::Pixels("Arial", 15, true, colors::kYellow);
    Font aqua = yellow;
    aqua.color = colors::kAqua;
    Font red = yellow;
    red.color = colors::kRed;
    auto button = [&](const char* caption, int x, int y, const Font& f, void (TF2_MENI::*click)()) {
        return MakeScreenButton(*this, caption, x, y, 170, 33, f,
                                [this, click] { (this->*click)(); });
    };
    BTsSCEN = button("NEW MISSION", 2, 49, yellow, &TF2_MENI::BTsSCENClick);
    SBtCAMP = button("NEW CAMPAIGN", 2, 106, yellow, &TF2_MENI::SBtCAMPClick);
    SBtDEATH = button("DEATH MATCH", 1, 164, yellow, &TF2_MENI::SBtDEATHClick);
    SBtLOAD = button("LOAD GAME", 2, 272, aqua, &TF2_MENI::SBtLOADClick);
    sbtTUTOR = button("TUTORIAL", 2, 327, aqua, &TF2_MENI::sbtTUTORClick);
    SBtHELP = button("HELP", 2, 381, aqua, &TF2_MENI::SBtHELPClick);
    sbSKOR = button("HALL OF FAME", 2, 434, aqua, &TF2_MENI::sbSKORClick);
    SBtABOUT = button("ABOUT", 3, 486, aqua, &TF2_MENI::SBtABOUTClick);
    SBtEXIT = button("EXIT GAME", 4, 541, red, &TF2_MENI::SBtEXITClick);
    lbVERZIJA = MakeScreenLabel(*this, nullptr, GVersion, 34, 7,
                                Font::Pixels("Arial", 15, true, colors::kRed));
    titles_ = std::make_unique<TitleLabels>(*this);
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    // The desktop's close request ends the game as EXIT GAME does.
    OnDesktopClose = [] { DesktopCloseEndsGame(); };
    // Called at the very end, when the labels and handlers are in place. The check it runs uses
    // GameScreen::Instance(), so the game screen must exist before the menu is built.
    FormCreate();
}

void TF2_MENI::FormCreate() {
    if (GSplashShown == 0) CheckAndSetScreenMode();
}

// The first activation shows the loading screen modally, and that sets both flags. Later
// activations find them set and do nothing.
void TF2_MENI::FormActivate() {
    GameScreen* screen = GameScreen::Instance();
    if (GSplashShown == 0) F0_KARA->ShowModal();
    // The loading screen terminates the program when a picture cannot be read, so loading must not
    // be tried again here.
    if (screen->Terminated()) return;
    // Reached with 0 only if the loading screen ended without finishing its work; the pictures are
    // then loaded without a progress bar.
    if (GBitmapsLoaded == 0) {
        LoadGameBitmaps();
        GBitmapsLoaded = 1;
    }
}

void TF2_MENI::FormPaint() {
    lbVERZIJA->SetCaption(GVersion);
    Canvas& c = GetCanvas();
    c.Fill({0, 0, Width(), Height()}, colors::kBlack);
    c.Draw(15, 0, LoadScreenPicture("\\BMP\\MENI\\SSmeni.bmp"));
    c.Fill({20, 10, 32, 22}, colors::kLime);
    TitleLabels::DrawTitle(c);
    // The four pictures stand 53 pixels apart, with small corrections for each one. Their corners
    // come to (600, 330), (591, 368), (602, 421) and (600, 474).
    static const int kDx[4] = {0, -9, 2, 0};
    static const int kDy[4] = {15, 0, 0, 0};
    for (int n = 0; n < 4; ++n)
        c.Draw(600 + kDx[n], 315 + 53 * n + kDy[n],
               LoadScreenPicture("\\BMP\\MENI\\" + std::to_string(n) + ".BMP"));
}

// Runs after a modal screen returns. A visible battle window means a game has begun and its state
// must stay; otherwise the player backed out, and the half-made choices are cleared.
void TF2_MENI::BackAtMenu() {
    const bool inBattle = BattleWindow().Shown();
    if (!inBattle) ResetToMenu();
}

// All shared state is set before F130_TEKST opens, because ShowModal does not return until that
// window is done.
void TF2_MENI::StartNewGame(std::uint8_t mode) {
    PlaySoundEffect(seClick);
    BattleWindow().ResetViewMode();
    F04_SIDE->SetSingleScenarioLabelsVisible(mode != gmCampaign);
    GGameOver = 0;
    GGameMode = mode;
    // A campaign keeps the scenario number it has; the other modes start from the first scenario.
    if (mode != gmCampaign) GScenarioNo = 1;
    F04_SIDE->SBtNEXT->SetEnabled(false);
    if (mode == gmCampaign) {
        // The campaign's road goes on from the difficulty screen's OK; the menu stays behind.
        F130_TEKST->Show();
        // Show returns at once, so going on to BackAtMenu would reset the campaign before it had
        // begun.
        return;
    }
    F130_TEKST->ShowModal();
    BackAtMenu();
}

void TF2_MENI::BTsSCENClick() {
    StartNewGame(gmMission);
}

void TF2_MENI::SBtCAMPClick() {
    StartNewGame(gmCampaign);
}

void TF2_MENI::SBtDEATHClick() {
    StartNewGame(gmDeathMatch);
}

void TF2_MENI::SBtLOADClick() {
    BattleWindow().ResetViewMode();
    PlaySoundEffect(seClick);
    // The type table is put back to its defaults before loading, so changes from an earlier game
    // do not carry over.
    InitUnitTypeTable();
    // When nothing is loaded, the flags below keep their values and the menu stays as it is.
    if (!LoadGame()) return;
    GGameOver = 0;
    GJustLoaded = 1;
    GGameLoaded = 1;
    // The groups are built only after loading, from the units the saved game brought in.
    BuildComputerGroups();
    F08_UVOD->ShowModal();
    // Leaving the briefing without entering the battle drops the loaded game again and clears
    // GGameLoaded.
    BackAtMenu();
}

void TF2_MENI::sbtTUTORClick() {
    PlaySoundEffect(seClick);
    ShowTutorial();
}

void TF2_MENI::SBtHELPClick() {
    PlaySoundEffect(seClick);
    ShellOpenOrShowError(ResolveGamePath(GBaseDir + "\\help\\help.htm").string());
}

void TF2_MENI::sbSKORClick() {
    PlaySoundEffect(seClick);
    ShowHallOfFameFromMenu();
}

void TF2_MENI::SBtABOUTClick() {
    PlaySoundEffect(seClick);
    // The kind is set first because ShowMessageWindow takes no argument.
    GMessageKind = 53;  // mkAbout
    Screens().ShowMessageWindow();
}

void TF2_MENI::SBtEXITClick() {
    PlaySoundEffect(seClick);
    RestoreDisplayMode();
    Port().CloseBattleWindow();
    // Terminate comes last, once the display mode is restored and the battle window is closed.
    GameScreen::Instance()->Terminate();
}
