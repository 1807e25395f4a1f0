/*
 * Turns a list of named message values into an xdg-email command line and runs it, so that the
 * desktop's mail client takes the message over. SendMailViaMapi builds the vector with MailCommand
 * and passes it to the hook in gRunner when one is set, otherwise to RunMailProgram, which finds
 * the program on PATH, spawns it and waits a bounded time. Both routes yield one exit code, and a
 * code other than 0 becomes an error text and a result of 1.
 */
#include "platform/mail.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/dialogs.h"

extern char** environ;

namespace {

std::function<int(const std::vector<std::string>&)> gRunner;

constexpr auto kHandOverWait = std::chrono::seconds(5);

// Points into the caller's vector, so the result must not outlive it. The first of two equal names
// wins, and null tells a missing name from an empty value.
const std::string* Value(const TMailValues& values, const std::string& name) {
    for (const auto& [key, value] : values)
        if (key == name) return &value;
    return nullptr;
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// The program on PATH, or empty.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string all = path;
    std::size_t start = 0;
    // The <= lets a last empty piece end the loop cleanly: "/bin::/usr/bin" (14 characters) gives
    // "/bin", an empty piece that is skipped, and "/usr/bin", then start is 15.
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

// Starts the program with its standard input on /dev/null and waits a while: its exit code,
// 0 when it is still running then (it has shown its window), 127 when it could not start.
int RunMailProgram(const std::vector<std::string>& argv) {
    const std::string program = FindOnPath(argv.front());
    if (program.empty()) return 127;
    // These pointers borrow the strings of argv, which must stay unchanged until the spawn; the
    // list has to end with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return 127;
    const auto until = std::chrono::steady_clock::now() + kHandOverWait;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // With WNOHANG the result is 0 while the child runs. A child ended by a signal has no exit
        // code and counts as 1.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        if (done < 0) return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Still running: the client has the message. Reap it whenever it ends.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return 0;
}

}  // namespace

std::vector<std::string> MailCommand(const TMailValues& values) {
    std::vector<std::string> argv{"xdg-email", "--utf8"};
    if (const std::string* subject = Value(values, "subject")) {
        argv.push_back("--subject");
        argv.push_back(OneLine(*subject));
    }
    if (const std::string* body = Value(values, "body")) {
        argv.push_back("--body");
        argv.push_back(OneLine(*body));
    }
    // A missing name ends the count, but a name whose file is missing is just passed over: with
    // attachment0 gone from disk, attachment1 is still attached.
    for (int i = 0;; ++i) {
        const std::string* file = Value(values, "attachment" + std::to_string(i));
        if (file == nullptr) break;
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(*file, ec);
        if (ec || !std::filesystem::is_regular_file(absolute, ec)) continue;
        argv.push_back("--attach");
        argv.push_back(absolute.lexically_normal().string());
    }
    if (const std::string* to = Value(values, "to"); to != nullptr && !to->empty())
        argv.push_back(OneLine(*to));
    return argv;
}

int SendMailViaMapi(const TMailValues& values) {
    const std::vector<std::string> argv = MailCommand(values);
    const int code = gRunner ? gRunner(argv) : RunMailProgram(argv);
    if (code != 0) {
        ShowErrorText("Error while trying to send email");
        return 1;
    }
    return 0;
}

void SetMailRunnerForTests(std::function<int(const std::vector<std::string>& argv)> runner) {
    gRunner = std::move(runner);
}
