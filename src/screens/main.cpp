// Program start-up: the game folder is the current directory, and the game runs on one
// 800 x 600 game screen.
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

#include "data/game_state.h"
#include "platform/application.h"
#include "platform/paths.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void OnTerminate(int) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

// A terminate or interrupt signal closes the game like its own exit command would.
void QuitOnSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(gSignalPipe[0], &byte, 1);
        app.quit();
    });
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGINT, OnTerminate);
}

}  // namespace

int main(int argc, char** argv) {
    // The game's application object: an error a handler lets through is shown, never
    // unwound through Qt's event loop.
    GameApplication app(argc, argv);
    GBaseDir = CurrentDirectory();
    QApplication::setApplicationName("Calderyn");
    QuitOnSignals(app);

    QWidget screen;
    screen.setWindowTitle("Calderyn");
    screen.setFixedSize(800, 600);
    screen.setStyleSheet("background-color: black;");
    screen.show();
    return app.exec();
}
