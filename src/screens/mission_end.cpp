/*
 * Shows how a mission ended and carries the player on from there. Run clears the flags of the last
 * showing and opens the screen modally; FormActivate fills the rank and score labels, and
 * FormPaint draws the pictures and sets the result text. OK goes straight to
 * FinishMissionEndScreen or, for a qualifying score, to the name entry, where Enter stores the
 * score and opens the hall of fame before a second OK button finishes. GResult steers nearly every
 * step, and leaving_ marks that the way out has begun.
 */
#include "screens/mission_end.h"

#include "battle/game_screens.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/message_kinds.h"
#include "data/score_rules.h"
#include "data/score_table.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "screens/fleet_report.h"
#include "screens/hall_of_fame.h"
#include "screens/in_mission_screens.h"
#include "screens/message_window.h"

TF85_KRAJ* F85_KRAJ = nullptr;

namespace {

// The blue is only a start for the rank and score labels, which FormActivate recolours by result.
std::unique_ptr<Label> CentredLabel(Form& form, int x, int y, int w, int h) {
    auto l = std::make_unique<Label>(form);
    l->SetAutoSize(false);
    l->SetBounds(x, y, w, h);
    l->SetAlignment(TAlignment::Centre);
    l->SetTransparent(true);
    l->SetFont(Font::Pixels("Arial", 19, true, colors::kBlue));
    return l;
}

// Defeat, an aborted mission and any other value all count as not won.
bool Won() {
    return GResult == rsMinorVictory || GResult == rsVictory || GResult == rsMajorVictory;
}

}  // namespace

TF85_KRAJ::TF85_KRAJ() : Form("F85_KRAJ") {
    SetColor(colors::kBlack);
    clickArea_ = std::make_unique<PaintBox>(*this);
    clickArea_->SetTransparent(true);
    clickArea_->SetBounds(0, 0, kGameScreenWidth, kGameScreenHeight);
    clickArea_->OnMouseDown = [this](TMouseButton, TShiftState, int, int) { FormClick(); };

    lbTEXT = CentredLabel(*this, 230, 39, 345, 27);
    lbRANK = CentredLabel(*this, 218, 73, 366, 24);
    lbmisSCORE = CentredLabel(*this, 237, 103, 329, 24);
    LBcamSCORE = CentredLabel(*this, 219, 126, 366, 24);

    SBtOK = std::make_unique<SpeedButton>(*this);
    SBtOK->SetBounds(723, -1, 66, 28);
    SBtOK->SetFont(Font::Pixels("MS Sans Serif", 16, true, colors::kRed));
    SBtOK->SetCaption("OK");
    SBtOK->OnClick = [this] { SBtOKClick(); };
    // The second OK button lies almost exactly over the first, and the two take turns: SBtOK shows
    // with the results, SBttOK2 after the name has been entered, and neither during the entry.
    SBttOK2 = std::make_unique<SpeedButton>(*this);
    SBttOK2->SetBounds(723, 1, 65, 25);
    SBttOK2->SetFont(Font::Pixels("Arial", 16, true, colors::kRed));
    SBttOK2->SetCaption("OK");
    SBttOK2->OnClick = [this] { SBttOK2Click(); };
    SBttOK2->Hide();

    SHenter = std::make_unique<Panel>(*this);
    SHenter->SetColor(colors::kNavy);
    SHenter->SetBounds(312, 314, 166, 25);
    SHenter->Hide();
    LBenter = std::make_unique<Label>(*this, SHenter.get());
    LBenter->SetFont(Font::Pixels("Arial", 13, true, colors::kYellow));
    LBenter->SetColor(colors::kNavy);
    LBenter->SetCaption("Enter your name:");
    // The label sits on the panel, so its place is given from the panel's corner: 24, 4 instead of
    // 336, 318.
    LBenter->SetPosition(336 - 312, 318 - 314);
    edIME = std::make_unique<EditBox>(*this);
    edIME->SetBounds(312, 343, 169, 26);
    edIME->SetFont(Font::Pixels("Courier New", 16, true, colors::kYellow));
    edIME->SetColor(colors::kNavy);
    edIME->SetText("Player 1");
    edIME->Hide();

    // The form gets the keys ahead of the focused edit box, so Enter reaches edIMEKeyPress while
    // the name is being typed.
    KeyPreview = true;
    OnKeyDown = [this](std::uint16_t& key, TShiftState) { edIMEKeyPress(key); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    // The desktop's close request ends the program, never this screen alone.
    OnClose = [this] {
        // FinishMissionEndScreen sets leaving_ before it calls Close, so its own closing does not
        // terminate the program.
        if (!leaving_)
            if (GameScreen* screen = GameScreen::Instance()) screen->Terminate();
    };
    F85_KRAJ = this;
}

TF85_KRAJ::~TF85_KRAJ() {
    // The pointer is cleared only if it still means this object; a screen created later keeps its
    // registration.
    if (F85_KRAJ == this) F85_KRAJ = nullptr;
}

void TF85_KRAJ::FormActivate() {
    // Once the way out has begun, an activation caused by a closing box must not set the labels up
    // again.
    if (leaving_) return;
    details_ = 1;
    // Back from a box during the name entry: the keyboard goes to the name again, its text kept
    // and the caret after it.
    if (edIME->Visible()) edIME->Focus(false);
    lbRANK->Hide();
    lbmisSCORE->Hide();
    LBcamSCORE->Hide();
    // For results of 4 and above the rank and score labels stay hidden, as just set.
    if (GResult >= 4) return;
    lbTEXT->Show();
    lbRANK->Show();
    const QColor colour = GResult == rsDefeat ? colors::kYellow : colors::kBlue;
    for (Label* l : {lbRANK.get(), lbmisSCORE.get(), LBcamSCORE.get()}) {
        Font f = l->GetFont();
        f.color = colour;
        l->SetFont(f);
    }
    // Outside a campaign the rank and score are those of the mission. In a campaign both scores
    // are shown, but a rank only once Finished is 1; until then its caption is emptied so that no
    // earlier rank remains.
    if (GGameMode != gmCampaign) {
        lbRANK->SetCaption("RANK: " + RankTitle(ComputeMissionRank()));
        LBcamSCORE->Hide();
        lbmisSCORE->SetCaption("SCORE: " + std::to_string(GBOD));
        lbmisSCORE->Show();
    } else {
        lbRANK->SetCaption("");
        if (GCampaign.Finished == 1)
            lbRANK->SetCaption("FINAL RANK: " + RankTitle(ComputeCampaignRank()));
        lbmisSCORE->SetCaption("MISSION SCORE: " + std::to_string(GBOD));
        LBcamSCORE->SetCaption("CURRENT CAMPAIGN SCORE: " + std::to_string(GCampaign.Score));
        lbmisSCORE->Show();
        LBcamSCORE->Show();
    }
}

void TF85_KRAJ::LoadResultMedalImages() {
    Bitmap sheet;
    sheet.LoadFromFile(GBaseDir + "\\BMP\\MR_MED.BMP");
    auto list = std::make_unique<ImageList>(70, 100, true);
    list->AddSheet(sheet, 1, 3);
    // The member is set last, so if loading throws, medals_ stays null and the next paint of a win
    // tries again.
    medals_ = std::move(list);
}

void TF85_KRAJ::FormPaint() {
    Canvas& c = GetCanvas();
    const char* background = Won()                 ? "\\BMP\\MENI\\victory.jpg"
                             : GResult == rsDefeat ? "\\BMP\\MENI\\GALAXY.JPG"
                                                   : "\\BMP\\MENI\\SKUP.JPG";
    c.DrawImage(0, 0, LoadJpeg(GBaseDir + background));
    // After the name entry details_ is 0 and only the background is painted.
    if (details_ != 1) return;
    DrawNationFlag(c, 369, 4, GPlayerNation);
    if (GResult != rsAborted) DrawLossesReport(c);
    switch (GResult) {
        case rsDefeat:
            lbTEXT->SetCaption("DEFEAT");
            break;
        case rsMinorVictory:
            lbTEXT->SetCaption("MINOR VICTORY");
            break;
        case rsVictory:
            lbTEXT->SetCaption("VICTORY");
            break;
        case rsMajorVictory:
            lbTEXT->SetCaption("MAJOR VICTORY");
            break;
        case rsAborted:
            lbTEXT->SetCaption("MISSION ABORTED");
            break;
        default:
            break;
    }
    if (Won()) {
        if (!medals_) LoadResultMedalImages();
        // The picture index runs against the result: a GResult of 3 draws picture 0, a GResult of
        // 1 picture 2.
        medals_->Draw(c, 362, 150, 3 - GResult);
    }
}

void TF85_KRAJ::SBtOKClick() {
    PlaySoundEffect(seClick);
    // Defeat and an aborted mission leave at once, without a look at the score table.
    if (GResult == rsDefeat || GResult == rsAborted) {
        FinishMissionEndScreen();
        return;
    }
    bool qualifies = false;
    try {
        // A position above 0 means the score has a place in the table. A campaign score is looked
        // up only when the campaign is finished; before that the table is not even read.
        if (GGameMode != gmCampaign)
            qualifies = FindScoreTablePosition(GBOD) > 0;
        else
            qualifies = GCampaign.Finished == 1 && FindScoreTablePosition(GCampaign.Score) > 0;
    } catch (const IoError& e) {
        // A table that cannot be read takes no entry; OK still leaves.
        ShowErrorBox(e.what());
        qualifies = false;
    }
    if (!qualifies) {
        FinishMissionEndScreen();
        return;
    }
    // With this button hidden, the name entry is completed by Enter in edIMEKeyPress.
    SBtOK->Hide();
    edIME->SetText("");
    edIME->Show();
    edIME->Focus();
    LBenter->Show();
    SHenter->Show();
}

void TF85_KRAJ::edIMEKeyPress(std::uint16_t key) {
    // Every key of the form arrives here, so Enter counts only while the edit box is visible.
    // Hiding the box below also keeps a second Enter from storing the score twice.
    if (key != VK_RETURN || !edIME->Visible()) return;
    const std::string name = edIME->Text();
    // The length is measured in QString units, not bytes, so an accented letter that takes two
    // bytes in UTF-8 counts as one. An empty name passes.
    if (QString::fromStdString(name).size() > 15) {
        ShowMessage("Maximum 15 characters");
        return;
    }
    for (Control* c : std::initializer_list<Control*>{edIME.get(), lbRANK.get(), LBcamSCORE.get(),
                                                      lbmisSCORE.get(), lbTEXT.get(), LBenter.get(),
                                                      SHenter.get()})
        c->Hide();
    SBttOK2->Show();
    // This must precede Repaint, or the flag, losses and medal would be painted again.
    details_ = 0;
    Repaint();
    try {
        InsertScoreEntry(GGameMode, name);
    } catch (const IoError& e) {
        // The table stays as it was; the hall of fame shows it so.
        ShowErrorBox(e.what());
    }
    // Set before the hall of fame opens, and also when the insertion failed.
    GScoreTable = GGameMode;
    if (F88_SKOR != nullptr) F88_SKOR->ShowModal();
}

void TF85_KRAJ::SBttOK2Click() {
    PlaySoundEffect(seClick);
    SBttOK2->Hide();
    FinishMissionEndScreen();
}

// A click on the picture works as OK only for an aborted mission; with any other result it does
// nothing.
void TF85_KRAJ::FormClick() {
    if (GResult != rsAborted) return;
    PlaySoundEffect(seClick);
    SBttOK2->Hide();
    FinishMissionEndScreen();
}

// The rank title; a title file that cannot be read gives none and shows its box once a showing,
// since the activation runs again when the box closes.
std::string TF85_KRAJ::RankTitle(std::uint8_t rank) {
    try {
        return GetRankName(rank);
    } catch (const IoError& e) {
        if (!rankErrorShown_) {
            rankErrorShown_ = true;
            ShowErrorBox(e.what());
        }
        // The caption then shows its prefix alone, such as "RANK: ".
        return {};
    }
}

int TF85_KRAJ::Run() {
    // The same object serves every showing. Left true from the last one, leaving_ would make
    // FormActivate return at once.
    leaving_ = false;
    rankErrorShown_ = false;
    return ShowModal();
}

void TF85_KRAJ::FinishMissionEndScreen() {
    // Boxes and the message shown from here bring no results back.
    leaving_ = true;
    // The list is loaded again at the next win, by the first paint that finds it null.
    medals_.reset();
    // The name entry hid the result text and the first OK button; both are put back for the next
    // showing.
    lbTEXT->Show();
    SBtOK->Show();
    // This call supplies the error text, whether a mission follows and its name; the steps below
    // act on that answer.
    const TMissionEndExit exit = LeaveMissionEndState();
    if (!exit.Error.empty()) ShowErrorBox(exit.Error);
    if (exit.NextMission) {
        // The message window's caption names the next mission; kind 55 shows it.
        if (F70_PORUKA != nullptr) F70_PORUKA->SetCaption(exit.NextMissionName);
        // The message is shown while the battle window is still open, because closing the message
        // repaints that window's map view.
        ShowMessageOfKind(mkNextMission);
    }
    Port().CloseBattleWindow();
    Close();
    // The briefing opens only after this screen has been closed, and only when a scenario code is
    // set.
    if (exit.NextMission && GScenarioCode > 0) Screens().ShowBriefing();
}
