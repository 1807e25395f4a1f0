#include "platform/desktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/dialogs.h"

extern char** environ;

namespace {

std::function<DesktopInfo()> gDesktopHook;
std::function<bool(const std::vector<std::string>&)> gShellHook;

// xdg-open hands the document on and ends at once, or ends with an error when nothing opens it.
constexpr auto kOpenWait = std::chrono::seconds(2);

// The program on PATH, or empty.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string all = path;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        const std::string dir = all.substr(start, end - start);
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

// The box holds lines of about this many characters.
constexpr std::size_t kBoxLine = 80;

// The target in lines the box can show whole, broken after a "/" where one is near, so the
// player can read a long path and open it by hand.
std::string InBoxLines(const std::string& target) {
    std::string text;
    std::size_t start = 0;
    while (target.size() - start > kBoxLine) {
        std::size_t end = target.rfind('/', start + kBoxLine - 1);
        end = end == std::string::npos || end < start + kBoxLine / 2 ? start + kBoxLine : end + 1;
        text += target.substr(start, end - start) + "\n";
        start = end;
    }
    return text + target.substr(start);
}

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

int RunDesktopProgram(const std::vector<std::string>& argv, std::chrono::milliseconds wait) {
    const std::string program = FindOnPath(argv.front());
    if (program.empty()) return 127;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // No shell: the arguments reach the program as they are.
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return 127;
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        if (done < 0) return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Still running: it has taken the work. Reap it whenever it ends.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return 0;
}

bool ShellOpen(const std::string& target) {
    // A target is never an option of xdg-open.
    if (target.empty() || target.front() == '-') return false;
    const std::vector<std::string> argv = {"xdg-open", target};
    if (gShellHook) return gShellHook(argv);
    return RunDesktopProgram(argv, kOpenWait) == 0;
}

bool ShellOpenOrShowError(const std::string& target) {
    if (ShellOpen(target)) return true;
    ShowErrorText("Cannot open\n" + InBoxLines(target));
    return false;
}

void SetShellOpenHook(std::function<bool(const std::vector<std::string>& argv)> hook) {
    gShellHook = std::move(hook);
}
