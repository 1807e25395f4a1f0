/*
 * Draws a rectangle control through a private Qt widget that reads its pen and brush back from the
 * Shape at paint time. Changing either one stores it and asks the widget for a repaint.
 */
#include "platform/shape.h"

#include <QPainter>
#include <QWidget>

namespace {

class ShapeWidget : public QWidget {
  public:
    ShapeWidget(Shape* shape, QWidget* parent) : QWidget(parent), shape_(shape) {
        setFocusPolicy(Qt::NoFocus);
        // The figure takes no clicks; they go to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        // Drawn in game pixels, then enlarged, so the figure repeats pixels like everything else.
        const int w = shape_->Width();
        const int h = shape_->Height();
        if (w <= 0 || h <= 0) return;
        QImage img(w, h, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            // The block ends this painter before the image is drawn from below.
            QPainter p(&img);
            const Brush& b = shape_->GetBrush();
            // With another style the inside stays transparent and what lies beneath shows through.
            if (b.style == BrushStyle::Solid) p.fillRect(0, 0, w, h, b.color);
            const Pen& pen = shape_->GetPen();
            // A pen width of 0 still gives a one-pixel outline. The strips are clamped to the
            // figure: with h 3 and pw 5, top and bottom both cover rows 0 to 2.
            const int pw = std::max(1, pen.width);
            p.fillRect(0, 0, w, std::min(pw, h), pen.color);
            p.fillRect(0, std::max(0, h - pw), w, std::min(pw, h), pen.color);
            p.fillRect(0, 0, std::min(pw, w), h, pen.color);
            p.fillRect(std::max(0, w - pw), 0, std::min(pw, w), h, pen.color);
        }
        QPainter p(this);
        p.drawImage(rect(), img);
    }

  private:
    Shape* shape_;
};

}  // namespace

Shape::Shape(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* host = parent != nullptr ? parent->Widget() : form.Widget();
    Attach(new ShapeWidget(this, host), false);
}

void Shape::SetPen(const Pen& pen) {
    pen_ = pen;
    widget_->update();
}

void Shape::SetBrush(const Brush& brush) {
    brush_ = brush;
    widget_->update();
}
