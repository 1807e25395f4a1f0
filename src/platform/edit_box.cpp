/*
 * Wraps a Qt line edit as a control of the form. What the player types goes from Qt through
 * Dispatch to OnChange, and a new font or colour rebuilds one style sheet. The constructor
 * attaches the widget first, since the methods reach it through widget_.
 */
#include "platform/edit_box.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/dispatch.h"

namespace {

class LineWidget : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    // Enter and Escape belong to the form.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
            // An ignored key event goes on to the parent widget, which is how these keys reach the
            // form.
            e->ignore();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

}  // namespace

EditBox::EditBox(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* hostParent = parent != nullptr ? parent->Widget() : form.Widget();
    auto* edit = new LineWidget(hostParent);
    edit->setFrame(true);
    // textEdited fires for the player's typing but not for setText, so SetText does not run
    // OnChange.
    QObject::connect(edit, &QLineEdit::textEdited, [this] {
        if (OnChange) Dispatch(OnChange);
    });
    Attach(edit, true);
    FontChanged();
}

void EditBox::SetText(const std::string& text) {
    static_cast<QLineEdit*>(widget_.data())->setText(QString::fromStdString(text));
}

std::string EditBox::Text() const {
    return static_cast<QLineEdit*>(widget_.data())->text().toStdString();
}

void EditBox::SetMaxLength(int length) {
    static_cast<QLineEdit*>(widget_.data())->setMaxLength(length);
}

void EditBox::SetColor(const QColor& color) {
    color_ = color;
    FontChanged();
}

void EditBox::Focus() {
    auto* edit = static_cast<QLineEdit*>(widget_.data());
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setFocus(Qt::OtherFocusReason);
    // Qt selects the text by itself for Tab or a shortcut, not for OtherFocusReason.
    edit->selectAll();
}

void EditBox::FontChanged() {
    const QColor text = GetFont().color;
    widget_->setStyleSheet(
        QStringLiteral("QLineEdit { color: rgb(%1,%2,%3); background: rgb(%4,%5,%6);"
                       " border: %7px inset rgb(128,128,128); padding: 0; }")
            .arg(text.red())
            .arg(text.green())
            .arg(text.blue())
            .arg(color_.red())
            .arg(color_.green())
            .arg(color_.blue())
            .arg(Scale()));
}
