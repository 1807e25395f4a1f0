// The tutorial's pages read whole: every text inside its page, none over another, none running
// from one picture onto the other, and each text without a ground of its own on a picture
// that lets its colour read.
#include "screens/tutorial.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cmath>
#include <memory>
#include <string>

#include "data/game_state.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

class Tutorial : public ::testing::Test {
  protected:
    void SetUp() override {
        GBaseDir = CALDERYN_GAME_DIR;
        screen_ = std::make_unique<GameScreen>();
        tutorial_ = std::make_unique<TFTUTOR>();
    }
    void TearDown() override {
        tutorial_.reset();
        screen_.reset();
    }

    QRect Box(const Label& l) const { return QRect(l.Left(), l.Top(), l.Width(), l.Height()); }

    // The page's ground at (x, y): its picture, or the backdrop or page colour beyond it.
    QColor Ground(int page, int x, int y) const {
        const QImage& picture =
            tutorial_->images[static_cast<std::size_t>(page)]->Picture().image();
        if (picture.rect().contains(x, y)) return picture.pixelColor(x, y);
        if (page == 0) {
            const QImage& back = tutorial_->backdrop->Picture().image();
            if (back.rect().contains(x, y)) return back.pixelColor(x, y);
        }
        return tutorial_->PC->Page(page).Color();
    }

    // Checks every text of the shown page; `corner` is the picture's size when it does not
    // fill the page.
    void CheckPage(int page, const std::string& when) {
        const Panel& sheet = tutorial_->PC->Page(page);
        const QRect inside(0, 0, sheet.Width(), sheet.Height());
        const QImage& picture =
            tutorial_->images[static_cast<std::size_t>(page)]->Picture().image();
        std::vector<QRect> boxes;
        for (std::size_t i = 0; i < tutorial_->texts.size(); ++i) {
            const Label& l = *tutorial_->texts[i];
            if (l.ParentPanel() != &sheet) continue;
            const QRect box = Box(l);
            const std::string what =
                when + " page " + std::to_string(page) + " \"" + l.Caption() + "\"";
            EXPECT_TRUE(inside.contains(box)) << what << " leaves the page";
            for (const QRect& other : boxes)
                EXPECT_FALSE(other.intersects(box)) << what << " lies over another text";
            boxes.push_back(box);
            const QRect onPicture = box.intersected(picture.rect());
            EXPECT_TRUE(onPicture.isEmpty() || onPicture == box)
                << what << " runs from the picture onto the page";
            if (tutorial_->grounds[i].isValid()) continue;
            // Text on the page: nearly all of the ground behind it reads at 4.5 : 1.
            int good = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (ContrastRatio(Ground(page, x, y), l.GetFont().color) >= 4.5) ++good;
            EXPECT_GE(good, 0.97 * box.width() * box.height()) << what << " is hard to read";
        }
    }

    SoundRecorder sounds_;
    std::unique_ptr<GameScreen> screen_;
    std::unique_ptr<TFTUTOR> tutorial_;
};

TEST_F(Tutorial, EveryPageReadsWhole) {
    TFTUTOR& t = *tutorial_;
    t.FormActivate();
    CheckPage(0, "on opening,");
    for (int p = 1; p <= 6; ++p) {
        t.btNEXTClick();
        ASSERT_EQ(t.Page(), p);
        CheckPage(p, "");
    }
    for (int p = 5; p >= 0; --p) t.btBACKClick();
    ASSERT_EQ(t.Page(), 0);
    CheckPage(0, "after BACK,");
}

}  // namespace
