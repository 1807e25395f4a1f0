// Program start-up: the game folder is the current directory, and the game runs on one
// 800 x 600 game screen, shown full-screen at the largest whole-number scale that fits. The main
// menu is the way into every game.
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "battle/window/battle_window.h"
#include "data/game_state.h"
#include "platform/application.h"
#include "platform/display_probe.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "screens/after_mission_screens.h"
#include "screens/in_mission_screens.h"
#include "screens/road.h"
#include "screens/save_dialogs.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void OnTerminate(int) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

// A terminate or interrupt signal closes the game like its own exit command would.
void QuitOnSignals(QApplication& app, GameScreen& screen) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&screen] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(gSignalPipe[0], &byte, 1);
        screen.Terminate();
    });
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGINT, OnTerminate);
}

}  // namespace

// The program's main block: the defaults, every window once (the menu first), the event loop.
int RunProgram(QApplication& app) {
    InitGameDefaults();
    GameScreen screen;
    QuitOnSignals(app, screen);
    InstallSaveDialogs();
    int code = GExitStatus;
    if (CreateRoadWindows()) {
        // The battle window is the engine's screen port and the screens' battle window from
        // here to the end.
        auto battle = std::make_unique<TForm1>();
        // The in-mission windows first: the mission end's screens forward the message window
        // and the headquarters to them and keep the mission end, the map help and the next
        // mission's briefing for themselves.
        CreateInMissionScreens();
        CreateAfterMissionScreens(GetInMissionScreens());
        F2_MENI->Show();
        code = screen.Run();
        DestroyAfterMissionScreens();
        DestroyInMissionScreens();
        battle.reset();
        DestroyRoadWindows();
    }
    SetGameScreens(nullptr);
    return code != 0 ? code : GExitStatus;
}

int main(int argc, char** argv) {
    // Without a display the window library would abort with a message of its own.
    const std::string missing = MissingDisplayMessage();
    if (!missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    PrepareGameScreenApplication();
    // The game's application object: an error a handler lets through is shown, never
    // unwound through Qt's event loop.
    GameApplication app(argc, argv);
    GBaseDir = CurrentDirectory();
    QApplication::setApplicationName("Calderyn");
    return RunProgram(app);
}
