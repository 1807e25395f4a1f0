/*
 * Collects a player's score entry in a form and turns it into a mail. SEND copies the controls
 * into a TSubmission through Contents, ScoreSubmissionValues combines that with the address from
 * the settings into named values, and SendMailViaMapi takes them over. The functions that build
 * the text need no form, but the attachment paths and the settings depend on GBaseDir, which has
 * to be set first.
 */
#include "screens/score_submission.h"

#include "data/game_state.h"
#include "platform/paths.h"
#include "platform/settings.h"

// Points to the form constructed last and is null when that one is gone.
TFSUBMIT* FSUBMIT = nullptr;

// The labels and their order are fixed, and empty fields keep their label. Name "Ann" without a
// mail address and with only the mission box ticked gives "NICK NAME:Ann EMAIL: Score
// included:MISSION  c1:", followed by the comments.
std::string ScoreSubmissionBody(const TSubmission& s) {
    std::string body = "NICK NAME:" + s.Name + " EMAIL:" + s.Mail + " Score included:";
    if (s.Mission) body += "MISSION ";
    if (s.DeathMatch) body += "DEATH-M ";
    if (s.Campaign) body += "CAMPAIGN ";
    body += " c1:" + s.Comment[0] + " c2:" + s.Comment[1] + " c3:" + s.Comment[2];
    return body;
}

// The ticked boxes change only the wording of the body; the three table files are attached
// whichever are ticked.
TMailValues ScoreSubmissionValues(const TSubmission& s, const std::string& address) {
    return {{"to", address},
            {"subject", "CY TX9 Score Submission"},
            {"body", ScoreSubmissionBody(s)},
            {"attachment0", ResolveGamePath(GBaseDir + "\\BAZE\\SK1.OBJ").string()},
            {"attachment1", ResolveGamePath(GBaseDir + "\\BAZE\\SK2.OBJ").string()},
            {"attachment2", ResolveGamePath(GBaseDir + "\\BAZE\\SK3.OBJ").string()}};
}

// Nothing is cached here, so the settings are asked again at each SEND.
std::string ReadScoreAddress() {
    // No built-in recipient: only an address the folder's settings give.
    return ReadGameSettings(GBaseDir, TGameSettings{}).ScoreAddress;
}

TFSUBMIT::TFSUBMIT() : Form("FSUBMIT") {
    SetColor(colors::kBlack);
    // Every text twice: a blue copy one pixel right and two down, behind the yellow one.
    struct Text {
        int x, y, px;
        const char* caption;
    };
    const Text texts[] = {
        {8, 33, 13, "Enter your nick-name"},
        {237, 53, 12, "This name will appear on CY web score page"},
        {9, 80, 13, "Enter your contact e-mail (optional)"},
        {238, 102, 12, "If you want to contact with other players"},
        {9, 126, 13, "Submit:"},
        {240, 190, 12, "Choose the score table you want to send"},
        {11, 266, 13, "Add comment:"},
        {240, 264, 12, "Comment regarding the score or the game"},
        {11, 442, 13, "CY team will check your score and"},
        {37, 458, 13, "publish your results a.s.a.p."},
    };
    // The blue pass comes first so that the yellow labels are created after their shadows. The
    // text at 8, 33 gets its blue copy at 9, 35.
    for (const QColor& colour : {colors::kBlue, colors::kYellow}) {
        const int d = colour == colors::kBlue ? 1 : 0;
        for (const Text& t : texts) {
            auto l = std::make_unique<Label>(*this);
            l->SetFont(Font::Pixels("Arial", t.px, true, colour));
            l->SetTransparent(true);
            l->SetCaption(t.caption);
            l->SetPosition(t.x + d, t.y + 2 * d);
            labels.push_back(std::move(l));
        }
    }
    const auto red = [this](int x, int y, int px, const char* caption) {
        auto l = std::make_unique<Label>(*this);
        l->SetFont(Font::Pixels("Arial", px, true, colors::kRed));
        l->SetTransparent(true);
        l->SetCaption(caption);
        l->SetPosition(x, y);
        labels.push_back(std::move(l));
    };
    red(555, 5, 19, "SCORE SUBMISSION");
    red(631, 24, 13, "to the");
    red(494, 38, 19, "CALDERYN OFFICIAL SITE");
    auto tip = std::make_unique<Label>(*this);
    tip->SetFont(Font::Pixels("Arial", 11, true, colors::kNavy));
    tip->SetColor(colors::kYellow);
    // A fixed size lets the yellow bar span 785 pixels whatever the length of its text.
    tip->SetAutoSize(false);
    tip->SetBounds(8, 564, 785, 14);
    tip->SetCaption(
        " Problems with sending mail? It is sent by your desktop's default e-mail program: check "
        "that one is set ");
    labels.push_back(std::move(tip));

    const auto edit = [this](int x, int y, int w, int h) {
        auto e = std::make_unique<EditBox>(*this);
        e->SetBounds(x, y, w, h);
        e->SetFont(Font::Pixels("Arial", 13, true, colors::kBlack));
        return e;
    };
    edNAME = edit(8, 49, 225, 24);
    edMAIL = edit(8, 97, 225, 24);
    ED1 = edit(8, 284, 227, 24);
    ED2 = edit(8, 309, 226, 24);
    ED3 = edit(8, 333, 226, 24);
    const auto box = [this](int y, int h, const char* caption) {
        auto b = std::make_unique<CheckBox>(*this);
        b->SetBounds(8, y, 225, h);
        b->SetFont(Font::Pixels("Arial", 13, true, colors::kBlack));
        b->SetColor(colors::kSilver);
        b->SetCaption(caption);
        // Boxes start ticked, matching the defaults of TSubmission and the state ClearSubmitForm
        // restores.
        b->SetChecked(true);
        return b;
    };
    CB1 = box(144, 33, "MISSION SCORE TABLE");
    CB2 = box(177, 41, "DEATH-MATCH SCORE TABLE");
    CB3 = box(218, 33, "CAMPAIGN SCORE TABLE");
    const auto button = [this](int x, int y, int w, int h, const char* caption) {
        auto b = std::make_unique<Button>(*this);
        b->SetBounds(x, y, w, h);
        b->SetFont(Font::Pixels("Arial", 13, true, colors::kBlack));
        b->SetCaption(caption);
        return b;
    };
    btSEND = button(8, 400, 225, 41, "SEND (VIA E-MAIL)");
    btSEND->OnClick = [this] { btSENDClick(); };
    btCANCEL = button(608, 515, 73, 41, "CLEAR");
    btCANCEL->OnClick = [this] { btCANCELClick(); };
    btBACK = button(696, 515, 73, 41, "BACK");
    btBACK->OnClick = [this] { btBACKClick(); };

    OnPaint = [this] { FormPaint(); };
    // The keyboard starts in the nick name at every showing; back from a box it stays where it
    // was.
    OnShow = [this] { edNAME->Focus(); };
    FSUBMIT = this;
}

// The test matters when a second form has been built since: FSUBMIT then points to that one and
// must stay.
TFSUBMIT::~TFSUBMIT() {
    if (FSUBMIT == this) FSUBMIT = nullptr;
}

// The picture is loaded from disk at each paint and not kept between paints.
void TFSUBMIT::FormPaint() {
    Bitmap picture;
    picture.LoadFromFile(GBaseDir + "\\BMP\\MENI\\Ssmeni.BMP");
    GetCanvas().Draw(2, 2, picture);
}

// Copies the texts exactly as typed, so the result no longer depends on the controls.
TSubmission TFSUBMIT::Contents() const {
    TSubmission s;
    s.Name = edNAME->Text();
    s.Mail = edMAIL->Text();
    s.Mission = CB1->Checked();
    s.DeathMatch = CB2->Checked();
    s.Campaign = CB3->Checked();
    s.Comment[0] = ED1->Text();
    s.Comment[1] = ED2->Text();
    s.Comment[2] = ED3->Text();
    return s;
}

void TFSUBMIT::btSENDClick() {
    SendMailViaMapi(ScoreSubmissionValues(Contents(), ReadScoreAddress()));
}

// Despite its name this belongs to the button captioned CLEAR; the form stays open.
void TFSUBMIT::btCANCELClick() {
    ClearSubmitForm();
}

// Returns the form to its state after construction: empty texts and ticked boxes.
void TFSUBMIT::ClearSubmitForm() {
    for (EditBox* e : {edNAME.get(), edMAIL.get(), ED1.get(), ED2.get(), ED3.get()}) e->SetText("");
    for (CheckBox* b : {CB1.get(), CB2.get(), CB3.get()}) b->SetChecked(true);
}

// Closes without clearing, so typed texts stay in the controls while the form object lives.
void TFSUBMIT::btBACKClick() {
    Close();
}
