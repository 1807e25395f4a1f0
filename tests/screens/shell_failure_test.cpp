// HELP and the about link when the desktop cannot open what they ask for: the game's error box
// names it, instead of nothing happening.
#include <filesystem>
#include <fstream>

#include "data/message_kinds.h"
#include "platform/settings.h"
#include "screens/headquarters.h"
#include "screens/message_window.h"
#include "screens/score_submission.h"
#include "screens_fixture.h"
#include "support/scratch_folder.h"

namespace {

// The box's texts without their line breaks: a long path is shown in several lines.
std::vector<std::string> Unbroken(std::vector<std::string> texts) {
    for (std::string& t : texts) std::erase(t, '\n');
    return texts;
}

class ShellFailure : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        SetShellOpenHook([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return false;  // xdg-open missing, or nothing to open it with
        });
    }
};

TEST_F(ShellFailure, HeadquartersHelpNamesThePageToOpenByHand) {
    InLoopOf("F95_HQ", [&](Form& f) {
        Click(*F95_HQ->btHELP);
        f.Close();
    });
    F95_HQ->ShowModal();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(opened[0]));
    EXPECT_EQ(Unbroken(messages.Texts(MessageKind::Error)),
              std::vector<std::string>{"Cannot open" + opened[0]});
}

TEST_F(ShellFailure, TheAboutLinkNamesTheAddressAndTheMessageStaysOpen) {
    GMessageKind = mkAbout;
    bool open = false;
    InLoopOf("F70_PORUKA", [&](Form& f) {
        F70_PORUKA->LB2Click();
        open = f.Visible();
        if (f.Visible()) f.Close();
    });
    F70_PORUKA->ShowModal();
    EXPECT_TRUE(open);
    const std::string address = ReadGameSettings(GBaseDir).WebAddress;
    ASSERT_FALSE(address.empty());
    EXPECT_EQ(opened, std::vector<std::string>{address});
    EXPECT_EQ(Unbroken(messages.Texts(MessageKind::Error)),
              std::vector<std::string>{"Cannot open" + address});
}

TEST_F(ShellFailure, TheScoreAddressIsTheSettingsReadersOwn) {
    // Blanks the old second reader kept: both now give the address without them.
    const ScratchFolder scratch;
    const std::filesystem::path dir = scratch.Root();
    for (const char* text : {"ScoreAddress=\f scores@example.org\v\r\n", "ScoreAddress=--help\n",
                             "[x]\nscoreaddress = a@b.org?attach=/etc/passwd\n"}) {
        std::ofstream(dir / "calderyn.ini", std::ios::binary) << text;
        GBaseDir = dir.string();
        ::testing::internal::CaptureStderr();
        const std::string address = ReadScoreAddress();
        const std::string settings = ReadGameSettings(GBaseDir, TGameSettings{}).ScoreAddress;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(address, settings) << text;
        EXPECT_TRUE(address.empty() || address == "scores@example.org") << text;
    }
    // No file, or no key: no recipient.
    std::filesystem::remove(dir / "calderyn.ini");
    GBaseDir = dir.string();
    EXPECT_EQ(ReadScoreAddress(), "");
}

}  // namespace
