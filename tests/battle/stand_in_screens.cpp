/*
 * Shows the notices around the battle as one reusable modal form and plain message boxes, driven
 * by the game's global state. A caller sets GMessageKind before asking for the message window; the
 * form turns that number into five lines of text each time it is activated, so the same form
 * serves every kind. The mission end reads GResult and GBOD instead. Headquarters and help run a
 * test's own callback when one is set, and otherwise show a fixed notice.
 */
#include "stand_in_screens.h"

#include <memory>
#include <vector>

#include "battle/window/battle_window.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/saved_game.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/window.h"

// Builds the text from kind, GVREME and, for station messages, the station's label. A kind without
// a case leaves all five lines empty.
TMessageLines MessageLinesForKind(std::uint8_t kind) {
    TMessageLines m;
    const std::string turn = std::to_string(GVREME);
    const auto set = [&m](std::string a, std::string b, std::string c, std::string d,
                          std::string e) {
        m.line[0] = std::move(a);
        m.line[1] = std::move(b);
        m.line[2] = std::move(c);
        m.line[3] = std::move(d);
        m.line[4] = std::move(e);
    };
    switch (kind) {
        case 1:
            set("TURN " + turn, "", "", "", "");
            break;
        case 51:
            set("INFORMATION", "Unit deployment is complete.", "Artillery and radar units will be",
                "activated in next turn.", "Continue the mission");
            break;
        case 52:
            set("INFORMATION", "Deploy units:", "1. Left click to select unit",
                "2. Left click to deploy on map", "");
            break;
        case 54:
            set("INFORMATION", "Unit must be placed on", "clear area in radius of 3 squares",
                "around friendly controlled station", "");
            break;
        case 57:
            set("INFORMATION", "", "OUT OF RESOURCES", "", "");
            break;
        case 250:
            set("WARNING", "There is not any free area", "near your stations to deploy units.",
                "Units can be placed 3 fields around station", "");
            break;
        case 255:
            set("WARNING", "You dont control any station", "to deploy units around", "", "");
            break;
        default:
            // Station messages carry the station number in the kind: 101 to 130 are liberated
            // stations 1 to 30, 131 to 160 conquered ones. Kind 105 names station 5 as liberated,
            // kind 135 the same station as conquered.
            if (kind >= 101 && kind <= 130)
                set(turn + ". TURN", "", "You have liberated", GetStationLabel(kind - 100), "");
            else if (kind >= 131 && kind <= 160)
                set(turn + ". TURN", "", "Enemy has conquered", GetStationLabel(kind - 130), "");
            break;
    }
    return m;
}

namespace {

// The message window: 346 x 240, modal, closed by any click or key; the turn-start message
// (kind 1) also offers SAVE GAME.
class MessageForm : public Form {
  public:
    MessageForm() : Form("F70_PORUKA", 346, 240), surface(*this), BTsave(*this) {
        SetColor(colors::kNavy);
        surface.SetBounds(0, 0, 346, 240);
        surface.SetTransparent(true);
        // The paint box covers the form's whole 346 x 240 area, so the click handler sits on it.
        surface.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { Close(); };
        OnKeyDown = [this](std::uint16_t&, TShiftState) { Close(); };
        // The form outlives a single message, so its text is read on activation, not here in the
        // constructor.
        OnActivate = [this] { Fill(); };
        Font bf;
        bf.name = "Arial";
        bf.height = 15;
        bf.bold = true;
        bf.color = colors::kRed;
        BTsave.SetFont(bf);
        BTsave.SetCaption("SAVE GAME");
        BTsave.SetBounds(113, 196, 120, 28);
        BTsave.OnClick = [this] { BTsaveClick(); };
        // The last line ends at 152 + 18 = 170, which leaves the button at 196 clear of the text.
        const int tops[5] = {1, 81, 104, 128, 152};
        for (int i = 0; i < 5; ++i) {
            lines.push_back(std::make_unique<Label>(*this));
            Label& l = *lines.back();
            l.SetAutoSize(false);
            l.SetBounds(i == 0 ? 8 : 9, tops[i], 330, 18);
            l.SetAlignment(TAlignment::Centre);
            l.SetTransparent(true);
            Font f;
            f.name = "Courier New";
            f.height = i < 2 ? 15 : 13;
            f.bold = true;
            f.color = colors::kYellow;
            l.SetFont(f);
        }
    }
    void Fill() {
        const TMessageLines m = MessageLinesForKind(GMessageKind);
        for (int i = 0; i < 5; ++i) lines[static_cast<std::size_t>(i)]->SetCaption(m.line[i]);
        BTsave.SetVisible(GMessageKind == 1);
    }
    // The saved turn is the one before the turn that is starting.
    void BTsaveClick() {
        // SaveGame runs with GVREME one lower: when turn 4 is starting it sees 3. Both ways out
        // must add the one back, or the running battle would be a turn behind. If saving throws,
        // the window stays open and the error goes on to the caller.
        --GVREME;
        try {
            SaveGame();
        } catch (...) {
            ++GVREME;
            throw;
        }
        ++GVREME;
        BTsave.Hide();
        Close();
    }
    PaintBox surface;
    Button BTsave;
    std::vector<std::unique_ptr<Label>> lines;
};

}  // namespace

StandInScreens::StandInScreens() = default;

// Defined here because the header only forward-declares Form; message_ may still be null if no
// message was shown.
StandInScreens::~StandInScreens() {
    delete message_;
}

// Needs a GameScreen, creates the form on first use and keeps it for later calls. The visibility
// test stops a nested call from entering ShowModal twice.
void StandInScreens::ShowMessageWindow() {
    if (GameScreen::Instance() == nullptr) return;
    if (message_ == nullptr) message_ = new MessageForm();
    if (message_->Visible()) return;
    message_->ShowModal();
}

void StandInScreens::CloseMessageWindow() {
    if (message_ != nullptr && message_->Visible()) message_->Close();
}

void StandInScreens::ShowMissionEnd() {
    static const char* const kResults[] = {"DEFEAT", "MINOR VICTORY", "VICTORY", "MAJOR VICTORY"};
    // Results 0 to 3 index the table; a larger value must not reach it and reads as an aborted
    // mission.
    const std::string result = GResult <= 3 ? kResults[GResult] : "MISSION ABORTED";
    ShowMessage("MISSION OVER: " + result + "   SCORE: " + std::to_string(GBOD));
    if (GameScreen* screen = GameScreen::Instance()) screen->Terminate();
}

void StandInScreens::ShowHeadquarters() {
    if (onHeadquarters)
        onHeadquarters();
    else
        ShowMessage("HEADQUARTERS: not available yet.");
}

void StandInScreens::ShowMapHelp() {
    if (onMapHelp)
        onMapHelp();
    else
        ShowMessage(
            "HELP: left click selects a unit or places one; right click moves it or fires.");
}

void AttachStandInScreens(StandInScreens& screens) {
    SetGameScreens(&screens);
}
