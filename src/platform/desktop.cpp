#include "platform/desktop.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QStringList>

namespace {

std::function<DesktopInfo()> gDesktopHook;
std::function<bool(const std::vector<std::string>&)> gShellHook;

}  // namespace

DesktopInfo QueryDesktop() {
    if (gDesktopHook) return gDesktopHook();
    DesktopInfo info;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return info;
    info.width = screen->geometry().width();
    info.height = screen->geometry().height();
    info.bitsPerPixel = screen->depth();
    // The game screen draws at 96 pixels per inch whatever the desktop says: the layer scales
    // the whole screen, fonts included.
    info.pixelsPerInch = 96;
    return info;
}

void SetDesktopQueryHook(std::function<DesktopInfo()> hook) {
    gDesktopHook = std::move(hook);
}

bool ShellOpen(const std::string& target) {
    const std::vector<std::string> argv = {"xdg-open", target};
    if (gShellHook) return gShellHook(argv);
    QStringList args;
    for (std::size_t i = 1; i < argv.size(); ++i) args << QString::fromStdString(argv[i]);
    // Detached: the game never waits for the browser, and no shell sees the path.
    return QProcess::startDetached(QString::fromStdString(argv[0]), args);
}

void SetShellOpenHook(std::function<bool(const std::vector<std::string>& argv)> hook) {
    gShellHook = std::move(hook);
}
