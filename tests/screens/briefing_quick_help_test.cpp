// The briefing's quick help reads whole: every label inside its panel, none on or against
// another.
#include <gtest/gtest.h>

#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "platform/window.h"
#include "screens/road.h"

namespace {

TEST(BriefingQuickHelp, EveryLabelInsideThePanelAndApart) {
    GBaseDir = CALDERYN_GAME_DIR;
    {
        GameScreen screen;
        TF08_UVOD briefing;
        const Panel& panel = *briefing.pnHELP;
        const QRect inside(0, 0, panel.Width(), panel.Height());
        std::vector<std::pair<QRect, std::string>> seen;
        int labels = 0;
        for (Control* c : panel.children) {
            const auto* l = dynamic_cast<const Label*>(c);
            if (l == nullptr) continue;
            ++labels;
            const QRect box(l->Left(), l->Top(), l->Width(), l->Height());
            EXPECT_TRUE(inside.contains(box)) << '"' << l->Caption() << "\" is cut by the panel";
            // Rows keep a pixel between them: at scale 2 the letters fill their boxes.
            for (const auto& [other, caption] : seen)
                EXPECT_FALSE(other.adjusted(0, 0, 0, 1).intersects(box.adjusted(0, 0, 0, 1)))
                    << '"' << l->Caption() << "\" overlaps \"" << caption << '"';
            seen.emplace_back(box, l->Caption());
        }
        EXPECT_EQ(labels, 16);  // fifteen lines of help and " close help "
    }
}

}  // namespace
