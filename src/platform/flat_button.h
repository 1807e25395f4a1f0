// A flat speed button: no face of its own, so the form's picture shows through; a thin frame
// shows under the pointer and a sunken one while pressed.
#pragma once

#include "platform/controls.h"

class FlatSpeedButton : public SpeedButton {
  public:
    explicit FlatSpeedButton(Form& form, Panel* parent = nullptr);
    // Underlined caption (the font has no such style of its own).
    void SetUnderline(bool on);
    void Layout() override;

  protected:
    void FontChanged() override;

  private:
    bool underline_ = false;
};
