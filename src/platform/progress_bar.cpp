/*
 * Paints a bar of navy blocks from values read back out of the control at paint time, so the
 * widget keeps no copy that could go stale. Changes of range and position both end in SetPosition,
 * which clamps and asks the screen for a repaint. Geometry is counted in game pixels and
 * multiplied by the screen scale only when drawn.
 */
#include "platform/progress_bar.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

class ProgressWidget : public QWidget {
  public:
    ProgressWidget(ProgressBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int k = ScreenScale();
        const QRect all = rect();
        p.fillRect(all, QColor(192, 192, 192));
        // A sunken frame and navy blocks, as the old bars looked.
        p.fillRect(QRect(0, 0, all.width(), k), QColor(128, 128, 128));
        p.fillRect(QRect(0, 0, k, all.height()), QColor(128, 128, 128));
        p.fillRect(QRect(0, all.height() - k, all.width(), k), Qt::white);
        p.fillRect(QRect(all.width() - k, 0, k, all.height()), Qt::white);
        const int span = bar_->Max() - bar_->Min();
        // An empty range shows the bare frame; going on would divide by zero.
        if (span <= 0) return;
        const int inner = bar_->Width() - 4;
        // Multiplying before dividing keeps the fraction: width 104, range 0..100 and position 50
        // give 100 * 50 / 100 = 50, drawn as four blocks of 9 and a last one cut to 6.
        const int filled = inner * (bar_->Position() - bar_->Min()) / span;
        const int block = 9;
        for (int x = 0; x < filled; x += block + 2) {
            const int w = std::min(block, filled - x);
            p.fillRect(QRect((2 + x) * k, 2 * k, w * k, (bar_->Height() - 4) * k),
                       QColor(0, 0, 128));
        }
    }

  private:
    ProgressBar* bar_;
};

}  // namespace

ProgressBar::ProgressBar(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* host = parent != nullptr ? parent->Widget() : form.Widget();
    Attach(new ProgressWidget(this, host), true);
}

void ProgressBar::SetRange(int min, int max) {
    min_ = min;
    // A max below min collapses to min, because std::clamp in SetPosition needs its bounds in
    // order.
    max_ = std::max(min, max);
    SetPosition(position_);
}

void ProgressBar::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (GameScreen* screen = GameScreen::Instance()) screen->MarkDirty(widget_);
}

void ProgressBar::StepIt() {
    SetPosition(position_ + step_);
}
