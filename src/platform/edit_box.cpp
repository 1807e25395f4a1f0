/*
 * Wraps a QLineEdit as a Control of a Form and decides which input reaches it. Keys, composed text
 * and clicks come to LineWidget, which asks the form whether it takes input; Tab goes back to
 * EditBox to find another box. The user's edits travel the other way, from a Qt signal through
 * Dispatch to OnChange. Text colour, background and scale meet in one style sheet, rebuilt whole
 * on a change.
 */
#include "platform/edit_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

#include "platform/dispatch.h"

namespace {

class LineWidget : public QLineEdit {
  public:
    LineWidget(EditBox& box, Form& form, QWidget* parent)
        : QLineEdit(parent), box_(box), form_(form) {}

  protected:
    // Enter and Escape belong to the form, and so does every key while a window above it (a
    // message box) has the input: ignored, the key goes on to the game screen's active form.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape ||
            !form_.TakesInput()) {
            e->ignore();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    // Text composed by an input method arrives here and not as key events, so it needs the same
    // test.
    void inputMethodEvent(QInputMethodEvent* e) override {
        if (form_.TakesInput()) QLineEdit::inputMethodEvent(e);
    }
    // A click gives the box the keyboard, whoever sent the click.
    void mousePressEvent(QMouseEvent* e) override {
        if (form_.TakesInput() && e->button() == Qt::LeftButton) setFocus(Qt::MouseFocusReason);
        QLineEdit::mousePressEvent(e);
    }
    // Tab stays among the edit boxes of this form.
    bool focusNextPrevChild(bool next) override {
        if (form_.TakesInput()) box_.FocusNeighbour(next);
        // True in either case tells Qt that Tab is used up, so the focus never moves along Qt's
        // own tab chain.
        return true;
    }

  private:
    EditBox& box_;
    Form& form_;
};

}  // namespace

EditBox::EditBox(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* hostParent = parent != nullptr ? parent->Widget() : form.Widget();
    auto* edit = new LineWidget(*this, form, hostParent);
    edit->setFrame(true);
    // textEdited fires for the user's edits but not for setText, so SetText does not set off
    // OnChange.
    QObject::connect(edit, &QLineEdit::textEdited, [this] {
        if (OnChange) Dispatch(OnChange);
    });
    Attach(edit, true);
    edit->setFocusPolicy(Qt::ClickFocus);
    // Gives the widget its first style sheet; FontChanged writes to widget_, so it must follow
    // Attach.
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

void EditBox::Focus(bool selectAll) {
    auto* edit = static_cast<QLineEdit*>(widget_.data());
    edit->setFocus(Qt::OtherFocusReason);
    if (selectAll)
        edit->selectAll();
    else
        edit->end(false);
}

bool EditBox::Focused() const {
    return widget_ != nullptr && widget_->hasFocus();
}

void EditBox::FocusNeighbour(bool next) {
    std::vector<EditBox*> boxes;
    for (Control* c : form_.Controls())
        if (auto* e = dynamic_cast<EditBox*>(c)) boxes.push_back(e);
    const auto at = std::find(boxes.begin(), boxes.end(), this);
    if (at == boxes.end()) return;
    const std::size_t n = boxes.size();
    std::size_t i = static_cast<std::size_t>(at - boxes.begin());
    // At most n - 1 steps, so the search never comes back to this box; when no other box can take
    // the keyboard, the focus stays.
    for (std::size_t tries = 1; tries < n; ++tries) {
        // Adding n before taking 1 away keeps the unsigned index from wrapping: with three boxes,
        // back from 0 is (0 + 3 - 1) % 3 = 2.
        i = next ? (i + 1) % n : (i + n - 1) % n;
        EditBox* e = boxes[i];
        if (e->Widget() != nullptr && e->Widget()->isVisible() && e->Widget()->isEnabled()) {
            e->Focus();
            return;
        }
    }
}

void EditBox::FontChanged() {
    const QColor text = GetFont().color;
    // Each arg() fills the lowest numbered place left, so the calls must keep the order of %1 to
    // %7.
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
