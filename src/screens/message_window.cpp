/*
 * Turns a message kind and the current game state into five coloured lines, a background picture
 * and a flag, and runs the one window that shows them. ShowMessageOfKind stores the kind in
 * GMessageKind, and the window reads it back on activation, on painting and on a click on its
 * second line, so the kind must stay in place until the window closes. Mouse presses reach ClickAt
 * through a paint box over the window, while keys go straight to FormClick. Those paths end in
 * CloseMessage, except a click that opens the web address, which leaves the window up.
 */
#include "screens/message_window.h"

#include <QWidget>

#include "battle/game_screens.h"
#include "battle/window/battle_window_access.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/message_kinds.h"
#include "data/scenario.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "platform/settings.h"
#include "screens/in_mission_screens.h"
#include "screens/road.h"

namespace {

constexpr const char* kClickHint = "CLICK TO CONTINUE";

// The length is counted in bytes; a text of n bytes or fewer comes back whole.
std::string Cut(const std::string& s, std::size_t n) {
    return s.size() > n ? s.substr(0, n) : s;
}

// Only the first nine characters are compared, so a longer name with this beginning matches too,
// and a shorter name does not.
bool IsFreeHunt() {
    return GScenario.Name.compare(0, 9, "Free Hunt") == 0;
}

}  // namespace

// The turn in progress counts as one of those left: with a limit of 10, turn 8 gives "3 TURNS",
// turn 10 gives "LAST TURN" and turn 11 gives "-". The smallest number ever shown is 2, because
// equality is caught separately.
std::string TurnCountdownText(int limit, int turn) {
    if (limit > turn) return std::to_string(limit - turn + 1) + " TURNS";
    if (limit == turn) return "LAST TURN";
    return "-";
}

// The early return also leaves SaveButton false, so a finished game gets an empty message without
// the save button.
void FillTurnStartMessage(TMessageContent& c) {
    if (GGameOver == 1) return;
    c.SaveButton = true;
    const int t = GVREME;
    c.Lines[0] = "TURN " + std::to_string(t);
    const TObjectiveRec& o = GObjectives[1];
    switch (o.Kind) {
        case otConquerStations:
        case otEliminateUnits:
        case otDestroyAll:
            c.Lines[2] =
                "MAJOR VICTORY: " + (IsFreeHunt() ? std::string("Disabled in Free Hunt")
                                                  : TurnCountdownText(o.MajorThreshold, t));
            c.Lines[3] = "VICTORY: " + TurnCountdownText(o.VictoryThreshold, t);
            c.Lines[4] = "MINOR VICTORY: " + TurnCountdownText(o.MinorThreshold, t);
            break;
        // Here the thresholds are numbers of stations and are printed as they are; the only
        // countdown runs against TurnLimit. The escort case below works the same way with ships.
        case otDefendStations: {
            const std::string end = " friendly major stations";
            c.Lines[1] = "Time left: " + TurnCountdownText(o.TurnLimit, t);
            c.Lines[2] = "Major victory: " + std::to_string(o.MajorThreshold) + end;
            c.Lines[3] = "Victory: " + std::to_string(o.VictoryThreshold) + end;
            c.Lines[4] = "Minor victory: " + std::to_string(o.MinorThreshold) + end;
            break;
        }
        case otEscortUnits:
            c.Lines[1] = "Time left: " + TurnCountdownText(o.TurnLimit, t);
            c.Lines[2] = "Major victory: " + std::to_string(o.MajorThreshold) + " escorted ships";
            c.Lines[3] = "Victory: " + std::to_string(o.VictoryThreshold) + " escorted ships";
            c.Lines[4] = "Minor victory: " + std::to_string(o.MinorThreshold) + " escorted ships";
            break;
        // Any other kind keeps just the turn number and the save button.
        default:
            break;
    }
}

// Builds a fresh content each time and touches no window. A kind without a case and outside the
// two station ranges gives five empty yellow lines.
TMessageContent GetMessageContent(std::uint8_t kind, const std::string& caption) {
    TMessageContent c;
    // This must come before the switch, since most cases set only the lines and rely on yellow
    // being there.
    c.Colors.fill(colors::kYellow);
    auto& L = c.Lines;
    const std::string turn = std::to_string(GVREME);
    switch (kind) {
        case mkTurnStart:
            FillTurnStartMessage(c);
            break;
        case mkDeployDone:
            L = {"INFORMATION", "Unit deployment is complete.", "Artillery and radar units will be",
                 "activated in next turn.", "Continue the mission"};
            break;
        case mkDeployHelp:
            L = {"INFORMATION", "Deploy units:", "1. Left click to select unit",
                 "2. Left click to deploy on map", ""};
            break;
        case mkAbout: {
            const TGameSettings s = ReadGameSettings(GBaseDir);
            // GVersionBuild is a byte, so to_string is needed to get its digits; appended directly
            // it would become a single character.
            L = {Cut("CALDERYN " + GVersion + GVersionSuffix + std::to_string(GVersionBuild), 40),
                 s.WebAddress, "Check for new updates and missions", s.NoticeLine1, s.NoticeLine2};
            // Without an address the line stays yellow and is no link. LB2Click makes the same
            // test, so a click there then just closes the window.
            c.Link = !s.WebAddress.empty();
            if (c.Link) c.Colors[1] = colors::kAqua;
            break;
        }
        case mkPlaceRule:
            L = {"INFORMATION", "Unit must be placed on", "clear area in radius of 3 squares",
                 "around friendly controlled station", ""};
            break;
        case mkNextMission:
            L = {"INFORMATION", "", "YOUR NEXT MISSION:", "", Cut(caption, 40)};
            break;
        case mkOutOfResources:
            L = {"INFORMATION", "", "OUT OF RESOURCES", "", ""};
            break;
        case mkNoFreeArea:
            L = {"WARNING", "There is not any free area", "near your stations to deploy units.",
                 "Units can be placed 3 fields around station", ""};
            break;
        case mkFactories:
            L = {"WARNING", "Factories under heavy attack",
                 "You cant purchase any units in this mission.", "", ""};
            break;
        case mkMagneticStorm:
            L = {"WARNING", "Magnetic Storm", "You cant have Stealths in this mission.", "", ""};
            break;
        case mkBadFields:
            L = {"WARNING", "Bad SpaceFields on planets.",
                 "You cant have ftr/bom-s in this mission.", "", ""};
            break;
        case mkAsteroidStorm:
            L = {"WARNING", "Asteriod Storm", "You cant have ftr/bom or motherships",
                 "in this mission", ""};
            break;
        case mkNoStation:
            L = {"WARNING", "You dont control any station", "to deploy units around", "", ""};
            break;
        default:
            // The station number is packed into the kind: 101 to 130 stand for stations 1 to 30
            // liberated, 131 to 160 for the same stations conquered. Kind 117 is station 17
            // liberated, kind 140 station 10 conquered.
            if (kind >= 101 && kind <= 130) {
                L = {turn + ". TURN", "", "You have liberated", GetStationLabel(kind - 100), ""};
                c.Colors = {colors::kBlack, colors::kNavy, colors::kNavy, colors::kNavy,
                            colors::kYellow};
            } else if (kind >= 131 && kind <= 160) {
                L = {turn + ". TURN", "", "Enemy has conquered", GetStationLabel(kind - 130), ""};
                c.Colors = {colors::kBlack, colors::kRed, colors::kRed, colors::kRed,
                            colors::kYellow};
            }
            break;
    }
    return c;
}

// The kind has to be stored before the window is shown, because activation reads it at once. The
// previous kind is not put back afterwards.
void ShowMessageOfKind(std::uint8_t kind) {
    GMessageKind = kind;
    Screens().ShowMessageWindow();
}

// The two numeric ranges must stay equal to those in GetMessageContent, and the second also to the
// one in FormPaint, or text, picture and flag would disagree.
std::string MessageBackground(std::uint8_t kind) {
    if (kind == mkDeployDone || kind == mkDeployHelp || kind == mkPlaceRule)
        return "\\BMP\\MENI\\AVIO.JPG";
    if (kind >= 101 && kind <= 130) return "\\BMP\\MENI\\LUKAPC.JPG";
    if (kind >= 131 && kind <= 160) return "\\BMP\\MENI\\LUKA.JPG";
    return "\\BMP\\MENI\\PORUKA.JPG";
}

TF70_PORUKA::TF70_PORUKA() : Form("F70_PORUKA", 346, 240) {
    SetPlacement(FormPlacement::Centred);
    SetColor(colors::kBlack);
    auto line = [this](int x, int y, int height) {
        auto l = std::make_unique<Label>(*this);
        l->SetTransparent(true);
        // Centring needs the fixed width of 330 set below, so the label must not shrink to its
        // text.
        l->SetAutoSize(false);
        l->SetAlignment(TAlignment::Centre);
        Font f;
        f.name = "Courier New";
        f.height = height;
        f.bold = true;
        f.color = colors::kYellow;
        l->SetFont(f);
        l->SetBounds(x, y, 330, height + 4);
        l->SetHint(kClickHint);
        return l;
    };
    LB1 = line(8, 1, 15);
    LB2 = line(9, 81, 15);
    LB3 = line(9, 104, 13);
    LB4 = line(9, 128, 13);
    lb5 = line(9, 152, 13);
    IMzastava = std::make_unique<Image>(*this);
    IMzastava->SetBounds(147, 20, 50, 35);
    IMzastava->Picture().SetSize(50, 35);
    IMzastava->SetHint(kClickHint);
    clickArea_ = std::make_unique<PaintBox>(*this);
    // The area starts at 0, 0 and has the window's size, so its mouse coordinates are window
    // coordinates, as ClickAt expects.
    clickArea_->SetBounds(0, 0, 346, 240);
    clickArea_->SetTransparent(true);
    clickArea_->SetHint(kClickHint);
    clickArea_->OnMouseDown = [this](TMouseButton, TShiftState, int x, int y) { ClickAt(x, y); };
    BTsave = std::make_unique<Button>(*this);
    BTsave->SetBounds(133, 220, 78, 19);
    BTsave->SetCaption("SAVE GAME");
    Font bf;
    bf.name = "Times New Roman";
    // 11 points would not fit the caption into its 78 pixels.
    bf.size = 10;
    bf.bold = true;
    BTsave->SetFont(bf);
    BTsave->SetHint("SAVE THE CURRENT GAME");
    BTsave->OnClick = [this] { BTsaveClick(); };
    BTsave->Hide();
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    // The key itself is not looked at: whichever it is, the message closes.
    OnKeyDown = [this](std::uint16_t&, TShiftState) { FormClick(); };
}

TF70_PORUKA::~TF70_PORUKA() = default;

// Everything is set anew at each activation, because the same labels serve one kind after another
// and would otherwise keep the last message's text and colours.
void TF70_PORUKA::FormActivate() {
    BTsave->Hide();
    const TMessageContent c = GetMessageContent(GMessageKind, caption_);
    // The order must match the indexes of Lines and Colors.
    Label* lines[5] = {LB1.get(), LB2.get(), LB3.get(), LB4.get(), lb5.get()};
    for (int i = 0; i < 5; ++i) {
        // Starting from the label's own font keeps the name and height given in the constructor;
        // only the colour changes with the message.
        Font f = lines[i]->GetFont();
        f.color = c.Colors[static_cast<std::size_t>(i)];
        if (i == 1) f.bold = true;
        lines[i]->SetFont(f);
        lines[i]->SetCaption(c.Lines[static_cast<std::size_t>(i)]);
    }
    // The link line is underlined only while it is a link.
    if (QWidget* w = LB2->Widget()) {
        QFont qf = w->font();
        qf.setUnderline(c.Link);
        w->setFont(qf);
    }
    BTsave->SetVisible(c.SaveButton);
    // The battle window behind is repainted only while it is there to be seen.
    if (BattleWindow().Shown()) BattleWindow().Repaint();
}

void TF70_PORUKA::FormPaint() {
    Canvas& c = GetCanvas();
    c.Fill({0, 0, Width(), Height()}, colors::kBlack);
    // This changes the shared game state, not just the drawing: a nation of 0 stays 1 after the
    // paint.
    if (GPlayerNation == 0) GPlayerNation = 1;
    // The flag first, so a background that fails to load still leaves it drawn.
    Canvas& flag = IMzastava->GetCanvas();
    flag.Fill({0, 0, 50, 35}, colors::kBlack);
    DrawNationFlag(flag, 0, 0, GPlayerNation);
    // For a conquered station the enemy's flag is drawn over the player's at the same place.
    if (GMessageKind >= 131 && GMessageKind <= 160) DrawNationFlag(flag, 0, 0, GEnemyNation);
    const QImage back = LoadJpeg(GBaseDir + MessageBackground(GMessageKind));
    c.DrawImage(0, 0, back);
}

// The window is hidden first, so the map view is repainted with the message already gone.
void TF70_PORUKA::CloseMessage() {
    Hide();
    Close();
    BattleWindow().RepaintMapView();
}

void TF70_PORUKA::FormClick() {
    CloseMessage();
}

// The return after opening the address skips CloseMessage, so the message stays on screen; any
// other kind, or an empty address, closes it.
void TF70_PORUKA::LB2Click() {
    if (GMessageKind == mkAbout) {
        const TGameSettings s = ReadGameSettings(GBaseDir);
        if (!s.WebAddress.empty()) {
            ShellOpenOrShowError(s.WebAddress);
            return;
        }
    }
    CloseMessage();
}

void TF70_PORUKA::ClickAt(int x, int y) {
    const Rect r = LB2->FormBounds();
    // The right and bottom edges are outside, so a label at x 9 with width 330 takes x from 9 to
    // 338.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
        LB2Click();
    else
        FormClick();
}

void TF70_PORUKA::BTsaveClick() {
    // The game is stored with the turn before the one starting; GVREME itself stays, so the
    // window behind the save dialog still reads this turn.
    const std::uint16_t stored = static_cast<std::uint16_t>(GVREME > 0 ? GVREME - 1 : 0);
    try {
        // With no save function set, nothing is stored. A failed save shows its error box, and in
        // each of these cases the message then closes.
        if (GSaveGameAtTurn) GSaveGameAtTurn(stored);
    } catch (const IoError& e) {
        ShowErrorBox(e.what());
    }
    BTsave->Hide();
    CloseMessage();
}
