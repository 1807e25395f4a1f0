// The hall of fame F88_SKOR: one of the three score tables at a time, with buttons to switch,
// to clear one and to open the score submission.
#pragma once

#include <memory>
#include <string>

#include "platform/controls.h"

class TF88_SKOR : public Form {
  public:
    TF88_SKOR();
    ~TF88_SKOR() override;

    void FormActivate();
    void FormPaint();
    void btOKClick();
    void btCLEANClick();
    void btDMClick();
    void ctMISClick();
    void btCAMClick();
    void btSUBMITClick();
    void ClearScoreTable();
    void DrawScoreTable(std::uint8_t table);
    void LoadScoreMedalImages();

    std::unique_ptr<Label> Label1, lbIME;
    std::unique_ptr<Button> btOK, btCLEAN, btDM, ctMIS, btCAM, btSUBMIT;

  private:
    void ChooseTable(std::uint8_t table);
    std::unique_ptr<ImageList> medals_;
    // The background of a showing without a nation, drawn once per showing.
    int randomBackground_ = -1;
    bool randomChosen_ = false;
    // Rank titles, read once per showing.
    std::string titles_[29];
    bool titlesRead_ = false;
};

extern TF88_SKOR* F88_SKOR;

// The table's name for lbIME and for the confirmation: "DEATH MATCH" / "Death Match", ...
std::string ScoreTableTitle(std::uint8_t table);
std::string ScoreTableConfirmation(std::uint8_t table);
