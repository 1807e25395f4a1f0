/*
 * Draws the headquarters window and answers its command buttons. Each paint puts down the
 * background picture, flag and sign first, then DrawHQRosterSpace adds the objective line and one
 * row for each unit that HQRosterLayout returns. The unit data is read afresh from the global
 * tables on each paint, so a change shows only after a repaint. The buttons either open another
 * window over this one or leave it through CloseByUs, which keeps the form's OnClose from taking
 * the game's own close for a desktop close request.
 */
#include "screens/headquarters.h"

#include <algorithm>

#include "battle/engine_signals.h"
#include "battle/mission_checks.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "battle/view_state.h"
#include "battle/window/battle_window_access.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/scenario.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "screens/after_mission_screens.h"
#include "screens/in_mission_screens.h"
#include "screens/road.h"
#include "screens/technology_centre.h"
#include "screens/unit_card.h"
#include "screens/unit_purchase.h"

std::uint8_t GFleetReportMode = 0;

namespace {

// Two columns of 21 rows: the roster never lists a slot above 42.
constexpr int kRosterLastSlot = 42;

// The 42 x 42 picture on black, halved into (x, y)-(x + 21, y + 21).
void DrawHalfUnitPicture(Canvas& c, int x, int y, int index) {
    // The picture is drawn at full size on a scratch bitmap, because CopyRect does the shrinking
    // from 42 x 42 to 21 x 21. The black fill comes first, so whatever the picture leaves
    // unpainted is black.
    Bitmap cell(42, 42);
    cell.canvas().Fill({0, 0, 42, 42}, colors::kBlack);
    GPlayerUnitImages.Draw(cell.canvas(), 0, 0, index);
    c.CopyRect({x, y, x + 21, y + 21}, cell, {0, 0, 42, 42});
}

// Each square is 3 x 3 pixels with a gap of one: start 182 and count 3 give left edges 182, 186
// and 190. A count of zero draws nothing.
void Squares(Canvas& c, int start, int y, int count, const QColor& colour) {
    for (int b = 1; b <= count; ++b) {
        const int left = start + 4 * (b - 1);
        c.Fill({left, y + 6, left + 3, y + 9}, colour);
    }
}

}  // namespace

// Rows come out in slot order, and DrawHQRosterSpace relies on that. With slots 1, 3 and 25 alive
// the result is (1, 10, 72), (3, 10, 97) and (25, 340, 72).
std::vector<THQRosterRow> HQRosterLayout() {
    std::vector<THQRosterRow> rows;
    int x0 = 10;
    int k = 0;
    bool second = false;
    const int last = std::min(LastPlayerSlot(), kRosterLastSlot);
    for (int i = 1; i <= last; ++i) {
        // Dead units are skipped before k grows, so they leave no gap in the column.
        if (OBJ[PlayerId(i)].Alive == 0) continue;
        // The slot number starts the second column, not the number of rows so far. That bounds k
        // at 20, and the lowest row at 72 + 25 * 20 = 572.
        if (!second && i >= 22) {
            second = true;
            x0 = 340;
            k = 0;
        }
        rows.push_back({i, x0, 72 + 25 * k});
        ++k;
    }
    return rows;
}

// Only objective 1 is looked at. For otDestroyAll the living enemies are counted anew on each
// call, so the number follows the battle without a stored counter.
std::string HQObjectiveLine() {
    const TObjectiveRec& o = GObjectives[1];
    if (o.Kind == otEscortUnits)
        return "MISSION OBJECTIVE: Safely escorted ships: " + std::to_string(o.EscortedCount);
    if (o.Kind == otDestroyAll) {
        int alive = 0;
        for (const std::uint16_t id : ComputerUnitIds())
            if (OBJ[id].Alive != 0) ++alive;
        return "TOTAL ACTIVE ENEMY UNITS: " + std::to_string(alive);
    }
    return "";
}

void DrawHQRosterSpace() {
    if (F95_HQ == nullptr) return;
    Canvas& c = F95_HQ->GetCanvas();
    // Text is written with a clear brush, so the letters leave the background picture visible
    // around them.
    c.brush.style = BrushStyle::Clear;
    const std::string objective = HQObjectiveLine();
    if (!objective.empty()) {
        const bool destroyAll = GObjectives[1].Kind == otDestroyAll;
        c.font =
            Font::Points("Arial", ScaledPoints(destroyAll ? 11 : 10), destroyAll, colors::kYellow);
        c.TextOut(180, 26, objective);
        // The same text again, one pixel up and left: the blue copy must come second to lie over
        // the yellow one.
        c.font.color = colors::kBlue;
        c.TextOut(179, 25, objective);
    }
    // The four x positions are passed one by one because the second column's heads are no fixed
    // shift of the first's: Fire and Armor move by 330, Speed by 338 and Energy by 340.
    auto heads = [&](int fire, int armor, int speed, int energy) {
        c.font = Font::Points("Arial", ScaledPoints(9), true, colors::kRed);
        c.TextOut(fire, 56, "Fire");
        c.font.color = colors::kBlue;
        c.TextOut(armor, 56, "Armor");
        c.font.color = colors::kAqua;
        c.TextOut(speed, 56, "Speed");
        c.font.color = colors::kLime;
        c.TextOut(energy, 56, "Energy");
    };
    heads(179, 214, 254, 295);
    const std::vector<THQRosterRow> rows = HQRosterLayout();
    // Slots ascend, so the last row alone tells whether the second column is in use. An empty
    // roster has no last row and must be tested first.
    const bool twoColumns = !rows.empty() && rows.back().X0 == 340;
    if (twoColumns) {
        heads(509, 544, 592, 635);
        c.pen = {colors::kRed, 1, PenMode::Copy};
        c.MoveTo(328, 71);
        c.LineTo(328, 595);
    }
    for (const THQRosterRow& row : rows) {
        const TUnitRec& u = OBJ[PlayerId(row.Slot)];
        const TUnitTypeRec& t = GUnitTypes[u.TIP];
        const int x0 = row.X0;
        const int y = row.Y;
        // Font and brush are set again for each row, since the row before ended with lime text and
        // a clear brush. The solid yellow brush gives the type code its box.
        c.font = Font::Points("Arial", ScaledPoints(9), true, colors::kBlack);
        c.brush = {colors::kYellow, BrushStyle::Solid};
        c.TextOut(x0, y, t.Code);
        c.brush.style = BrushStyle::Clear;
        c.font.color = colors::kBlue;
        c.TextOut(x0 + 21, y + 1, u.IME);
        c.font.color = colors::kAqua;
        c.TextOut(x0 + 20, y, u.IME);
        // A picture index is sprite row * 8 + column. These type ranges ask GetSharedSpriteColumn
        // for the column and the others use column 0: row 3 with column 2 gives 26, without it 24.
        const bool shared = (u.TIP >= 35 && u.TIP <= 39) || (u.TIP >= 100 && u.TIP <= 109);
        DrawHalfUnitPicture(c, x0 + 141, y - 2,
                            t.SpriteRow * 8 + (shared ? GetSharedSpriteColumn(u.TIP) : 0));
        // These types have a second picture at the start of the next sprite row, for row 3 index
        // 32. Drawn 21 pixels further left, it touches the first one exactly.
        if (u.TIP >= 50 && u.TIP <= 79)
            DrawHalfUnitPicture(c, x0 + 120, y - 2, (t.SpriteRow + 1) * 8);
        // Eight fire squares fit before the armor squares begin at x0 + 205; a ninth would start
        // at x0 + 204 and be partly covered.
        Squares(c, x0 + 172, y, u.PALJBA, colors::kRed);
        Squares(c, x0 + 205, y, u.oklop, colors::kBlue);
        Squares(c, x0 + 258, y, u.SPEED, colors::kAqua);
        c.font = Font::Points("Arial", ScaledPoints(9), true, colors::kLime);
        c.brush.style = BrushStyle::Clear;
        c.TextOut(x0 + 298, y, std::to_string(u.ENERGY));
    }
}

// ---------------------------------------------------------------------------------------------
// The window

TF95_HQ::TF95_HQ() : Form("F95_HQ") {
    SetColor(colors::kBlack);
    Label1 = std::make_unique<Label>(*this);
    Label1->SetTransparent(true);
    Label1->SetFont(Font::Pixels("Arial", 40, true, colors::kBlue));
    Label1->SetPosition(77, 7);
    Label1->SetCaption("HQ");
    lbHQ = std::make_unique<Label>(*this);
    lbHQ->SetTransparent(true);
    lbHQ->SetFont(Font::Pixels("Arial", 40, true, colors::kYellow));
    lbHQ->SetPosition(75, 4);
    lbHQ->SetCaption("HQ");
    IMzastava = std::make_unique<Image>(*this);
    IMzastava->SetBounds(13, 11, 50, 35);
    // The picture needs its size before FormPaint can fill and draw the flag on its canvas.
    IMzastava->Picture().SetSize(50, 35);
    LBIMEZEMLJE = std::make_unique<Label>(*this);
    LBIMEZEMLJE->SetTransparent(true);
    LBIMEZEMLJE->SetFont(Font::Pixels("Arial", 15, true, colors::kYellow));
    LBIMEZEMLJE->SetPosition(144, 11);
    Shape1 = std::make_unique<Shape>(*this);
    Shape1->SetBounds(1, 49, 568, 1);
    Shape1->SetPen({colors::kGray, 1, PenMode::Copy});
    Shape2 = std::make_unique<Shape>(*this);
    Shape2->SetBounds(0, 69, 801, 1);
    Shape2->SetPen({colors::kRed, 1, PenMode::Copy});
    Shape2->SetBrush({colors::kRed, BrushStyle::Solid});

    // Builds one menu button, with position, width and font in common. The handler is a member
    // function called on this form, which owns the button, so the captured pointer lives long
    // enough.
    auto button = [this](int y, const char* caption, const QColor& colour, const char* hint,
                         void (TF95_HQ::*handler)()) {
        auto b = std::make_unique<SpeedButton>(*this);
        b->SetFlat(true);
        b->SetFont(Font::Pixels("Arial", 13, true, colour));
        b->SetBounds(636, y, 150, 33);
        b->SetCaption(caption);
        if (hint != nullptr) b->SetHint(hint);
        b->OnClick = [this, handler] { (this->*handler)(); };
        return b;
    };
    btBUY =
        button(220, "UNIT PRODUCTION", colors::kYellow, "Purchase new units", &TF95_HQ::btBUYClick);
    btBUY->SetFont(Font::Pixels("Arial", 15, true, colors::kYellow));
    btBUY->SetUnderline(true);
    sbtTECH = button(257, "TECHNOLOGY CENTER", colors::kYellow, nullptr, &TF95_HQ::sbtTECHClick);
    // At 13 pixels the caption is wider than its button.
    sbtTECH->SetFont(Font::Pixels("Arial", 12, true, colors::kYellow));
    BTobj = button(294, "OBJECTIVE", colors::kNavy,
                   "Mission objective, victory conditions, quick help", &TF95_HQ::BTobjClick);
    btORDER = button(331, "ORDER OF BATTLE", colors::kNavy, nullptr, &TF95_HQ::btORDERClick);
    btLOSSES = button(367, "DESTROYED UNITS", colors::kNavy,
                      "List of friendly/enemy destroyed units", &TF95_HQ::btLOSSESClick);
    sbtTUTOR = button(403, "TUTORIAL", colors::kNavy, nullptr, &TF95_HQ::sbtTUTORClick);
    btHELP = button(439, "HELP", colors::kNavy, nullptr, &TF95_HQ::btHELPClick);
    btEND = button(476, "EXIT TO MENU", colors::kNavy, "QUIT THE GAME AND BACK TO MENU",
                   &TF95_HQ::btENDClick);
    btWIN = button(512, "EXIT TO WINDOWS", colors::kRed, nullptr, &TF95_HQ::btWINClick);
    btRETURN = button(549, "RETURN TO GAME", colors::kYellow, nullptr, &TF95_HQ::btRETURNClick);

    OnPaint = [this] { FormPaint(); };
    OnClose = [this] {
        // The desktop's close request: what the battle window does with it.
        if (!closingByUs_) BattleWindow().DesktopClose();
    };
}

TF95_HQ::~TF95_HQ() = default;

// The flag is up only while Close() runs, so OnClose can tell this close from the desktop's. It
// must drop again afterwards because the same form object is shown anew on the next visit.
void TF95_HQ::CloseByUs() {
    closingByUs_ = true;
    Close();
    closingByUs_ = false;
}

void TF95_HQ::FormPaint() {
    SetColor(colors::kBlack);
    Canvas& c = GetCanvas();
    Bitmap hq;
    hq.LoadFromFile(GBaseDir + "\\BMP\\MENI\\HQ.BMP");
    c.Draw(475, 0, hq);
    Canvas& flag = IMzastava->GetCanvas();
    flag.Fill({0, 0, 50, 35}, colors::kBlack);
    DrawNationFlag(flag, 0, 0, GPlayerNation);
    Bitmap sign;
    sign.LoadFromFile(GBaseDir + "\\BMP\\MENI\\SSZNAK.BMP");
    sign.SetTransparent(true);
    // The sign is drawn at half size: a 200 x 100 picture would fill (685, 3)-(785, 53).
    c.StretchDraw({685, 3, 685 + sign.Width() / 2, 3 + sign.Height() / 2}, sign);
    // The roster has to follow the background picture, which starts at x 475 and would otherwise
    // cover the right part of the second column.
    DrawHQRosterSpace();
    std::string name;
    GetNationName(GPlayerNation, name);
    LBIMEZEMLJE->SetCaption(name);
}

void TF95_HQ::btBUYClick() {
    PlaySoundEffect(seClick);
    // The battle window stays hidden after the purchase; btRETURNClick is what shows it again.
    BattleWindow().Hide();
    if (F6_KUPI != nullptr) F6_KUPI->ShowModal();
    Repaint();
}

void TF95_HQ::sbtTECHClick() {
    PlaySoundEffect(seClick);
    if (F_TECH != nullptr) F_TECH->ShowModal();
    Repaint();
}

void TF95_HQ::BTobjClick() {
    PlaySoundEffect(seClick);
    if (F08_UVOD != nullptr) F08_UVOD->Show();
}

void TF95_HQ::btORDERClick() {
    PlaySoundEffect(seClick);
    // The page is stored in the global as well as passed on, so the last choice stays readable
    // after the click.
    GFleetReportMode = frOrderOfBattle;
    ShowFleetReport(GFleetReportMode);
}

void TF95_HQ::btLOSSESClick() {
    PlaySoundEffect(seClick);
    GFleetReportMode = frLosses;
    ShowFleetReport(GFleetReportMode);
}

void TF95_HQ::sbtTUTORClick() {
    PlaySoundEffect(seClick);
    ShowTutorial();
}

void TF95_HQ::btHELPClick() {
    PlaySoundEffect(seClick);
    const std::string page = GBaseDir + "\\help\\help.htm";
    // A missing page raises the file error here, before the shell is asked to open anything.
    if (!GameFileExists(page)) RaiseFileNotFound(page);
    ShellOpenOrShowError(ResolveGamePath(page).string());
}

void TF95_HQ::btENDClick() {
    PlaySoundEffect(seClick);
    if (!AskYesNo("Are you sure you want to quit the mission?")) return;
    // The outcome is stored before any window closes, since EndMission takes no argument and can
    // learn it only from shared state. Answering no leaves everything untouched.
    GGameOver = 1;
    GResult = rsAborted;
    CloseByUs();
    Port().CloseBattleWindow();
    // A campaign's next mission may be running when EndMission returns: nothing more here.
    MissionEndWatch watch;
    EndMission();
}

// Unlike btENDClick this sets no result and does not call EndMission, because the whole program is
// ending. Terminate comes last, after the windows are closed and the display mode is restored.
void TF95_HQ::btWINClick() {
    PlaySoundEffect(seClick);
    if (!AskYesNo("Are you sure you want to quit the game?")) return;
    GGameOver = 1;
    BattleWindow().Hide();
    CloseByUs();
    Port().CloseBattleWindow();
    RestoreDisplayMode();
    SignalClosing();
    if (GameScreen* screen = GameScreen::Instance()) screen->Terminate();
}

void TF95_HQ::btRETURNClick() {
    PlaySoundEffect(seClick);
    PlaySoundEffect(seHQClose);
    CloseByUs();
    // Show is needed even when the player only looked around, as btBUYClick may have hidden the
    // battle window.
    BattleWindow().Show();
}
