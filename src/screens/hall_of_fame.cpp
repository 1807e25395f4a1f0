/*
 * Shows the score table selected by GScoreTable and lets the player switch tables, clear one or
 * open the submission form. The buttons change the state and ask for a repaint; FormPaint then
 * reads the rows again and draws the whole window, so no handler draws by itself. The background
 * picked at random and the rank titles are kept for one showing and dropped on close. The medal
 * pictures are loaded on activation, before the rows need them.
 */
#include "screens/hall_of_fame.h"

#include "battle/services.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/score_table.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "platform/random.h"
#include "screens/score_submission.h"

TF88_SKOR* F88_SKOR = nullptr;

namespace {

std::unique_ptr<Button> MakeButton(Form& form, int x, int y, int w, int h, const char* caption,
                                   int px, const QColor& colour) {
    auto b = std::make_unique<Button>(form);
    b->SetBounds(x, y, w, h);
    b->SetFont(Font::Pixels("Arial", px, true, colour));
    b->SetCaption(caption);
    return b;
}

// Indexed by nation minus 1, or by Random(4) when no nation is set, so the number of entries must
// agree with both places in FormPaint.
const char* const kBackgrounds[4] = {"\\BMP\\MENI\\VICTORY.JPG", "\\BMP\\MENI\\SSMOON.JPG",
                                     "\\BMP\\MENI\\SKUP.JPG", "\\BMP\\MENI\\SSMEN1.JPG"};

}  // namespace

std::string ScoreTableTitle(std::uint8_t table) {
    switch (table) {
        case 1:
            return "DEATH MATCH";
        case 2:
            return "MISSION";
        case 3:
            return "CAMPAIGN";
        default:
            return {};
    }
}

// Any table other than 1 or 2 is called Campaign here, while ScoreTableTitle gives an empty title
// for unknown numbers.
std::string ScoreTableConfirmation(std::uint8_t table) {
    const char* name = table == 1 ? "Death Match" : table == 2 ? "Mission" : "Campaign";
    return std::string("Are you sure you want to delete ") + name + " Score Table?";
}

TF88_SKOR::TF88_SKOR() : Form("F88_SKOR") {
    SetColor(colors::kBlack);
    Label1 = std::make_unique<Label>(*this);
    Label1->SetFont(Font::Pixels("Arial", 19, true, colors::kRed));
    Label1->SetTransparent(true);
    Label1->SetCaption("HALL OF FAME");
    Label1->SetPosition(293, 6);
    lbIME = std::make_unique<Label>(*this);
    lbIME->SetFont(Font::Pixels("Arial", 19, true, colors::kRed));
    lbIME->SetTransparent(true);
    lbIME->SetPosition(293, 31);

    btOK = MakeButton(*this, 696, 7, 97, 18, "OK", 13, colors::kRed);
    btOK->OnClick = [this] { btOKClick(); };
    btCLEAN = MakeButton(*this, 152, 8, 121, 17, "CLEAR TABLE", 12, colors::kBlack);
    btCLEAN->OnClick = [this] { btCLEANClick(); };
    btDM = MakeButton(*this, 478, 32, 96, 20, "DEATH MATCH", 12, colors::kNavy);
    btDM->SetHint("DEATH-MATCH SCORE TABLE");
    btDM->OnClick = [this] { btDMClick(); };
    ctMIS = MakeButton(*this, 589, 32, 97, 20, "MISSION", 12, colors::kNavy);
    ctMIS->SetHint("MISSION SCORE TABLE");
    ctMIS->OnClick = [this] { ctMISClick(); };
    btCAM = MakeButton(*this, 697, 32, 96, 20, "CAMPAIGN", 12, colors::kNavy);
    btCAM->SetHint("CAMPAIGN SCORE TABLE");
    btCAM->OnClick = [this] { btCAMClick(); };
    btSUBMIT =
        MakeButton(*this, 477, 6, 209, 20, "SUBMIT YOUR SCORE TO THE WEB", 12, colors::kBlack);
    btSUBMIT->OnClick = [this] { btSUBMITClick(); };

    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClose = [this] {
        // The next showing draws its background and reads its titles anew.
        randomChosen_ = false;
        titlesRead_ = false;
    };
    F88_SKOR = this;
}

TF88_SKOR::~TF88_SKOR() {
    // Leaves the global alone if another form has taken it over.
    if (F88_SKOR == this) F88_SKOR = nullptr;
}

// The old list is dropped first and the new one stored only when complete. If loading throws,
// medals_ stays null, which DrawScoreTable checks for.
void TF88_SKOR::LoadScoreMedalImages() {
    medals_.reset();
    Bitmap sheet;
    sheet.LoadFromFile(GBaseDir + "\\BMP\\MR_MED.BMP");
    auto list = std::make_unique<ImageList>(70, 100, true);
    list->AddSheet(sheet, 1, 3);
    medals_ = std::move(list);
}

void TF88_SKOR::FormActivate() {
    btCLEAN->Show();
    LoadScoreMedalImages();
}

void TF88_SKOR::FormPaint() {
    Canvas& c = GetCanvas();
    c.Fill({0, 0, Width(), Height()}, colors::kBlack);
    // -1 means no picture: nations above 4 keep the plain black fill.
    int background = -1;
    if (GPlayerNation >= 1 && GPlayerNation <= 4) {
        background = GPlayerNation - 1;
    } else if (GPlayerNation == 0) {
        // Picked once per showing; otherwise each repaint, such as after a change of table, could
        // switch the picture.
        if (!randomChosen_) {
            Randomize();
            randomBackground_ = static_cast<int>(Random(4));
            randomChosen_ = true;
        }
        background = randomBackground_;
    }
    if (background >= 0) c.DrawImage(0, 0, LoadJpeg(GBaseDir + kBackgrounds[background]));
    Bitmap emblem;
    emblem.LoadFromFile(GBaseDir + "\\BMP\\MENI\\SSZNAK.BMP");
    emblem.SetTransparent(true);
    c.StretchDraw({10, 5, 10 + emblem.Width() / 2, 5 + emblem.Height() / 2}, emblem);
    lbIME->SetCaption(ScoreTableTitle(GScoreTable));
    DrawScoreTable(GScoreTable);
}

// The rows are loaded on each call, which is how a cleared or newly chosen table becomes visible.
// The titles are read only once per showing.
void TF88_SKOR::DrawScoreTable(std::uint8_t table) {
    LoadScoreTable(table);
    if (!titlesRead_) {
        // Set before the reading, so a failure shows its error box once and not again on each
        // repaint. Titles read before the failure are kept and the rest stay empty.
        titlesRead_ = true;
        for (int r = 1; r <= 28; ++r) titles_[r].clear();
        try {
            for (int r = 1; r <= 28; ++r) titles_[r] = GetRankName(static_cast<std::uint8_t>(r));
        } catch (const IoError& e) {
            ShowErrorBox(e.what());
        }
    }
    Canvas& c = GetCanvas();
    // The stripes are 17 high and 34 apart. Stripe 0 carries the headings and stripe r carries row
    // r: row 1 has its text at y 102, inside 100 to 117.
    for (int b = 0; b <= 15; ++b)
        c.SolidRectangle({2, 66 + 34 * b, 798, 83 + 34 * b}, colors::kSilver, colors::kSilver);
    c.brush.style = BrushStyle::Clear;
    c.font = Font::Points("Arial", ScaledPoints(9), true, colors::kRed);
    c.TextOut(22, 66, "NAME");
    c.TextOut(150, 66, "MISSION");
    c.TextOut(283, 66, "MEDAILS");
    c.TextOut(625, 66, "SCORE");
    c.TextOut(683, 66, "RANK");
    for (int r = 1; r <= ScoreRowCount; ++r) {
        const int y = 68 + 34 * r;
        c.brush.style = BrushStyle::Clear;
        c.font = Font::Points("Times New Roman", ScaledPoints(10), false, colors::kRed);
        c.TextOut(3, y, std::to_string(r));
        const TScoreRec& row = GScoreRows[r];
        // GameMode 0 marks an empty row, which shows only its number.
        if (row.GameMode == 0) continue;
        c.font = Font::Points("Times New Roman", ScaledPoints(10), false, colors::kNavy);
        c.TextOut(17, y, row.PlayerName);
        c.TextOut(150, y, row.ScenarioName);
        c.font.bold = true;
        c.font.color = colors::kRed;
        c.TextOut(635, y, std::to_string(row.Score));
        // A rank index above 28 gives a blank title instead of reading past the entries filled
        // above.
        const std::string title = row.RankIndex <= 28 ? titles_[row.RankIndex] : std::string();
        // Titles longer than 15 characters get a smaller font because the column starts at x 680,
        // near the right edge.
        c.font = Font::Points("Times New Roman", ScaledPoints(title.size() > 15 ? 9 : 10), true,
                              colors::kBlack);
        c.TextOut(680, y, title);
        if (row.Nation >= 1 && row.Nation <= 12)
            GSmallFlagImages.Draw(c, 120, 34 * r + 70, row.Nation - 1);
        // Medals stop where SCORE begins.
        int m = 0;
        // The order matches the picture indexes in medals_, and m runs on across the three kinds.
        // With counts 10, 3 and 5 the row shows 10, 3 and 1, as the limit is 14. The last medal
        // ends at x 282 + 24 * 14 = 618, just before the heading at 625.
        const int counts[3] = {row.MajorVictories, row.Victories, row.MinorVictories};
        for (int kind = 0; kind < 3; ++kind) {
            for (int i = 0; i < counts[kind] && m < 14; ++i) {
                ++m;
                // Each medal is composed on white at full size, then shrunk from 70 by 100 to 22
                // by 31. Without a loaded list a white tile remains.
                Bitmap medal(70, 100);
                medal.canvas().Fill({0, 0, 70, 100}, colors::kWhite);
                if (medals_) medals_->Draw(medal.canvas(), 0, 0, kind);
                c.StretchDraw({260 + 24 * m, 34 * r + 61, 282 + 24 * m, 34 * r + 92}, medal);
            }
        }
    }
}

void TF88_SKOR::btOKClick() {
    PlaySoundEffect(seClick);
    Close();
}

// Repaints after a failure as well, so the window shows what the table holds at that point.
void TF88_SKOR::ClearScoreTable() {
    try {
        ClearScoreTableFile();
    } catch (const IoError& e) {
        ShowErrorBox(e.what());
    }
    Repaint();
}

void TF88_SKOR::btCLEANClick() {
    if (AskYesNo(ScoreTableConfirmation(GScoreTable))) ClearScoreTable();
}

void TF88_SKOR::ChooseTable(std::uint8_t table) {
    PlaySoundEffect(seClick);
    lbIME->SetCaption(ScoreTableTitle(table));
    // Must be set before Repaint, because FormPaint takes the table number from here.
    GScoreTable = table;
    Repaint();
}

void TF88_SKOR::btDMClick() {
    ChooseTable(1);
}
void TF88_SKOR::ctMISClick() {
    ChooseTable(2);
}
void TF88_SKOR::btCAMClick() {
    ChooseTable(3);
}

void TF88_SKOR::btSUBMITClick() {
    // Does nothing while no submission form exists.
    if (FSUBMIT != nullptr) FSUBMIT->ShowModal();
}
