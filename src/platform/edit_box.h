// A one-line edit box. A click gives it the keyboard, and Tab and Shift+Tab move it on to the
// next or previous edit box of its form, in the order they were made. It takes keys only while
// its form takes input; Enter and Escape go on to the form.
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
    // Gives it the keyboard, all its text selected, or with the caret after the text.
    void Focus(bool selectAll = true);
    bool Focused() const;
    // The keyboard to the next (or previous) edit box of the form that takes it, round.
    void FocusNeighbour(bool next);
    std::function<void()> OnChange;

  protected:
    void FontChanged() override;

  private:
    QColor color_ = colors::kWhite;
};
