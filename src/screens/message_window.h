// The message window F70_PORUKA: one window for every message in play, filled from
// GMessageKind at each activation. A caller sets GMessageKind (and, for mkNextMission, the
// window's caption) and shows it modally; any click or key closes it.
#pragma once

#include <QColor>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls.h"

// What the window shows for a kind, from the game state now.
struct TMessageContent {
    std::array<std::string, 5> Lines;  // LB1, LB2, LB3, LB4, lb5
    std::array<QColor, 5> Colors;
    bool SaveButton = false;  // SAVE GAME offered
    bool Link = false;        // LB2 is the maker's web address, aqua, underlined
};

// `caption`: the window's caption, shown by mkNextMission.
TMessageContent GetMessageContent(std::uint8_t kind, const std::string& caption);
// The turn-start lines into `content` (nothing when GGameOver is 1).
void FillTurnStartMessage(TMessageContent& content);
// The countdown of a limit against the turn t.
std::string TurnCountdownText(int limit, int turn);
// The background picture of a kind, a game path.
std::string MessageBackground(std::uint8_t kind);

// The protocol of every caller: GMessageKind := kind, the window shown modally (through the
// battle engine's screens, so headless runs see the kind and go on).
void ShowMessageOfKind(std::uint8_t kind);

class TF70_PORUKA : public Form {
  public:
    TF70_PORUKA();
    ~TF70_PORUKA() override;

    void SetCaption(const std::string& caption) { caption_ = caption; }
    const std::string& Caption() const { return caption_; }

    void FormActivate();
    void FormPaint();
    void FormClick();
    void LB2Click();
    void BTsaveClick();

    // A click at window pixels, as the mouse gives it (the link line or anywhere else).
    void ClickAt(int x, int y);

    std::unique_ptr<Label> LB1, LB2, LB3, LB4, lb5;
    std::unique_ptr<Image> IMzastava;
    std::unique_ptr<Button> BTsave;

  private:
    void CloseMessage();
    std::unique_ptr<PaintBox> clickArea_;  // takes every click of the window and its labels
    std::string caption_;
};
