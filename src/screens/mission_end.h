// The mission-end screen F85_KRAJ: the result, the scores, the rank, the flag, the losses and a
// medal; a qualifying score asks for the player's name and opens the hall of fame; then either
// the campaign goes on (message, briefing) or the menu comes back.
#pragma once

#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/edit_box.h"

class TF85_KRAJ : public Form {
  public:
    TF85_KRAJ();
    ~TF85_KRAJ() override;

    // Shows the screen modally for the mission just ended.
    int Run();

    void FormActivate();
    void FormPaint();
    void FormClick();
    void SBtOKClick();
    void SBttOK2Click();
    void edIMEKeyPress(std::uint16_t key);
    void FinishMissionEndScreen();
    void LoadResultMedalImages();

    bool DetailsShown() const { return details_ == 1; }
    bool HasMedalList() const { return medals_ != nullptr; }

    // The frame of the name prompt before the label on it, which goes first.
    std::unique_ptr<Panel> SHenter;
    std::unique_ptr<Label> lbTEXT, lbRANK, lbmisSCORE, LBcamSCORE, LBenter;
    std::unique_ptr<SpeedButton> SBtOK, SBttOK2;
    std::unique_ptr<EditBox> edIME;

  private:
    std::string RankTitle(std::uint8_t rank);
    bool rankErrorShown_ = false;
    std::unique_ptr<PaintBox> clickArea_;  // takes the clicks on the window
    std::unique_ptr<ImageList> medals_;
    std::uint8_t details_ = 0;
    bool leaving_ = false;
};

extern TF85_KRAJ* F85_KRAJ;
