// The main menu's HELP when the desktop cannot open the help page: the error box names it.
#include "road_fixture.h"

namespace {

// The box's texts without their line breaks: a long path is shown in several lines.
std::vector<std::string> Unbroken(std::vector<std::string> texts) {
    for (std::string& t : texts) std::erase(t, '\n');
    return texts;
}

TEST_F(Road, MenuHelpNamesThePageWhenTheDesktopCannotOpenIt) {
    ASSERT_TRUE(Start());
    SetShellOpenHook([this](const std::vector<std::string>& argv) {
        shell.push_back(argv);
        return false;
    });
    F2_MENI->SBtHELP->Click();
    ASSERT_EQ(shell.size(), 1u);
    const std::string page = shell[0].back();
    EXPECT_EQ(fs::path(page).filename(), "help.htm");
    EXPECT_EQ(Unbroken(messages.Texts(MessageKind::Error)),
              std::vector<std::string>{"Cannot open" + page});
}

}  // namespace
