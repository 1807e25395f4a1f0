// A progress bar for the window layer, with game-pixel geometry like the other controls.
#pragma once

#include "platform/controls.h"

// A bar filling from Min to Max as Position goes; StepIt moves it by Step, never past Max.
class ProgressBar : public Control {
  public:
    explicit ProgressBar(Form& form, Panel* parent = nullptr);
    void SetRange(int min, int max);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetStep(int step) { step_ = step; }
    int Step() const { return step_; }
    void SetPosition(int position);
    int Position() const { return position_; }
    void StepIt();

  private:
    int min_ = 0;
    int max_ = 100;
    int step_ = 10;
    int position_ = 0;
};
