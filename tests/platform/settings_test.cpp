// The settings file: one reader for every key, and the two addresses handed to other programs
// taken only in the one form each program reads as nothing but an address.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for every test, so each test has its own scratch folder. Within
// one test every Read overwrites the same calderyn.ini, which lets a loop try many texts in turn.
class SettingsFile : public ::testing::Test {
  protected:
    // The settings of a file with these lines, and what the error output got while reading.
    TGameSettings Read(const std::string& text, std::string& errors) {
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before it is read back. Binary mode keeps \r\n as written, and a NUL inside the text
        // goes out too, because the whole std::string is streamed.
        std::ofstream(dir_ / "calderyn.ini", std::ios::binary) << text;
        ::testing::internal::CaptureStderr();
        const TGameSettings s = ReadGameSettings(dir_.string());
        // Ends the capture begun before the read. The two calls must stay paired, as GoogleTest
        // allows only one stderr capture at a time.
        errors = ::testing::internal::GetCapturedStderr();
        return s;
    }

    ScratchFolder scratch_;
    // Initialised from scratch_, so it has to be declared after it.
    fs::path dir_ = scratch_.Root();
};

TEST_F(SettingsFile, ScoreAddressIsOnePlainAddressOrNone) {
    struct Case {
        std::string value;
        bool taken;
    };
    // The value holding a NUL is built with its length, since a plain literal would end at the
    // NUL: 13 characters of address, the NUL and 6 of "--help" make 20.
    const std::vector<Case> cases = {
        {"scores@example.org", true},
        {"first.last+tag@mail.example.co.uk", true},
        {"--help", false},  // an option of xdg-email
        {"--attach=/etc/passwd", false},
        {"-x@example.org", false},
        {"mailto:x?attach=/etc/passwd", false},  // a second instruction
        {"a@example.org?attach=/etc/passwd", false},
        {"a@example.org&cc=b@example.org", false},
        {"a@example.org,b@example.org", false},
        {"a@example.org;b@example.org", false},
        {"A <a@example.org>", false},
        {"a@b@example.org", false},
        {"no-at-sign", false},
        {"@example.org", false},
        {"scores@", false},
        {"sco res@example.org", false},
        {std::string("a@example.org\0--help", 20), false},
        {"a@example.org\x1b[2J", false},
        {"a@exam\tple.org", false},
    };
    for (const Case& c : cases) {
        std::string errors;
        const TGameSettings s = Read("[Calderyn]\nScoreAddress=" + c.value + "\n", errors);
        // A refused value leaves the key empty. It is neither cut down to its good part nor
        // replaced by the default.
        EXPECT_EQ(s.ScoreAddress, c.taken ? c.value : "") << c.value;
        if (c.taken) {
            EXPECT_EQ(errors, "") << c.value;
        } else {
            EXPECT_EQ(errors,
                      "calderyn.ini: ScoreAddress ignored, it is not one plain e-mail "
                      "address\n")
                << c.value;
        }
        // The text has no WebAddress line, so this key must come out as its default whatever
        // happened to ScoreAddress.
        EXPECT_EQ(s.WebAddress, DefaultGameSettings().WebAddress) << "the other key keeps its own";
    }
}

TEST_F(SettingsFile, WebAddressIsAnHttpAddressOrNone) {
    struct Case {
        std::string value;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"https://calderyn.example.org", true},
        {"http://example.net/missions?page=2&x=1", true},
        {"HTTPS://example.net/", true},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"xterm", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.net/a b", false},
        {"https://example.net/\x7f", false},
        {std::string("https://example.net\0x", 21), false},
    };
    for (const Case& c : cases) {
        std::string errors;
        // This text has no section line and ends in CRLF, so the key must be found without a
        // header and the CR dropped before the address is judged.
        const TGameSettings s = Read("WebAddress=" + c.value + "\r\n", errors);
        EXPECT_EQ(s.WebAddress, c.taken ? c.value : "") << c.value;
        EXPECT_EQ(errors, c.taken ? ""
                                  : "calderyn.ini: WebAddress ignored, it is not an http:// "
                                    "or https:// address\n")
            << c.value;
    }
}

TEST_F(SettingsFile, BlanksAndLineEndsAroundValuesGoAlikeForEveryKey) {
    std::string errors;
    // Key names match in either case, and only the first '=' separates key from value, so the one
    // in "x=1" stays in the address.
    const TGameSettings s = Read(
        "; comment\r\n[Calderyn]\r\n  ScoreAddress \t=\t scores@example.org \r\n"
        "webaddress= https://example.net/x=1\t\r\nNoticeLine1 =  One  \r\nNoticeLine2=\r\n",
        errors);
    EXPECT_EQ(s.ScoreAddress, "scores@example.org");
    EXPECT_EQ(s.WebAddress, "https://example.net/x=1");
    EXPECT_EQ(s.NoticeLine1, "One");
    // A key that is present with nothing after the '=' reads as an empty string.
    EXPECT_EQ(s.NoticeLine2, "");
    EXPECT_EQ(errors, "");
    // An empty address is none, as the file says, and nothing to report.
    const TGameSettings none = Read("ScoreAddress=\nWebAddress=\n", errors);
    EXPECT_EQ(none.ScoreAddress, "");
    EXPECT_EQ(none.WebAddress, "");
    EXPECT_EQ(errors, "");
}

}  // namespace
