// The desktop check at start and the loading screen, which loads every picture list once.
#include <cmath>

#include "battle/services.h"
#include "battle/view_state.h"
#include "data/graphics.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "screens/road.h"

// Shrinks fonts only for densities above 96 and up to 120: 120 gives 96 / 120 = 0.8, while 96 and
// 144 both give 1.0.
double FontScaleFor(int pixelsPerInch) {
    if (pixelsPerInch > 96 && pixelsPerInch <= 120) return 96.0 / pixelsPerInch;
    return 1.0;
}

void RefreshTaskbar() {
    // The desktop's task bar is the desktop's business; the game screen covers it anyway.
}

bool ChangeDisplayMode(std::int32_t width, std::int32_t height, std::int64_t colors) {
    // The desktop is never switched: the game screen is scaled into it instead. "Switching"
    // succeeds when the desktop holds the size asked for.
    (void)colors;
    // Both dimensions must fit: a 1024 x 768 desktop passes for 800 x 600, while 1280 x 540 fails
    // on its height.
    const DesktopInfo d = QueryDesktop();
    return d.width >= width && d.height >= height;
}

void RestoreDisplayMode() {
    if (GDisplayChanged == 1) ChangeDisplayMode(GScreenWidth, GScreenHeight, GScreenColors);
}

void CheckAndSetScreenMode() {
    const DesktopInfo d = QueryDesktop();
    GScreenWidth = d.width;
    GScreenHeight = d.height;
    // The colour count is two to the power of the depth, so 8 bits give 256. Depths below 0 or
    // from 63 up give 0, because the shift would not fit a signed 64-bit value.
    GScreenColors =
        d.bitsPerPixel >= 0 && d.bitsPerPixel < 63 ? std::int64_t{1} << d.bitsPerPixel : 0;
    GDisplayChanged = 0;
    if (ChangeDisplayMode(kGameScreenWidth, kGameScreenHeight, GScreenColors)) return;
    ShowMessage(
        " AUTOMATIC CHANGE FAILED!\rYOU MUST MANUALLY CHANGE\r    SCREEN RESOLUTION TO\r  800x600 "
        "WITH 256 COLORS\r AND START PROGRAM AGAIN");
    // Terminating here is what CreateRoadWindows looks for after building the menu; the status
    // becomes the program's exit code.
    GExitStatus = 1;
    GameScreen::Instance()->Terminate();
}

TF0_KARA::TF0_KARA() : Form("F0_KARA") {
    SetColor(colors::kBlack);
    titles_ = std::make_unique<TitleLabels>(*this);
    lBLOAD = MakeScreenLabel(*this, nullptr, "LOADING...", 358, 514,
                             Font::Pixels("Courier New", 13, true, colors::kYellow));
    LBverzija = MakeScreenLabel(*this, nullptr, GVersion, 21, 7,
                                Font::Pixels("Arial", 15, true, colors::kRed));
    Label1 = MakeScreenLabel(*this, nullptr, "BEST PERFORMANCE WITH RESOLUTION 800x600  ", 263, 552,
                             Font::Pixels("Arial", 11, false, colors::kYellow));
    ProgressBar1 = std::make_unique<ProgressBar>(*this);
    ProgressBar1->SetBounds(248, 530, 281, 17);
    ProgressBar1->SetRange(1, 18);
    ProgressBar1->SetStep(1);
    ProgressBar1->SetPosition(1);
    ProgressBar1->Hide();
    Timer1.SetInterval(100);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Timer1.SetEnabled(true);
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnDesktopClose = [] { DesktopCloseEndsGame(); };
}

void TF0_KARA::FormActivate() {
    GFontScale = FontScaleFor(QueryDesktop().pixelsPerInch);
    LBverzija->SetCaption(GVersion);
    RefreshTaskbar();
    // Set as soon as the window is active, so that the menu does not open the loading screen again
    // on its next activation.
    GSplashShown = 1;
    ProgressBar1->SetRange(1, 18);
    ProgressBar1->SetStep(1);
}

void TF0_KARA::FormPaint() {
    LBverzija->SetCaption(GVersion);
    Canvas& c = GetCanvas();
    c.Fill({0, 0, Width(), Height()}, colors::kBlack);
    c.Draw(0, 0, LoadScreenPicture("\\BMP\\MENI\\SSintro.JPG"));
    c.Fill({8, 10, 20, 22}, colors::kYellow);
    TitleLabels::DrawTitle(c);
}

void TF0_KARA::Timer1Timer() {
    if (!IsActive() || !Enabled()) return;
    SetEnabled(false);
    // The first paint may still wait in the queue, which nothing serves until the load and its
    // pause are over: the picture goes up now.
    Repaint();
    lBLOAD->Show();
    ProgressBar1->Show();
    try {
        LoadGameBitmaps([this] {
            ProgressBar1->StepIt();
            PresentPendingDrawing();
        });
    } catch (const IoError& error) {
        // Without its pictures the game cannot run: say which one, then end.
        ShowErrorBox(error.what());
        GExitStatus = 1;
        GameScreen::Instance()->Terminate();
        return;
    }
    GBitmapsLoaded = 1;
    SetEnabled(false);
    PauseMs(2500);
    Close();
}
