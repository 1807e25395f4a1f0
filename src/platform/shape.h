// A plain figure on a form: a rectangle outlined with its pen and filled with its brush, drawn
// over what lies under it (the form's picture).
#pragma once

#include "platform/controls.h"

class Shape : public Control {
  public:
    explicit Shape(Form& form, Panel* parent = nullptr);
    void SetPen(const Pen& pen);
    void SetBrush(const Brush& brush);
    const Pen& GetPen() const { return pen_; }
    const Brush& GetBrush() const { return brush_; }

  private:
    Pen pen_;
    Brush brush_;
};
