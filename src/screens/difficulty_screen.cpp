// The difficulty screen: CADET, CAPTAIN or ADMIRAL, over a legend of ships and ranks per level.
#include "battle/services.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/screen_files.h"
#include "data/unit_types.h"
#include "screens/road.h"

namespace {

constexpr int kCell = 42;
const QColor kFrameColor(52, 55, 80);

}  // namespace

// Cuts eight pictures from one sheet. They lie 16 pixels apart but are 15 high, so the line
// between two is skipped: k = 2 copies y 32 to 46. The list is replaced first, so repeated calls
// do not pile up pictures.
void LoadRankInsigniaImages(ImageList& list) {
    list = ImageList(51, 15, false);
    const Bitmap sheet = LoadScreenPicture("\\BMP\\MR_CIN.BMP");
    for (int k = 0; k < 8; ++k) list.Add(sheet.image().copy(0, 16 * k, 51, 15));
}

// The meaning of p depends on k. Up to k = 3 it is a unit type and indexes GUnitTypes; above that
// it is a picture index in insignia, except that 10 draws an empty gray frame. Returns false, with
// nothing drawn, when LevelLegendItemBox gives no box.
bool DrawLevelLegendItem(Canvas& canvas, const ImageList& insignia, int k, int x, int y, int p) {
    Rect box;
    if (!LevelLegendItemBox(k, x, y, p, box)) return false;
    if (k <= 3) {
        const int row = GUnitTypes[p].SpriteRow;
        GPlayerUnitImages.Draw(canvas, box.left, box.top, row * 8 + 6);
        // Types 50 to 79 are two cells tall, and the lower half is in the next sprite row: row 5
        // gives picture 46 above and 54 below.
        if (p >= 50 && p <= 79)
            GPlayerUnitImages.Draw(canvas, box.left, box.top + kCell, (row + 1) * 8 + 6);
    } else if (p == 10) {
        canvas.pen = {colors::kGray, 3, PenMode::Copy};
        canvas.brush.style = BrushStyle::Clear;
        canvas.Rectangle(box);
    } else {
        insignia.Draw(canvas, box.left, box.top, p);
    }
    return true;
}

void DrawLevelLegend(Canvas& canvas, const ImageList& insignia) {
    canvas.pen = {kFrameColor, 1, PenMode::Copy};
    // The frames are filled before the items, which would otherwise be covered.
    for (int level = 1; level <= 3; ++level) canvas.Fill(LevelLegendFrame(level), kFrameColor);
    for (const auto& item : ReadLevelLegend(GBaseDir + "/BAZE/LEVEL.TXT"))
        DrawLevelLegendItem(canvas, insignia, item[0], item[1], item[2], item[3]);
}

TF130_TEKST::TF130_TEKST() : Form("F130_TEKST") {
    SetColor(colors::kBlack);
    const Font f = Font::Points("Arial", 10, true, colors::kRed);
    SBtCAD = MakeScreenButton(*this, "CADET", 37, 311, 217, 33, f, [this] { SBtCADClick(); });
    SBtCAP = MakeScreenButton(*this, "CAPTAIN", 291, 311, 217, 33, f, [this] { SBtCAPClick(); });
    SBtADM = MakeScreenButton(*this, "ADMIRAL", 545, 311, 217, 33, f, [this] { SBtADMClick(); });
    LbTEZINA = MakeScreenLabel(*this, nullptr, "SELECT DIFFICULTY LEVEL", 286, 450,
                               Font::Pixels("Arial", 16, true, colors::kYellow));
    Button1 = std::make_unique<Button>(*this);
    Button1->SetFont(Font::Pixels("Arial", 19, true, colors::kBlack));
    Button1->SetCaption("OK");
    Button1->SetBounds(328, 546, 145, 31);
    Button1->OnClick = [this] { Button1Click(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnDesktopClose = [] { DesktopCloseEndsGame(); };
}

// Changes only the button fonts; the callers set GDifficulty themselves and must pass the same
// number, 1 to 3.
void TF130_TEKST::MarkLevel(std::uint8_t level) {
    SpeedButton* buttons[3] = {SBtCAD.get(), SBtCAP.get(), SBtADM.get()};
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i + 1 == level;
        buttons[i]->SetFont(
            Font::Points("Arial", chosen ? 14 : 10, true, chosen ? colors::kYellow : colors::kRed));
    }
}

// Hides the controls until FormPaint has drawn the background, and sets level 2 on every
// activation, so an earlier choice does not survive coming back.
void TF130_TEKST::FormActivate() {
    SBtCAD->Hide();
    SBtCAP->Hide();
    SBtADM->Hide();
    LbTEZINA->Hide();
    GDifficulty = 2;
    MarkLevel(2);
}

void TF130_TEKST::FormPaint() {
    Canvas& c = GetCanvas();
    c.Fill({0, 0, Width(), Height()}, colors::kBlack);
    // Loaded on each paint because Button1Click empties the list.
    LoadRankInsigniaImages(insignia_);
    c.Draw(420, 280, LoadScreenPicture("\\BMP\\MENI\\SSlevel.JPG"));
    SBtCAD->Show();
    SBtCAP->Show();
    SBtADM->Show();
    LbTEZINA->Show();
    DrawLevelLegend(c, insignia_);
}

void TF130_TEKST::SBtCADClick() {
    PlaySoundEffect(seClick);
    GDifficulty = 1;
    MarkLevel(1);
}

void TF130_TEKST::SBtCAPClick() {
    PlaySoundEffect(seClick);
    GDifficulty = 2;
    MarkLevel(2);
}

void TF130_TEKST::SBtADMClick() {
    PlaySoundEffect(seClick);
    GDifficulty = 3;
    MarkLevel(3);
}

void TF130_TEKST::Button1Click() {
    PlaySoundEffect(seClick);
    insignia_.Clear();
    // Read before Close, so that the test at the end tells how this screen was shown. That test
    // runs only after F04_SIDE's modal showing has ended.
    const bool modal = IsModal();
    Close();
    ResetScenarioTable();
    F04_SIDE->ShowModal();
    // Shown without modality (a campaign), no menu handler waits for the road's return.
    if (!modal && F2_MENI != nullptr) F2_MENI->BackAtMenu();
}
