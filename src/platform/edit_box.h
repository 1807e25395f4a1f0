// A one-line edit box. It takes the keyboard while its form is active and visible; Enter and
// Escape go on to the form.
#pragma once

#include <functional>
#include <string>

#include "platform/controls.h"

class EditBox : public Control {
  public:
    explicit EditBox(Form& form, Panel* parent = nullptr);
    // The text is UTF-8: the player may type any character.
    void SetText(const std::string& text);
    std::string Text() const;
    void SetMaxLength(int length);
    void SetColor(const QColor& color);
    // Gives it the keyboard, all its text selected.
    void Focus();
    std::function<void()> OnChange;

  protected:
    void FontChanged() override;

  private:
    QColor color_ = colors::kWhite;
};
