/*
 * Wraps a Qt check box as a window-layer control. The tick lives only in the Qt widget, while
 * caption and colour are also kept here. Clicks reach OnClick through Dispatch, and colour and
 * font share one style sheet.
 */
#include "platform/check_box.h"

#include <QCheckBox>
#include <QKeyEvent>

#include "platform/dispatch.h"

namespace {

class CheckWidget : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    // Ignored keys pass on to the parent widget, so Space never toggles the box.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    void keyReleaseEvent(QKeyEvent* e) override { e->ignore(); }
};

}  // namespace

CheckBox::CheckBox(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* hostParent = parent != nullptr ? parent->Widget() : form.Widget();
    auto* box = new CheckWidget(hostParent);
    // Qt emits clicked for mouse clicks and click(), but not for setChecked, so SetChecked never
    // runs OnClick.
    QObject::connect(box, &QCheckBox::clicked, [this] {
        if (OnClick) Dispatch(OnClick);
    });
    Attach(box, true);
    FontChanged();
}

void CheckBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    static_cast<QCheckBox*>(widget_.data())->setText(ToQString(caption));
}

void CheckBox::SetChecked(bool on) {
    static_cast<QCheckBox*>(widget_.data())->setChecked(on);
}

bool CheckBox::Checked() const {
    return static_cast<QCheckBox*>(widget_.data())->isChecked();
}

void CheckBox::SetColor(const QColor& color) {
    color_ = color;
    FontChanged();
}

void CheckBox::Click() {
    if (!enabled_) return;
    static_cast<QCheckBox*>(widget_.data())->click();
}

// Rebuilds the whole sheet, since setStyleSheet replaces the old one. Sizes grow with the scale:
// at k = 2 the indicator is 26 pixels square.
void CheckBox::FontChanged() {
    const QColor t = GetFont().color;
    const int k = Scale();
    widget_->setStyleSheet(
        QStringLiteral("QCheckBox { color: rgb(%1,%2,%3); background: rgb(%4,%5,%6);"
                       " spacing: %7px; padding-left: %8px; }"
                       "QCheckBox::indicator { width: %9px; height: %9px; }")
            .arg(t.red())
            .arg(t.green())
            .arg(t.blue())
            .arg(color_.red())
            .arg(color_.green())
            .arg(color_.blue())
            .arg(4 * k)
            .arg(2 * k)
            .arg(13 * k));
}
