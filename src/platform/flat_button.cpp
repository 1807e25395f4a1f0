/*
 * Styles a speed button through a Qt style sheet that draws a frame only for hover and press, and
 * keeps the underline on the widget's font.
 */
#include "platform/flat_button.h"

#include <QFont>
#include <QString>
#include <QWidget>

FlatSpeedButton::FlatSpeedButton(Form& form, Panel* parent) : SpeedButton(form, parent) {
    // While the base constructor runs, virtual calls do not reach this class's override, so the
    // style is applied here.
    FontChanged();
}

void FlatSpeedButton::SetUnderline(bool on) {
    underline_ = on;
    Layout();
}

void FlatSpeedButton::Layout() {
    SpeedButton::Layout();
    if (widget_ == nullptr) return;
    // Starts from the font the widget has after the base layout, so only the underline changes.
    QFont f = widget_->font();
    f.setUnderline(underline_);
    widget_->setFont(f);
}

void FlatSpeedButton::FontChanged() {
    if (widget_ == nullptr) return;
    const int k = Scale();
    const QColor c = GetFont().color;
    widget_->setStyleSheet(
        QStringLiteral("QPushButton { color: rgb(%1,%2,%3); background: transparent; padding: 0;"
                       " border: none; }"
                       "QPushButton:hover { border-style: solid; border-width: %4px;"
                       " border-color: white rgb(64,64,64) rgb(64,64,64) white; }"
                       "QPushButton:pressed { border-style: solid; border-width: %4px;"
                       " border-color: rgb(64,64,64) white white rgb(64,64,64); }"
                       "QPushButton:disabled { color: rgb(128,128,128); }")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(k));
}
