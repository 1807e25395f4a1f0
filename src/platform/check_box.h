// A check box for the window layer, with game-pixel geometry like the other controls.
#pragma once

#include <functional>
#include <string>

#include "platform/controls.h"

// A box the player ticks, its caption beside it, on its colour.
class CheckBox : public Control {
  public:
    explicit CheckBox(Form& form, Panel* parent = nullptr);
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    void SetChecked(bool on);
    bool Checked() const;
    void SetColor(const QColor& color);
    std::function<void()> OnClick;
    // Clicks it as the mouse would (tests).
    void Click();

  protected:
    void FontChanged() override;

  private:
    std::string caption_;
    QColor color_ = colors::kSilver;
};
