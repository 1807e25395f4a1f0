/*
 * Turns a list of named values into an xdg-email command line and runs it. MailCommand builds the
 * arguments and starts nothing; SendMailViaMapi hands them to gRunner when one is set, otherwise
 * to RunDesktopProgram, and answers any code but 0 with an error box.
 */
#include "platform/mail.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

namespace {

std::function<int(const std::vector<std::string>&)> gRunner;

constexpr auto kHandOverWait = std::chrono::seconds(5);

// The first entry of a name wins over later ones. The pointer leads into `values` and holds only
// while that list is unchanged.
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
    // A missing number ends the count, a missing file does not: with attachment0 and attachment2
    // only the first is looked at, but when attachment0 names no regular file, attachment1 still
    // gets its turn.
    for (int i = 0;; ++i) {
        const std::string* file = Value(values, "attachment" + std::to_string(i));
        if (file == nullptr) break;
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(*file, ec);
        if (ec || !std::filesystem::is_regular_file(absolute, ec)) continue;
        argv.push_back("--attach");
        argv.push_back(absolute.lexically_normal().string());
    }
    // Last, and only as one plain address: never an option or a second instruction.
    if (const std::string* to = Value(values, "to"); to != nullptr && IsPlainMailAddress(*to))
        argv.push_back(*to);
    return argv;
}

int SendMailViaMapi(const TMailValues& values) {
    const std::vector<std::string> argv = MailCommand(values);
    const int code = gRunner ? gRunner(argv) : RunDesktopProgram(argv, kHandOverWait);
    if (code != 0) {
        ShowErrorText("Error while trying to send email");
        return 1;
    }
    return 0;
}

void SetMailRunnerForTests(std::function<int(const std::vector<std::string>& argv)> runner) {
    gRunner = std::move(runner);
}
