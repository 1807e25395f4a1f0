/*
 * Owns the windows opened during a mission and plugs them into the battle engine's screens.
 * CreateInMissionScreens builds them, publishes them through global pointers and wraps the screens
 * attached at that moment; the wrapper answers for the message window and the headquarters and
 * forwards the rest. DestroyInMissionScreens undoes this. SaveGameAtTurn stands apart and borrows
 * GVREME briefly to save under another turn.
 */
#include "screens/in_mission_screens.h"

#include <memory>
#include <optional>
#include <string>

#include "battle/game_screens.h"
#include "data/game_state.h"
#include "data/saved_game.h"
#include "screens/headquarters.h"
#include "screens/message_window.h"
#include "screens/technology_centre.h"
#include "screens/unit_purchase.h"

std::function<void(std::uint16_t turn)> GSaveGameAtTurn = SaveGameAtTurn;

// These pointers own nothing: gWindows does. They are null before creation and after destruction,
// so users test them first.
TF70_PORUKA* F70_PORUKA = nullptr;
TF95_HQ* F95_HQ = nullptr;
TF6_KUPI* F6_KUPI = nullptr;
TF_TECH* F_TECH = nullptr;

namespace {

// The message window and the headquarters serve the battle engine; the mission end, the map
// help, the briefing and the campaign rules stay with the screens attached before.
class InMissionScreens : public GameScreens {
  public:
    // Only a reference is kept, so the wrapped screens must outlive this object.
    explicit InMissionScreens(GameScreens& before) : before_(before) {}
    void ShowMessageWindow() override {
        if (F70_PORUKA != nullptr) F70_PORUKA->ShowModal();
    }
    void CloseMessageWindow() override {
        // Closing a window that is not open does nothing, so the engine may call this at any time.
        if (F70_PORUKA != nullptr && F70_PORUKA->Visible()) {
            F70_PORUKA->Hide();
            F70_PORUKA->Close();
        }
    }
    void ShowMissionEnd() override { before_.ShowMissionEnd(); }
    void ShowHeadquarters() override {
        if (F95_HQ != nullptr) F95_HQ->ShowModal();
    }
    void ShowMapHelp() override { before_.ShowMapHelp(); }
    void ShowBriefing() override { before_.ShowBriefing(); }
    std::uint16_t GetNextCampaignMissionCode(std::uint16_t campaignCode,
                                             std::uint8_t step) override {
        return before_.GetNextCampaignMissionCode(campaignCode, step);
    }
    void RecordCampaignMissionResult() override { before_.RecordCampaignMissionResult(); }
    GameScreens& Before() { return before_; }

  private:
    GameScreens& before_;
};

// Members are destroyed in reverse order, so the wrapper goes before the windows it shows.
struct TWindows {
    std::unique_ptr<TF6_KUPI> purchase;
    std::unique_ptr<TF70_PORUKA> message;
    std::unique_ptr<TF95_HQ> hq;
    std::unique_ptr<TF_TECH> tech;
    std::unique_ptr<InMissionScreens> screens;
};
TWindows* gWindows = nullptr;

}  // namespace

namespace {

// GVREME set to another turn for one scope, put back however the scope ends.
class TurnScope {
  public:
    // The running turn is kept by the initialiser before the body overwrites it.
    explicit TurnScope(std::uint16_t turn) : keep_(GVREME) { GVREME = turn; }
    ~TurnScope() { GVREME = keep_; }
    TurnScope(const TurnScope&) = delete;
    TurnScope& operator=(const TurnScope&) = delete;

  private:
    std::uint16_t keep_;
};

}  // namespace

// With turn 12 running and 11 asked for, the name is made at 11, the dialog runs at 12, the file
// is written at 11, and GVREME ends at 12 even if writing throws.
void SaveGameAtTurn(std::uint16_t turn) {
    if (!GSaveDialogHook) return;  // no dialog: as if cancelled
    const std::string folder = SaveFolderPath();
    std::string offered;
    {
        TurnScope at(turn);
        offered = DefaultSaveName();
    }
    const std::optional<std::string> typed = GSaveDialogHook(folder, offered);
    if (!typed) return;
    const std::string file = SaveFileNameFor(*typed);
    if (file.empty()) return;
    TurnScope at(turn);
    WriteSavedGame(folder + "/" + file);
}

void CreateInMissionScreens() {
    if (gWindows != nullptr) return;
    gWindows = new TWindows;
    // The order of the game's creation: purchase, message window, headquarters, technology.
    gWindows->purchase = std::make_unique<TF6_KUPI>();
    F6_KUPI = gWindows->purchase.get();
    gWindows->message = std::make_unique<TF70_PORUKA>();
    F70_PORUKA = gWindows->message.get();
    gWindows->hq = std::make_unique<TF95_HQ>();
    F95_HQ = gWindows->hq.get();
    gWindows->tech = std::make_unique<TF_TECH>();
    F_TECH = gWindows->tech.get();
    // Screens() must be read before SetGameScreens, or the wrapper would forward to itself.
    gWindows->screens = std::make_unique<InMissionScreens>(Screens());
    SetGameScreens(gWindows->screens.get());
}

void DestroyInMissionScreens() {
    if (gWindows == nullptr) return;
    GameScreens& before = gWindows->screens->Before();
    // Only if this wrapper is still the attached one are the earlier screens put back; screens
    // attached later are left in place.
    if (&Screens() == gWindows->screens.get()) SetGameScreens(&before);
    F6_KUPI = nullptr;
    F70_PORUKA = nullptr;
    F95_HQ = nullptr;
    F_TECH = nullptr;
    delete gWindows;
    gWindows = nullptr;
}

GameScreens* GetInMissionScreens() {
    return gWindows != nullptr ? gWindows->screens.get() : nullptr;
}
