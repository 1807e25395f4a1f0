#include "platform/dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>

#include "platform/window.h"

namespace {

MessageHook gHook;

// A box nobody can see cannot be answered: without a desktop (the offscreen platform, or no
// widget application at all) the message goes to the error stream and questions read No.
bool CanShowBoxes() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

bool Show(MessageKind kind, const std::string& text) {
    if (gHook) return gHook(kind, text);
    // On the game screen the box is the layer's own modal form.
    if (GameScreenShowsBoxes()) return ShowGameMessageBox(kind, text);
    if (!CanShowBoxes()) {
        std::fprintf(stderr, "[message] %s\n", text.c_str());
        return false;
    }
    const QString title = QGuiApplication::applicationDisplayName();
    const QString body = ToQString(text);
    switch (kind) {
        case MessageKind::Notice:
            QMessageBox::information(nullptr, title, body);
            return true;
        case MessageKind::YesNo:
            return QMessageBox::question(nullptr, title, body,
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        case MessageKind::Error:
            QMessageBox::critical(nullptr, title, body);
            return true;
    }
    return false;
}

}  // namespace

void SetMessageHook(MessageHook hook) {
    gHook = std::move(hook);
}

void ShowMessage(const std::string& text) {
    Show(MessageKind::Notice, text);
}

bool AskYesNo(const std::string& text) {
    return Show(MessageKind::YesNo, text);
}

void ShowErrorBox(const std::string& text) {
    // The window library ends an error's text with a full stop.
    std::string shown = text;
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
    Show(MessageKind::Error, shown);
}

void ShowErrorText(const std::string& text) {
    Show(MessageKind::Error, text);
}

MessageRecorder::MessageRecorder() {
    SetMessageHook([this](MessageKind kind, const std::string& text) {
        messages.emplace_back(kind, text);
        return answer;
    });
}

MessageRecorder::~MessageRecorder() {
    SetMessageHook(nullptr);
}

std::vector<std::string> MessageRecorder::Texts(MessageKind kind) const {
    std::vector<std::string> texts;
    for (const auto& [k, text] : messages)
        if (k == kind) texts.push_back(text);
    return texts;
}
