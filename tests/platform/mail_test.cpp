/*
 * Checks how mail values turn into an xdg-email command line and what sending reports, without a
 * real mail program. The fixture fills a scratch folder with attachments and keeps the process's
 * PATH, which the sending tests narrow to the folder's bin. There a small script stands in for the
 * mailer: it writes its arguments to args.txt and ends with a chosen code, and a test reads that
 * file back. PATH is shared by the whole process, so it is set again after each test.
 */
#include "platform/mail.h"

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

class MailFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "bin");
        std::ofstream(dir_ / "SK1.OBJ") << "1";
        std::ofstream(dir_ / "SK3.OBJ") << "3";
        const char* path = std::getenv("PATH");
        // getenv's pointer need not outlive the setenv calls made later, so the text is copied.
        savedPath_ = path != nullptr ? path : "";
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        SetMailRunnerForTests({});
    }
    // A fake xdg-email on PATH that writes its arguments one a line and exits with `code`.
    void FakeMailer(int code) {
        const fs::path script = dir_ / "bin" / "xdg-email";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                              << (dir_ / "args.txt").string() << "\nexit " << code << "\n";
        // A freshly written file has no execute permission, and without it the script could not be
        // started from PATH.
        fs::permissions(script, fs::perms::owner_all);
        setenv("PATH", (dir_ / "bin").c_str(), 1);
    }
    std::vector<std::string> Args() const {
        std::ifstream in(dir_ / "args.txt");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // The missing file stands between two present ones, so a command that stopped at the first gap
    // would lose SK3.OBJ.
    TMailValues Values(const std::string& to) const {
        return {{"to", to},
                {"subject", "CY TX9 Score Submission"},
                {"body", "NICK NAME:Jo  Jo EMAIL:\r\nx"},
                {"attachment0", (dir_ / "SK1.OBJ").string()},
                {"attachment1", (dir_ / "SK2.OBJ").string()},  // not there
                {"attachment2", (dir_ / "SK3.OBJ").string()}};
    }

    ScratchFolder scratch_;
    // Built from scratch_, so it must stay declared after it.
    fs::path dir_ = scratch_.Root();
    std::string savedPath_;
};

TEST_F(MailFolder, CommandKeepsBlanksFlattensLineBreaksAndNamesExistingFiles) {
    // The carriage return and the line feed in the body each become a blank, and the double blank
    // in the name stays.
    const std::vector<std::string> base = {"xdg-email", "--utf8",
                                           "--subject", "CY TX9 Score Submission",
                                           "--body",    "NICK NAME:Jo  Jo EMAIL:  x",
                                           "--attach",  fs::absolute(dir_ / "SK1.OBJ").string(),
                                           "--attach",  fs::absolute(dir_ / "SK3.OBJ").string()};
    EXPECT_EQ(MailCommand(Values("")), base);
    std::vector<std::string> addressed = base;
    addressed.push_back("scores@example.org");
    EXPECT_EQ(MailCommand(Values("scores@example.org")), addressed);
}

TEST_F(MailFolder, OnlyOnePlainAddressBecomesTheRecipient) {
    const std::vector<std::string> none = MailCommand(Values(""));
    for (const std::string to : {"--help", "--attach=/etc/passwd", "mailto:x?attach=/etc/passwd",
                                 "a@b.org,c@d.org", "-a@b.org", "a@b.org\n--attach", "x y@b.org"}) {
        const std::vector<std::string> argv = MailCommand(Values(to));
        EXPECT_EQ(argv, none) << to;
        // Starts at 1 because argv[0] is the program's name.
        for (std::size_t i = 1; i < argv.size(); ++i) {
            if (!argv[i].starts_with("-")) continue;
            EXPECT_TRUE(argv[i] == "--utf8" || argv[i] == "--subject" || argv[i] == "--body" ||
                        argv[i] == "--attach")
                << to << ": " << argv[i];
        }
    }
}

TEST_F(MailFolder, TheFakeMailClientGetsTheArguments) {
    FakeMailer(0);
    MessageRecorder messages;
    EXPECT_EQ(SendMailViaMapi(Values("scores@example.org")), 0);
    EXPECT_TRUE(messages.messages.empty());
    std::vector<std::string> expected = MailCommand(Values("scores@example.org"));
    // The script's "$@" leaves out the program name, so it is dropped here too.
    expected.erase(expected.begin());
    EXPECT_EQ(Args(), expected);
}

TEST_F(MailFolder, NoMailClientIsAFailedLogon) {
    struct Case {
        const char* why;
        int exit;  // -1: no program on PATH
    };
    for (const Case& c : {Case{"ends with 3", 3}, Case{"absent", -1}}) {
        if (c.exit >= 0) {
            FakeMailer(c.exit);
        } else {
            // PATH then holds nothing but the emptied bin, so a mailer installed on the machine
            // cannot be found either.
            fs::remove(dir_ / "bin" / "xdg-email");
            setenv("PATH", (dir_ / "bin").c_str(), 1);
        }
        MessageRecorder messages;
        EXPECT_EQ(SendMailViaMapi(Values("")), 1) << c.why;
        ASSERT_EQ(messages.messages.size(), 1u) << c.why;
        EXPECT_EQ(messages.messages[0].first, MessageKind::Error);
        EXPECT_EQ(messages.messages[0].second, "Error while trying to send email");
    }
}

}  // namespace
