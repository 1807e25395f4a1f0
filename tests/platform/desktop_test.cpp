// The desktop's shell: xdg-open started without a shell, its failure seen and shown, and a
// target never read as an option.
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Points PATH at a scratch folder for the length of each test, so the only xdg-open that can be
// found there is the fake one, or none at all.
class ShellFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "bin");
        const char* path = std::getenv("PATH");
        // The old value is copied before setenv runs, since changing the variable may invalidate
        // the pointer getenv gave. An unset PATH gives null, which a string cannot be built from.
        savedPath_ = path != nullptr ? path : "";
        setenv("PATH", (dir_ / "bin").c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }
    // A fake xdg-open on PATH that writes its arguments one a line and exits with `code`.
    void FakeOpener(int code) {
        const fs::path script = dir_ / "bin" / "xdg-open";
        // The stream is a temporary and closes at the end of this statement, so the script is
        // complete and no longer open for writing when it is run. Quoting "$@" keeps an argument
        // with spaces on one line.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                              << (dir_ / "args.txt").string() << "\nexit " << code << "\n";
        // A newly written file has no execute permission, and without it the script could not be
        // started.
        fs::permissions(script, fs::perms::owner_all);
    }
    std::vector<std::string> Args() const {
        std::ifstream in(dir_ / "args.txt");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    ScratchFolder scratch_;
    // Initialised from scratch_, so it has to be declared after it.
    fs::path dir_ = scratch_.Root();
    std::string savedPath_;
};

TEST_F(ShellFolder, OpeningSucceedsOnlyWhenXdgOpenDoes) {
    struct Case {
        const char* why;
        int exit;  // -1: no xdg-open on PATH
        std::string target;
        bool opens;
        // Whether the script is started at all. With opens false, true here means the opener ran
        // and failed, and false means it was missing or the target was refused beforehand.
        bool runs;
    };
    // The refused targets come with exit code 0, a working opener, so their failure can only come
    // from the check on the target.
    const std::vector<Case> cases = {
        {"opened", 0, "/games/calderyn/help/help.htm", true, true},
        {"a web address", 0, "https://example.net/a?b=1&c=2", true, true},
        {"nothing opens the file", 2, "/games/calderyn/help/help.htm", false, true},
        {"no desktop opener", 4, "https://example.net", false, true},
        {"xdg-open missing", -1, "/games/calderyn/help/help.htm", false, false},
        {"an option is never passed", 0, "--help", false, false},
        {"nor a short one", 0, "-v", false, false},
        {"nor nothing", 0, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both leftovers must go: an old args.txt would look like a run, and an old script would
        // serve the case that wants none. Removing a missing file is no error.
        fs::remove(dir_ / "args.txt");
        fs::remove(dir_ / "bin" / "xdg-open");
        if (c.exit >= 0) FakeOpener(c.exit);
        MessageRecorder messages;
        // The answer follows the script's exit code, so the call has to wait for the script to
        // end; args.txt can therefore be looked for right away.
        EXPECT_EQ(ShellOpen(c.target), c.opens);
        EXPECT_TRUE(messages.messages.empty()) << "ShellOpen itself shows nothing";
        EXPECT_EQ(fs::exists(dir_ / "args.txt"), c.runs);
        if (c.runs) {
            // A single line equal to the target shows that it went over as one argument, with the
            // ? and & of the web address untouched.
            EXPECT_EQ(Args(), std::vector<std::string>{c.target});
        }

        // The shown form: the error box names the target, and only when it failed.
        EXPECT_EQ(ShellOpenOrShowError(c.target), c.opens);
        const auto errors = messages.Texts(MessageKind::Error);
        if (c.opens) {
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_EQ(errors, std::vector<std::string>{"Cannot open\n" + c.target});
        }
    }
}

TEST_F(ShellFolder, TestsSeeTheArgumentVectorAndAnswerIt) {
    std::vector<std::vector<std::string>> seen;
    // The hook stands in for starting the program, and its false counts as a failed opening. It
    // refers to a local vector, so it is taken out again before the test ends.
    SetShellOpenHook([&](const std::vector<std::string>& argv) {
        seen.push_back(argv);
        return false;
    });
    MessageRecorder messages;
    EXPECT_FALSE(ShellOpenOrShowError("/x/help.htm"));
    EXPECT_FALSE(ShellOpenOrShowError("-x"));
    SetShellOpenHook(nullptr);
    // Only the first target reached the hook; "-x" was refused earlier, yet both get an error box.
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"xdg-open", "/x/help.htm"}}));
    EXPECT_EQ(messages.Texts(MessageKind::Error),
              (std::vector<std::string>{"Cannot open\n/x/help.htm", "Cannot open\n-x"}));
}

TEST_F(ShellFolder, ALongPathIsShownWholeInLinesTheBoxHolds) {
    SetShellOpenHook([](const std::vector<std::string>&) { return false; });
    MessageRecorder messages;
    const std::string folder = "/home/player/games/a-rather-long-folder-name-for-the-game";
    const std::string path = folder + "/and-another-level-below-it-for-good-measure/help/help.htm";
    // 20 characters of address and 100 of x make 120, cut into 80 and 40. The slash at character
    // 20 is not used as a break, as the rest would still be too long for one line.
    const std::string unbroken = "https://example.net/" + std::string(100, 'x');
    ShellOpenOrShowError(path);
    ShellOpenOrShowError(unbroken);
    SetShellOpenHook(nullptr);
    // The path breaks after a slash: the folder with its slash takes 58 characters, and the next
    // part would bring the line to 102, over 80.
    EXPECT_EQ(messages.Texts(MessageKind::Error),
              (std::vector<std::string>{
                  "Cannot open\n" + folder +
                      "/\nand-another-level-below-it-for-good-measure/help/help.htm",
                  "Cannot open\n" + unbroken.substr(0, 80) + "\n" + unbroken.substr(80)}));
}

}  // namespace
